// Writing numbers as texts: SignedNumberText and PlainNumberText.
//
// Both write the same digits: the magnitude rounded to the kind's significant digits,
// fraction zeros at the end dropped, no point without a digit after it, and no "0" before
// the point below 1 (".5"). They differ only in the sign place: SignedNumberText writes a
// space for a value that is not negative, PlainNumberText writes nothing there.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "base/text_rules.h"

namespace hakobune {

namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A positive, finite magnitude rounded to `precision` significant digits. Values whose
// leading digit stands at 10^precision or above, or below 10^-4, are written with an
// exponent, as C's %G does at that precision: "1E+07", "1.234568E+07", "1E-05". Such values
// never come from an offset or size the program writes itself.
template <typename Binary>
std::string MagnitudeText(Binary magnitude, int precision) {
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision - 1);
  const std::string scientific(buffer, written.ptr);  // "d.dddddde+XX"

  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (scientific[i] != '.') digits.push_back(scientific[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int power = std::atoi(scientific.c_str() + e + 1);

  if (power >= precision || power < -4) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    const int exponent = std::abs(power);
    text += power < 0 ? "E-" : "E+";
    if (exponent < 10) text += '0';
    text += std::to_string(exponent);
    return text;
  }
  if (power < 0) return "." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;

  const std::size_t whole_length = static_cast<std::size_t>(power) + 1;
  if (digits.size() <= whole_length) return digits + std::string(whole_length - digits.size(), '0');
  return digits.substr(0, whole_length) + "." + digits.substr(whole_length);
}

template <typename Binary>
std::string FloatingText(Binary value, int precision, const char* sign_place_if_not_negative) {
  if (std::isnan(value)) return std::string(sign_place_if_not_negative) + "NAN";
  const std::string sign = value < 0 ? "-" : sign_place_if_not_negative;
  if (std::isinf(value)) return sign + "INF";
  if (value == 0) return sign + "0";
  return sign + MagnitudeText(std::fabs(value), precision);
}

}  // namespace

std::u16string SignedNumberText(std::int16_t value) {
  const std::string digits = std::to_string(std::abs(static_cast<int>(value)));
  return Widen((value < 0 ? "-" : " ") + digits);
}

std::u16string SignedNumberText(float value) { return Widen(FloatingText(value, kSingleDigits, " ")); }

std::u16string PlainNumberText(std::int64_t value) { return Widen(std::to_string(value)); }

std::u16string PlainNumberText(double value) { return Widen(FloatingText(value, kDoubleDigits, "")); }

std::u16string PlainNumberText(Fixed4 value) {
  // Exact: the four decimals are written out and their zeros at the end dropped.
  const bool negative = value.ten_thousandths < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.ten_thousandths)
                                           : static_cast<std::uint64_t>(value.ten_thousandths);
  const std::uint64_t whole = magnitude / 10000;
  std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);  // four digits
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

  std::string text = negative ? "-" : "";
  if (fraction.empty()) return Widen(text + std::to_string(whole));
  if (whole != 0) text += std::to_string(whole);
  return Widen(text + "." + fraction);
}

}  // namespace hakobune
