#pragma once
// UTF-8 and UTF-16 for the tests, written out here rather than taken from the code under
// test or from Qt, so that the core tests can use them too: a model text as UTF-8 for a
// message, a UTF-8 name (a CUPS queue, a program's output) as a model text, and a text
// shown in a failure message with its code units spelled out.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace hakobune::testing {

// The code point at `i` of a UTF-16 text, moving `i` past it; an unpaired surrogate is
// U+FFFD.
inline char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
  if (unit >= 0xD800 && unit <= 0xDFFF) return 0xFFFD;
  return unit;
}

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

inline std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, NextCodePoint(text, i));
  return out;
}

// Each byte that does not start a well-formed UTF-8 sequence is one U+FFFD.
inline std::u16string Utf16(std::string_view utf8) {
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // by sequence length
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool valid = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    valid = valid && c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (!valid) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += length;
  }
  return out;
}

// For failure messages: the text quoted in UTF-8, with CR and LF written \r and \n, then
// its code units, so that spaces, ideographic spaces and look-alike forms can be told
// apart.
inline std::string Show(std::u16string_view text) {
  std::string shown = "\"";
  std::string units;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = NextCodePoint(text, i);
    for (std::size_t k = start; k < i; ++k) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(text[k]));
      units += hex;
    }
    if (c == u'\r') {
      shown += "\\r";
    } else if (c == u'\n') {
      shown += "\\n";
    } else {
      AppendUtf8(shown, c);
    }
  }
  return shown + "\" [" + units + " ]";
}

}  // namespace hakobune::testing
