#include <optional>

#include "base/text_rules.h"
#include "rules/field_rules.h"

namespace hakobune {

namespace {

// A numeric text whose value no double holds ("1e999") is far above 30 all the same.
bool WholeValueIsASize(const std::u16string& size_text) {
  const std::optional<double> whole_value = DoubleValue(size_text);
  return whole_value && *whole_value >= 10 && *whole_value <= 30;
}

}  // namespace

Verdict SizeVerdict(const std::u16string& size_text) {
  // The size that the labels and the printer get is the value of the whole text, which
  // differs from its leading number when a thousands comma stands in it ("15,0" is 150):
  // both must lie within 10 to 30.
  if (IsNumericText(size_text)) {
    const double points = LeadingNumber(size_text);
    if (points >= 10 && points <= 30 && WholeValueIsASize(size_text)) return {.text = size_text};
  }
  return {.reason = Reason::NotASize, .focus = true, .stop = true};
}

}  // namespace hakobune
