#include "history/history_csv.h"

#include <string>

#include "book/csv_import.h"

namespace hakobune {

CsvWriting WriteHistoryCsv(const std::vector<HistoryRow>& rows, CsvEncoding encoding) {
  std::vector<std::vector<std::u16string>> lines = {{u"発行日", u"お問合せ番号", u"お届け先名", u"郵便番号", u"住所",
                                                     u"電話番号", u"品名", u"お届け時間帯", u"ワレモノ・なまもの",
                                                     u"クール"}};
  for (const HistoryRow& row : rows) {
    if (row.outcome == PrintOutcome::kFailed) continue;
    const RecordSummary& summary = row.summary;
    std::u16string day = row.printed_at.substr(0, 10);
    for (char16_t& c : day)
      if (c == u'-') c = u'/';
    std::vector<std::u16string> line = {day,
                                        row.tracking_number,
                                        summary.destination_name,
                                        summary.destination_postal_code,
                                        summary.destination_address,
                                        summary.destination_telephone,
                                        summary.item_name,
                                        TimeBandWord(summary),
                                        HandlingWord(summary),
                                        CoolWord(summary)};
    for (std::u16string& field : line) AddFormulaGuard(field);
    lines.push_back(std::move(line));
  }
  return WriteCsvRecords(lines, encoding);
}

}  // namespace hakobune
