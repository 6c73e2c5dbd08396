#include "history/history_csv.h"

#include <gtest/gtest.h>

#include "base/cp932.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

// A row as the history lists it, made from the captions printed.
HistoryRow Record(PrintOutcome outcome, const std::u16string& name) {
  PrintRecord record;
  record.printed_at = u"2026-12-14 10:00:00";
  record.outcome = outcome;
  record.tracking_number = u"123456789013";
  record.captions = {{"preview.destination_name", name},
                     {"preview.destination_postal_code[0]", u"1"},
                     {"preview.destination_postal_code[1]", u"0"},
                     {"preview.destination_postal_code[2]", u"0"},
                     {"preview.destination_postal_code[3]", u"0"},
                     {"preview.destination_postal_code[4]", u"0"},
                     {"preview.destination_postal_code[5]", u"0"},
                     {"preview.destination_postal_code[6]", u"5"},
                     {"preview.destination_address[0]", u"東京都千代田区"},
                     {"preview.destination_address[1]", u"丸の内１－１"},
                     {"preview.destination_telephone[0]", u"03"},
                     {"preview.destination_telephone[1]", u"3211"},
                     {"preview.destination_telephone[2]", u"4561"},
                     {"preview.item_name", u"=SUM(A1)"},
                     {"preview.time_band_marks[0]", u"○"},
                     {"preview.handling_mark", u" ○      　"},
                     {"preview.cool_mark", u"  　　○   "}};
  return RowOf(record);
}

TEST(HistoryCsvTest, TheSpreadsheetsColumnsGuardedAndFailedPrintsLeftOut) {
  const CsvWriting written = WriteHistoryCsv(
      {Record(PrintOutcome::kPrinted, u"山田　太郎"), Record(PrintOutcome::kFailed, u"失敗")}, CsvEncoding::Utf8);
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.bytes,
            "発行日,お問合せ番号,お届け先名,郵便番号,住所,電話番号,品名,お届け時間帯,ワレモノ・なまもの,クール\r\n"
            "2026/12/14,123456789013,山田　太郎,1000005,東京都千代田区丸の内１－１,03-3211-4561,'=SUM(A1),午前中,"
            "ワレモノ,冷蔵\r\n");

  const CsvWriting cp932 = WriteHistoryCsv({Record(PrintOutcome::kPrinted, u"髙橋　①")}, CsvEncoding::Cp932);
  ASSERT_TRUE(cp932.ok());
  EXPECT_NE(DecodeCp932(cp932.bytes).find(u"髙橋　①"), std::u16string::npos) << "the row in code page 932";
  // A character code page 932 cannot hold refuses the file, saying where.
  const CsvWriting refused = WriteHistoryCsv({Record(PrintOutcome::kPrinted, u"𠮷田")}, CsvEncoding::Cp932);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.refused->line, 2u);
}

}  // namespace
}  // namespace hakobune
