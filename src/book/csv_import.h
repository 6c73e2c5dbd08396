#pragma once
// A CSV file made into book entries before anything is written: the header mapped by name,
// every row checked as the book's own entry form checks it, and the rows that cannot be
// kept listed with the line they start on, the column and the reason. The storage's Import
// then keeps all of them or none.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "book/book_entry.h"
#include "book/csv_columns.h"
#include "book/csv_reader.h"

namespace hakobune {

class WaybillForm;

// Longer texts than these never fit the form; they are refused before the check measures them.
inline constexpr std::size_t kMostFieldCharacters = 200;
inline constexpr std::size_t kMostNoteCharacters = 1000;

struct BadRow {
  std::size_t line = 0;   // where the row starts in the file
  std::u16string column;  // the header of the field at fault, or empty for the whole row
  std::u16string reason;
};

struct ImportPlan {
  CsvEncoding encoding = CsvEncoding::Cp932;
  std::vector<std::u16string> header;
  ColumnMapping mapping;
  std::vector<BookEntry> entries;  // the rows that passed, normalised as the check left them
  std::vector<BadRow> bad;
  std::size_t rows = 0;  // rows after the header
  // Nothing is written unless every row can be kept and the required columns are there.
  bool ready() const { return mapping.usable() && bad.empty() && !entries.empty(); }
};

// Called after each checked row; returning false stops the checking (the plan is then not ready).
using RowProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The first record is the header. The rows are checked on forms with the size boxes of
// `sizes_from`, as the book's entry form is. Throws CsvFailure for a file without rows.
ImportPlan PlanImport(const CsvDocument& document, const WaybillForm& sizes_from, const RowProgress& progress = {});

// How many of the plan's entries are already in the book (same name and telephone).
std::size_t CountDuplicates(const std::vector<BookEntry>& entries, const std::vector<BookEntry>& book);

}  // namespace hakobune
