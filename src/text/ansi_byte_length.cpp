// AnsiByteLength: the length of a text in code page 932 bytes.
#include "text/text_rules.h"

namespace hakobune {

// Counted from the code units alone, without converting: one byte for ASCII and the
// half-width katakana, two for anything else. A character that code page 932 does not
// hold therefore counts two for each of its UTF-16 code units, so an emoji (a surrogate
// pair) counts four: the width rules then treat it as full-width and never as too narrow.
std::int32_t AnsiByteLength(const std::u16string& text) {
  std::int32_t bytes = 0;
  for (char16_t c : text) {
    const bool single_byte = c <= u'\u007F' || (c >= u'\uFF61' && c <= u'\uFF9F');
    bytes += single_byte ? 1 : 2;
  }
  return bytes;
}

}  // namespace hakobune
