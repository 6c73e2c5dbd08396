#pragma once
// The history as CSV, in the columns a carrier's or a shop's spreadsheet expects: the day
// printed, the tracking number, the destination's name, postal code, address and telephone,
// the item and the marks. Written as the book's export writes: code page 932 or UTF-8, CR LF,
// each text guarded against being read as a formula, and a character the encoding cannot
// hold refusing the whole file rather than being replaced. Failed prints are left out.
#include <vector>

#include "book/csv_writer.h"
#include "history/print_record.h"

namespace hakobune {

CsvWriting WriteHistoryCsv(const std::vector<HistoryRow>& rows, CsvEncoding encoding);

}  // namespace hakobune
