// Reading numbers from texts: IsNumericText, LeadingNumber, TextToNumber for each kind, and
// the value readers that give nothing instead of failing.
#include <optional>

#include "base/number_scan.h"
#include "base/text_rules.h"

namespace hakobune {

namespace {

DecimalNumber ScanOrFail(const std::u16string& text) {
  std::optional<DecimalNumber> number = ScanNumberText(text);
  if (!number) throw Failure(FailureCode::NotANumber, "type mismatch: the text is not a number");
  return *number;
}

[[noreturn]] void FailTooLarge() {
  throw Failure(FailureCode::Overflow, "overflow: the number is too large for its kind");
}

}  // namespace

bool IsNumericText(const std::u16string& text) { return ScanNumberText(text).has_value(); }

// Never fails: a magnitude beyond the double range reads as infinity, which the callers'
// own range checks (NearestInteger, the size limits) then refuse.
double LeadingNumber(const std::u16string& text) {
  bool too_large = false;
  return NearestDouble(ReadLeadingNumber(text), too_large);
}

float TextToSingle(const std::u16string& text) {
  bool too_large = false;
  const float value = NearestFloat(ScanOrFail(text), too_large);
  if (too_large) FailTooLarge();
  return value;
}

double TextToDouble(const std::u16string& text) {
  bool too_large = false;
  const double value = NearestDouble(ScanOrFail(text), too_large);
  if (too_large) FailTooLarge();
  return value;
}

std::optional<double> DoubleValue(const std::u16string& text) {
  const std::optional<DecimalNumber> number = ScanNumberText(text);
  if (!number) return std::nullopt;
  bool too_large = false;
  const double value = NearestDouble(*number, too_large);
  if (too_large) return std::nullopt;
  return value;
}

std::optional<Fixed4> Fixed4Value(const std::u16string& text) {
  const std::optional<DecimalNumber> number = ScanNumberText(text);
  if (!number) return std::nullopt;
  const std::optional<std::int64_t> ten_thousandths = NearestTenThousandths(*number);
  if (!ten_thousandths) return std::nullopt;
  return Fixed4{*ten_thousandths};
}

}  // namespace hakobune
