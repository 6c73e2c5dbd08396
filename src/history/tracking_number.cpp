#include "history/tracking_number.h"

#include <cstdint>

#include "base/text_rules.h"

namespace hakobune {

namespace {

constexpr std::size_t kShortest = 10;
constexpr std::size_t kLongest = 14;
constexpr std::size_t kWithCheckDigit = 12;

bool Ignored(char16_t c) {
  // Hyphens and minus signs as keyboards and scanners type them, and spaces.
  return c == u'-' || c == u'‐' || c == u'−' || c == u'－' || c == u' ' || c == u'　';
}

char16_t CheckDigit(std::uint64_t base) { return static_cast<char16_t>(u'0' + base % 7); }

std::uint64_t NumberOf(const std::u16string& digits) {
  std::uint64_t value = 0;
  for (char16_t c : digits) value = value * 10 + static_cast<std::uint64_t>(c - u'0');
  return value;
}

std::u16string Padded(std::uint64_t value, std::size_t width) {
  std::u16string text;
  for (; value > 0; value /= 10) text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
  while (text.size() < width) text.insert(text.begin(), u'0');
  return text;
}

}  // namespace

TrackingCheck CheckTrackingNumber(const std::u16string& typed) {
  TrackingCheck check;
  for (char16_t c : typed) {
    if (c >= u'０' && c <= u'９') c = static_cast<char16_t>(u'0' + (c - u'０'));
    if (Ignored(c)) continue;
    if (c < u'0' || c > u'9') {
      check.fault = TrackingFault::kNotDigits;
      return check;
    }
    check.digits += c;
  }
  if (check.digits.empty())
    check.fault = TrackingFault::kEmpty;
  else if (check.digits.size() < kShortest || check.digits.size() > kLongest)
    check.fault = TrackingFault::kLength;
  else if (check.digits.size() == kWithCheckDigit &&
           CheckDigit(NumberOf(check.digits.substr(0, kWithCheckDigit - 1))) != check.digits.back())
    check.fault = TrackingFault::kCheckDigit;
  return check;
}

std::u16string TrackingMessage(TrackingFault fault) {
  switch (fault) {
    case TrackingFault::kNone:
      return {};
    case TrackingFault::kEmpty:
      return u"お問合せ番号が入っていません。";
    case TrackingFault::kNotDigits:
      return u"お問合せ番号は数字だけです（ハイフンは省けます）。文字が混じっています。";
    case TrackingFault::kLength:
      return u"お問合せ番号は10～14桁です。桁数を確かめてください。";
    case TrackingFault::kCheckDigit:
      return u"お問合せ番号の最後の桁（チェック数字）が合いません。読み違いか打ち間違いかもしれません。";
  }
  return {};
}

std::optional<std::u16string> CountedOn(const std::u16string& first, std::size_t steps) {
  const TrackingCheck check = CheckTrackingNumber(first);
  if (!check.ok()) return std::nullopt;
  const bool has_check_digit = check.digits.size() == kWithCheckDigit;
  const std::u16string base = has_check_digit ? check.digits.substr(0, kWithCheckDigit - 1) : check.digits;
  const std::uint64_t next = NumberOf(base) + steps;
  std::u16string counted = Padded(next, base.size());
  if (counted.size() > base.size()) return std::nullopt;
  if (has_check_digit) counted += CheckDigit(next);
  return counted;
}

}  // namespace hakobune
