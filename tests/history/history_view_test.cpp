#include "history/history_view.h"

#include <gtest/gtest.h>

#include "book/book_search.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

struct RangeCase {
  const char16_t* first;
  const char16_t* last;
  const char16_t* read_first;  // nullptr: refused
  const char16_t* read_last;
};

const RangeCase kRanges[] = {
    {u"", u"", u"", u""},
    {u"2026-12-01", u"2026/12/14", u"2026-12-01", u"2026-12-14"},
    {u"２０２６１２０１", u"", u"2026-12-01", u""},
    {u"", u" 20261214 ", u"", u"2026-12-14"},
    {u"2026-12-14", u"2026-12-14", u"2026-12-14", u"2026-12-14"},
    {u"2024-02-29", u"", u"2024-02-29", u""},
    {u"2026-12-14", u"2026-12-13", nullptr, nullptr},  // the end before the start
    {u"2026-02-29", u"", nullptr, nullptr},            // no such day
    {u"2026-13-01", u"", nullptr, nullptr},
    {u"12月14日", u"", nullptr, nullptr},
    {u"", u"2026-12", nullptr, nullptr},
};

TEST(HistoryViewTest, ADayRangeReadsOrSaysWhyOnOneLine) {
  for (const RangeCase& c : kRanges) {
    SCOPED_TRACE(testing::Utf8(c.first) + " .. " + testing::Utf8(c.last));
    const DayRangeReading reading = ReadDayRange(c.first, c.last);
    if (c.read_first == nullptr) {
      EXPECT_FALSE(reading.range.has_value());
      EXPECT_FALSE(reading.message.empty());
      EXPECT_EQ(reading.message.find(u'\n'), std::u16string::npos);
      continue;
    }
    ASSERT_TRUE(reading.range.has_value()) << testing::Utf8(reading.message);
    EXPECT_EQ(reading.range->first, c.read_first);
    EXPECT_EQ(reading.range->last, c.read_last);
  }
  EXPECT_NE(ReadDayRange(u"2026-12-14", u"2026-12-13").message.find(u"前"), std::u16string::npos);
}

PrintRecord Printed(const std::u16string& at, PrintOutcome outcome, const std::u16string& name = u"山田　太郎") {
  PrintRecord record;
  record.printed_at = at;
  record.outcome = outcome;
  record.captions = {{"preview.destination_name", name},
                     {"preview.destination_telephone[0]", u"03"},
                     {"preview.destination_telephone[1]", u"3211"},
                     {"preview.destination_telephone[2]", u"4561"}};
  return record;
}

TEST(HistoryViewTest, SearchIsTheBooks) {
  PrintRecord record = Printed(u"2026-12-14 10:00:00", PrintOutcome::kPrinted, u"ヤマダ　タロウ");
  record.tracking_number = u"123456789013";
  const std::u16string key = RecordSearchKey(RowOf(record));
  for (const char16_t* query : {u"ﾔﾏﾀﾞ", u"やまだ", u"ヤマダ", u"0332114561", u"03-3211", u"７８９０１"})
    EXPECT_TRUE(KeyMatches(key, SearchKey(query))) << testing::Utf8(query);
  for (const char16_t* query : {u"タロウ03", u"鈴木", u"999"})
    EXPECT_FALSE(KeyMatches(key, SearchKey(query))) << testing::Utf8(query);
}

}  // namespace
}  // namespace hakobune
