#pragma once
// Conversion between UTF-16 texts and code page 932 bytes (glibc iconv "CP932", which
// holds the NEC and IBM extensions).
//
// A character that code page 932 cannot hold is never replaced or dropped: the encoder
// reports the position of the first such character instead, so that the caller can refuse
// to store the text. A character that code page 932 only maps one way (it would read back
// as another character, such as U+301C becoming U+FF5E) counts as not held too.
//
// Both fail with FailureCode::ConverterMissing on a system whose iconv has no code page 932
// converter.
#include <cstdint>
#include <optional>
#include <string>

#include "base/failure.h"

namespace hakobune {

struct Cp932Encoding {
  std::string bytes;                // the encoded text, when every character is held
  std::optional<std::int32_t> bad;  // otherwise the 1-based position of the first one that is not
  bool ok() const { return !bad.has_value(); }
};

Cp932Encoding EncodeCp932(const std::u16string& text);

// Decodes code page 932 bytes. A byte sequence that is not valid code page 932 is
// decoded as U+FFFD for each bad byte, so a hand-edited file never stops the reader.
std::u16string DecodeCp932(const std::string& bytes);

}  // namespace hakobune
