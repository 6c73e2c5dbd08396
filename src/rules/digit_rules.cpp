// The rules of the fields whose boxes print one digit or one number part at a time: the
// postal code, the telephone number and the delivery date.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/text_rules.h"
#include "rules/field_rules.h"

namespace hakobune {

namespace {

bool Contains(const std::u16string& text, char16_t wanted) { return text.find(wanted) != std::u16string::npos; }

// The boxes of a postal code, a telephone part and the date print their characters one by
// one, so they take the ASCII digits 0 to 9 only. The general numeric rule would also pass
// spaces, a sign, a thousands comma and an exponent, and each would land in a box of its own.
bool IsDigits(const std::u16string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A failure that puts the cursor in the box; none of the field's captions shows. A text
// holding a character that does not show fails for that above all: it is what the
// operator cannot see to mend.
Verdict Refused(Verdict verdict, Reason reason, bool stop = true) {
  std::fill(verdict.captions.begin(), verdict.captions.end(), std::u16string());
  verdict.reason = reason;
  if (const std::optional<char32_t> hidden = FirstInvisibleCharacter(verdict.text, LineBreaks::Refused)) {
    verdict.reason = Reason::InvisibleCharacter;
    verdict.hidden = *hidden;
  }
  verdict.focus = true;
  verdict.stop = stop;
  return verdict;
}

// A caption shows one digit of the day or month: "0" in the tens place is dropped.
std::u16string WithoutLeadingZero(const std::u16string& two_characters) {
  if (TextLeft(two_characters, 1) == u"0") return TextRight(two_characters, 1);
  return two_characters;
}

}  // namespace

Verdict PostalCodeVerdict(const std::u16string& typed) {
  Verdict verdict{.text = NarrowText(typed), .captions = std::vector<std::u16string>(7)};
  const std::u16string& code = verdict.text;
  if (Contains(code, u'+') || Contains(code, u'.')) return Refused(std::move(verdict), Reason::NotAPostalCode);

  const std::int32_t length = TextLength(code);
  if (code.empty()) return verdict;
  if (!Contains(code, u'-') && length == 7) {
    if (!IsDigits(code)) return Refused(std::move(verdict), Reason::NotAPostalCode);
    for (std::size_t i = 0; i < 7; ++i) verdict.captions[i] = TextMid(code, static_cast<std::int64_t>(i) + 1, 1);
    return verdict;
  }
  if (TextFind(code, u"-", 1) == 4 && length == 8) {
    if (!IsDigits(TextLeft(code, 3)) || !IsDigits(TextMid(code, 5, 4)))
      return Refused(std::move(verdict), Reason::NotAPostalCode);
    for (std::size_t i = 0; i < 3; ++i) verdict.captions[i] = TextMid(code, static_cast<std::int64_t>(i) + 1, 1);
    for (std::size_t i = 3; i < 7; ++i) verdict.captions[i] = TextMid(code, static_cast<std::int64_t>(i) + 2, 1);
    return verdict;
  }
  return Refused(std::move(verdict), Reason::NotAPostalCode);
}

Verdict TelephoneVerdict(const std::u16string& typed, ShortTelephone short_number) {
  Verdict verdict{.text = NarrowText(typed), .captions = std::vector<std::u16string>(3)};
  const std::u16string& number = verdict.text;
  if (Contains(number, u'+') || Contains(number, u'.')) return Refused(std::move(verdict), Reason::NotATelephoneNumber);

  const std::int32_t length = TextLength(number);
  if (length > 5) {
    // Not in three parts: shown as faulty, but the rest of the form is still laid out.
    if (std::count(number.begin(), number.end(), u'-') != 2)
      return Refused(std::move(verdict), Reason::NotATelephoneNumber, false);
    const std::int32_t first = TextFind(number, u"-", 1);
    const std::int32_t second = TextFind(number, u"-", first + 1);
    const std::u16string parts[3] = {
        TextLeft(number, first - 1),
        TextMid(number, first + 1, second - first - 1),
        TextRight(number, length - second),
    };
    for (const std::u16string& part : parts)
      if (!IsDigits(part)) return Refused(std::move(verdict), Reason::NotATelephoneNumber);
    for (std::size_t i = 0; i < 3; ++i) verdict.captions[i] = parts[i];
    return verdict;
  }
  if (length > 0)
    return Refused(std::move(verdict), Reason::ShortTelephoneNumber, short_number == ShortTelephone::Stop);
  return verdict;
}

Verdict DateVerdict(const std::u16string& typed) {
  Verdict verdict{.text = typed, .captions = std::vector<std::u16string>(2)};
  if (typed.empty()) return verdict;
  verdict.text = TextLeft(NarrowText(typed) + u"0000", 4);
  const std::u16string& date = verdict.text;
  if (!IsDigits(date)) return Refused(std::move(verdict), Reason::NotADate);  // a sign, a point or a comma too

  const std::u16string month = TextLeft(date, 2);
  const std::u16string day = TextMid(date, 3, 2);
  if (month == u"00" || day == u"00") return Refused(std::move(verdict), Reason::NotADate);
  const double month_number = LeadingNumber(month);
  if (month_number < 1 || month_number > 12) return Refused(std::move(verdict), Reason::NotADate);
  const double day_number = LeadingNumber(day);
  if (day_number < 1 || day_number > 31) return Refused(std::move(verdict), Reason::NotADate);

  verdict.captions = {WithoutLeadingZero(month), WithoutLeadingZero(day)};
  return verdict;
}

}  // namespace hakobune
