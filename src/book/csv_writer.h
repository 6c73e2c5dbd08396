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

// The book written a piece at a time, so that a large book is never held whole: the header
// row first, then the entries of each Add as one record each.
class BookCsvWriter {
 public:
  explicit BookCsvWriter(CsvEncoding encoding);
  // False, with refused() saying where, at the first entry the encoding cannot hold; that
  // entry's record is not written, nor anything after it.
  bool Add(std::span<const BookEntry> entries);
  // The bytes written since they were last taken.
  std::string TakeBytes();
  const std::optional<BadRow>& refused() const { return refused_; }

 private:
  CsvEncoding encoding_;
  std::string bytes_;
  std::size_t line_ = 1;  // the line the next record starts on
  std::size_t rows_ = 0;  // the entries' records so far
  std::optional<BadRow> refused_;
};

// The entries under the header row, one record each.
CsvWriting WriteBookCsv(std::span<const BookEntry> entries, CsvEncoding encoding);

}  // namespace hakobune
