/*
 * Turns a UTF-16 string into quoted UTF-8 followed by its code units in hex, so that the text a
 * comes out as "a" [ 0061 ].
 */
#pragma once
// Failure messages show UTF-16 texts as UTF-8, with the code units spelled out so that
// spaces, ideographic spaces and look-alike forms can be told apart.
#include <cstdio>
#include <string>

namespace hakobune::testing {

inline std::string Show(const std::u16string& text) {
  std::string utf8 = "\"";
  std::string units;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high half followed by a low half becomes one code point: D83D DE00 gives 0x10000 + 0xF400
    // + 0x200 = 0x1F600. A half without its partner keeps its own value and goes out as three
    // bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(text[i]));
    units += hex;
    if (c >= 0x10000) {
      // The increment also steps past the low half, so the loop does not meet it again as a
      // character.
      std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(text[++i]));
      units += hex;
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8 + "\" [" + units + " ]";
}

}  // namespace hakobune::testing
