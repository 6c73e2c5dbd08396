#pragma once
// A CSV file made into book entries before anything is written: the header mapped by name,
// every row checked as the book's own entry form checks it, and the rows that cannot be
// kept listed with the line they start on, the column and the reason. The storage's Import
// then keeps all of them or none.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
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

// A field of the file that a spreadsheet opening it would take for a formula.
struct FormulaField {
  std::size_t line = 0;   // where its row starts in the file
  std::u16string column;  // its header
  std::u16string text;    // its first characters, as much as a list shows
};

// The most formula fields a plan lists; it counts them all.
inline constexpr std::size_t kMostFormulaFieldsListed = 1000;

struct ImportPlan {
  CsvEncoding encoding = CsvEncoding::Cp932;
  std::vector<std::u16string> header;
  ColumnMapping mapping;
  std::vector<BookEntry> entries;  // the rows that passed, normalised as the check left them
  std::vector<BadRow> bad;
  std::vector<FormulaField> formulas;  // in the columns the book keeps; they are kept as text
  std::size_t formula_fields = 0;      // how many there are in all
  std::size_t rows = 0;                // rows after the header
  // Nothing is written unless every row can be kept and the required columns are there.
  bool ready() const { return mapping.usable() && bad.empty() && !entries.empty(); }
};

// A spreadsheet takes a field that opens with = + - @ (or ＝ ＋ － ＠, which a Japanese
// spreadsheet reads as the same), a tab or a carriage return for a formula, so a name typed
// on a shared book or taken from a hostile file would run in whoever opens the export. The
// export puts an apostrophe before such a field, as a spreadsheet user does to keep a cell
// as text, and the import takes it away again.
bool OpensFormula(std::u16string_view field);

// The field as the export writes it. One that already opens with apostrophes before one of
// those characters gets one more too, so that taking one away on import always gives back
// exactly what was exported: otherwise a note typed as '=A1 would come back as =A1.
void AddFormulaGuard(std::u16string& field);

// The field of an imported file as the book keeps it: one apostrophe fewer when apostrophes
// stand before a formula character, anything else as it is.
std::u16string_view WithoutFormulaGuard(std::u16string_view field);

// Called after each checked row; returning false stops the checking (the plan is then not ready).
using RowProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The first record is the header. The rows are checked on forms with the size boxes of
// `sizes_from`, as the book's entry form is. Throws CsvFailure for a file without rows.
ImportPlan PlanImport(const CsvDocument& document, const WaybillForm& sizes_from, const RowProgress& progress = {});

// How many of the plan's entries are already in the book (same name and telephone).
std::size_t CountDuplicates(const std::vector<BookEntry>& entries, const std::vector<BookEntry>& book);

}  // namespace hakobune
