#pragma once
// Conversion between UTF-16 texts and UTF-8 bytes, for files exchanged with other programs
// (the book's CSV files). Neither direction ever replaces a character: a byte sequence that
// is not UTF-8, or an unpaired surrogate, is reported by its position instead.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hakobune {

struct Utf8Decoding {
  std::u16string text;             // the decoded text, when every byte was UTF-8
  std::optional<std::size_t> bad;  // otherwise the 0-based offset of the first byte that is not
  std::size_t multibyte = 0;       // how many characters of two or more bytes came before it
  bool ok() const { return !bad.has_value(); }
};

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
Utf8Decoding DecodeUtf8(std::string_view bytes);

struct Utf8Encoding {
  std::string bytes;               // the encoded text, when it holds no unpaired surrogate
  std::optional<std::size_t> bad;  // otherwise the 0-based position of the first one
  bool ok() const { return !bad.has_value(); }
};

Utf8Encoding EncodeUtf8(std::u16string_view text);

}  // namespace hakobune
