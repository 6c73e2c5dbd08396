// AnsiByteLength: the length of a text in code page 932 bytes.
#include "base/text_rules.h"

namespace hakobune {

std::size_t CharacterUnits(const std::u16string& text, std::size_t at) {
  const bool high = text[at] >= 0xD800 && text[at] <= 0xDBFF;
  const bool low_follows = at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
  return high && low_follows ? 2 : 1;
}

// Counted from the characters alone, without converting: one byte for ASCII and the
// half-width katakana, two for anything else. A character that code page 932 does not
// hold therefore counts two, so the width rules treat it as full-width and never as too
// narrow; a surrogate pair is one such character, not two.
std::int32_t AnsiByteLength(const std::u16string& text) {
  std::int32_t bytes = 0;
  for (std::size_t i = 0; i < text.size(); i += CharacterUnits(text, i)) {
    const char16_t c = text[i];
    const bool single_byte = c <= u'\u007F' || (c >= u'\uFF61' && c <= u'\uFF9F');
    bytes += single_byte ? 1 : 2;
  }
  return bytes;
}

}  // namespace hakobune
