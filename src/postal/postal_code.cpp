/*
 * Narrows the typed text, drops a hyphen after the third digit and folds the seven digits into a
 * number.
 */
#include "postal/postal_code.h"

#include <algorithm>

#include "base/text_rules.h"

namespace hakobune {

namespace {

bool AllDigits(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::optional<std::uint32_t> ReadPostalCode(const std::u16string& typed) {
  const std::u16string code = NarrowText(typed);
  std::u16string digits;
  if (code.size() == 7) {
    digits = code;
  } else if (code.size() == 8 && code[3] == u'-') {
    digits = code.substr(0, 3) + code.substr(4);
  } else {
    return std::nullopt;
  }
  // The length alone would let "1,00000" through.
  if (!AllDigits(digits)) return std::nullopt;
  std::uint32_t number = 0;
  // Leading zeros vanish, "0600001" giving 600001; the largest result, 9999999, fits easily.
  for (char16_t digit : digits) number = number * 10 + static_cast<std::uint32_t>(digit - u'0');
  return number;
}

}  // namespace hakobune
