#pragma once
// Reading a typed postal code as a number for the lookup.
#include <cstdint>
#include <optional>
#include <string>

namespace hakobune {

// The seven digits of a postal code typed in either form the postal code check accepts,
// "1000005" or "100-0005", in full-width characters too. Anything else, including the
// texts that pass the check's numeric test without being digits (a thousands comma, an
// exponent), is no code to look up.
std::optional<std::uint32_t> ReadPostalCode(const std::u16string& typed);

}  // namespace hakobune
