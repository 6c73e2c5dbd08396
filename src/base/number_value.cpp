#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "base/number_scan.h"

namespace hakobune {

namespace {

std::string_view SignificantDigits(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  return std::string_view(digits).substr(first);
}

// Parses the decimal text straight into the wanted kind, so that a float is the float
// nearest to the written value (never a double rounded a second time).
template <typename Binary>
Binary NearestBinary(const DecimalNumber& number, bool& too_large) {
  too_large = false;
  const std::string_view significant = SignificantDigits(number.digits);
  if (significant.empty()) return number.negative ? -Binary(0) : Binary(0);

  std::string text(significant);
  text += 'e';
  text += std::to_string(number.exponent);

  Binary value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range in one of two directions; the place of the leading digit tells which.
    const std::int64_t leading_power = number.exponent + static_cast<std::int64_t>(significant.size()) - 1;
    too_large = leading_power >= 0;
    value = too_large ? std::numeric_limits<Binary>::infinity() : Binary(0);
  }
  return number.negative ? -value : value;
}

}  // namespace

double NearestDouble(const DecimalNumber& number, bool& too_large) { return NearestBinary<double>(number, too_large); }

float NearestFloat(const DecimalNumber& number, bool& too_large) { return NearestBinary<float>(number, too_large); }

std::optional<std::int64_t> NearestTenThousandths(const DecimalNumber& number) {
  const std::string_view significant = SignificantDigits(number.digits);
  if (significant.empty()) return 0;

  // Magnitudes up to 2^63 are needed, because the most negative value is -2^63.
  const std::uint64_t limit =
      number.negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::int64_t shift = number.exponent + 4;  // from units to ten-thousandths
  const std::int64_t kept_length = static_cast<std::int64_t>(significant.size()) + shift;
  if (kept_length > 19) return std::nullopt;  // at least 10^19, beyond any 64-bit value

  std::uint64_t magnitude = 0;
  auto append_digit = [&](unsigned digit) {
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
    return true;
  };

  const std::size_t kept = kept_length > 0 ? static_cast<std::size_t>(kept_length) : 0;
  for (std::size_t i = 0; i < kept; ++i) {
    const unsigned digit = i < significant.size() ? static_cast<unsigned>(significant[i] - '0') : 0;
    if (!append_digit(digit)) return std::nullopt;
  }

  // Digits past the fourth decimal decide the rounding; a dropped part of exactly one half
  // goes to the even neighbour, as NearestInteger does. When even the first digit lies
  // below the half ten-thousandth (a negative kept length), the value rounds to 0.
  if (kept_length >= 0 && kept < significant.size()) {
    const std::string_view dropped = significant.substr(kept);
    const char first = dropped.front();
    const bool rest_is_zero = dropped.find_first_not_of('0', 1) == std::string_view::npos;
    const bool round_up = first > '5' || (first == '5' && (!rest_is_zero || magnitude % 2 == 1));
    if (round_up) {
      if (magnitude == limit) return std::nullopt;
      ++magnitude;
    }
  }

  if (number.negative) {
    return magnitude == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(magnitude);
  }
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace hakobune
