#pragma once
// How one item of kankyo.txt is put between double quotes, shared by the writer and the
// reader so that the two cannot drift apart.
//
// A double quote inside an item is written doubled (""), as CSV does, and the reader turns
// a doubled quote inside a quoted item back into one. Items without a double quote are
// written exactly as before (a quote, the text, a quote), so files of items without one
// keep their layout byte for byte, and older files read as they always did. The empty item
// stays "" : the reader sees the opening quote, then a quote that is not followed by a
// second quote, which closes the item.
//
// Working on the code page 932 bytes is safe: the second byte of a double-byte character
// is never 0x22, 0x2C, 0x0D, 0x0A or 0x20, so none of the bytes that the format gives a
// meaning to can appear inside a character.
#include <string>

namespace hakobune::settings_format {

inline constexpr char kQuote = '"';
inline constexpr char kComma = ',';
inline constexpr char kSpace = ' ';
inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';

inline std::string QuoteItem(const std::string& cp932_bytes) {
  std::string quoted;
  quoted.reserve(cp932_bytes.size() + 2);
  quoted += kQuote;
  for (char byte : cp932_bytes) {
    if (byte == kQuote) quoted += kQuote;
    quoted += byte;
  }
  quoted += kQuote;
  return quoted;
}

}  // namespace hakobune::settings_format
