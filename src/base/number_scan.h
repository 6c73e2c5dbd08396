#pragma once
// Reading of number texts, shared by IsNumericText, LeadingNumber and the TextToNumber
// conversions so that all three agree on what a number looks like.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hakobune {

// A decimal number as it was written: (negative ? -1 : 1) × digits × 10^exponent, with
// `digits` read as one whole number. Nothing is rounded yet, so each number kind can take
// the value to its own nearest.
struct DecimalNumber {
  bool negative = false;
  std::string digits;         // ASCII digits of the mantissa without point and commas; empty means 0
  std::int64_t exponent = 0;  // power of ten applied to `digits`
};

// The whole text as one number, or nothing when the text is not a number.
std::optional<DecimalNumber> ScanNumberText(std::u16string_view text);

// The number at the start of the text after spaces, tabs and line feeds are taken out;
// zero (empty digits) when nothing numeric stands there.
DecimalNumber ReadLeadingNumber(std::u16string_view text);

// The nearest value of each binary kind. `too_large` is set when the magnitude lies beyond
// the kind's finite range; the value is then ±infinity. A magnitude below the smallest one
// the kind holds gives a zero of the same sign.
double NearestDouble(const DecimalNumber& number, bool& too_large);
float NearestFloat(const DecimalNumber& number, bool& too_large);

// The nearest number of ten-thousandths, halfway cases to the even one; nothing when it
// lies outside the signed 64-bit range.
std::optional<std::int64_t> NearestTenThousandths(const DecimalNumber& number);

}  // namespace hakobune
