#pragma once
// Writing the book as CSV: the columns of ExportColumns() under their labels, CR LF between
// records, code page 932 unless UTF-8 is asked for. The book's fields are guarded against
// being read as formulas (AddFormulaGuard); records written as they are are not. A character the chosen encoding cannot
// hold refuses the whole export with the row and column that hold it; nothing is replaced.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "book/book_entry.h"
#include "book/csv_import.h"
#include "book/csv_reader.h"

namespace hakobune {

struct CsvWriting {
  std::string bytes;              // the file, when every character could be written
  std::optional<BadRow> refused;  // otherwise the first one that could not
  bool ok() const { return !refused.has_value(); }
};

// Records as CSV in the encoding; each field is quoted only when it must be.
CsvWriting WriteCsvRecords(const std::vector<std::vector<std::u16string>>& records, CsvEncoding encoding);

// The entries under the header row, one record each.
CsvWriting WriteBookCsv(std::span<const BookEntry> entries, CsvEncoding encoding);

}  // namespace hakobune
