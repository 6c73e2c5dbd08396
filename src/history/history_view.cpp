#include "history/history_view.h"

#include <tuple>

#include "base/text_rules.h"
#include "book/book_search.h"

namespace hakobune {

namespace {

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A day as YYYY-MM-DD, or nothing.
std::optional<std::u16string> ReadDay(const std::u16string& typed) {
  std::u16string digits;
  for (char16_t c : NarrowText(TextTrim(typed))) {
    if (c >= u'0' && c <= u'9')
      digits += c;
    else if (c != u'-' && c != u'/' && c != u'.')
      return std::nullopt;
  }
  if (digits.size() != 8) return std::nullopt;
  const auto number = [&digits](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (digits[i] - u'0');
    return value;
  };
  const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
  if (day > kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0)) return std::nullopt;
  return digits.substr(0, 4) + u"-" + digits.substr(4, 2) + u"-" + digits.substr(6, 2);
}

}  // namespace

DayRangeReading ReadDayRange(const std::u16string& first, const std::u16string& last) {
  DayRangeReading reading;
  DayRange range;
  for (const auto& [typed, day, which] :
       {std::tuple{&first, &range.first, u"始まりの日"}, std::tuple{&last, &range.last, u"終わりの日"}}) {
    if (TextTrim(*typed).empty()) continue;
    const std::optional<std::u16string> read = ReadDay(*typed);
    if (!read) {
      reading.message = std::u16string(which) + u"は 2026-12-14 のように年月日で入れてください。";
      return reading;
    }
    *day = *read;
  }
  if (!range.first.empty() && !range.last.empty() && range.last < range.first) {
    reading.message = u"終わりの日が始まりの日より前です。日付を確かめてください。";
    return reading;
  }
  reading.range = range;
  return reading;
}

std::u16string RecordSearchKey(const HistoryRow& row) {
  const RecordSummary& summary = row.summary;
  // The telephone also without its hyphens, as it may be typed either way.
  std::u16string telephone_digits;
  for (char16_t c : summary.destination_telephone)
    if (c != u'-') telephone_digits += c;
  std::u16string key;
  for (const std::u16string* text : std::initializer_list<const std::u16string*>{
           &summary.destination_name, &summary.destination_address, &summary.destination_telephone, &telephone_digits,
           &summary.destination_postal_code, &summary.sender_name, &row.tracking_number}) {
    key += SearchKey(*text);
    key += u'\x1F';
  }
  return key;
}

std::u16string OutcomeWord(PrintOutcome outcome) {
  switch (outcome) {
    case PrintOutcome::kPrinted:
      return u"印刷";
    case PrintOutcome::kFailed:
      return u"失敗";
    case PrintOutcome::kHandedOver:
      return u"印刷（確認前に終了）";
  }
  return {};
}

}  // namespace hakobune
