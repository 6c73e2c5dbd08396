#pragma once
// A CSV file made into book entries before anything is written: the header mapped by name,
// every row checked as the book's own entry form checks it, and the rows that cannot be
// kept listed with the line they start on, the column and the reason. The storage's Import
// then keeps all of them or none.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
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

// The most bad rows a plan lists; it counts them all.
inline constexpr std::size_t kMostBadRowsListed = 1000;
// The entries a plan of a file keeps for the preview.
inline constexpr std::size_t kPreviewEntries = 5;

struct ImportPlan {
  CsvEncoding encoding = CsvEncoding::Cp932;
  std::vector<std::u16string> header;
  ColumnMapping mapping;
  // The rows that passed, normalised as the check left them: every one when the plan was
  // made from a document held whole, only the first kPreviewEntries when made from a file,
  // which is read again for the import itself.
  std::vector<BookEntry> entries;
  std::size_t accepted = 0;            // how many rows passed
  std::vector<BadRow> bad;             // the first kMostBadRowsListed rows that cannot be kept
  std::size_t bad_rows = 0;            // how many there are in all
  std::vector<FormulaField> formulas;  // in the columns the book keeps; they are kept as text
  std::size_t formula_fields = 0;      // how many there are in all
  std::size_t rows = 0;                // rows after the header
  CsvFileStamp stamp;                  // the file as it was when it was checked
  // Nothing is written unless every row can be kept and the required columns are there.
  bool ready() const { return mapping.usable() && bad_rows == 0 && accepted > 0; }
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
// For a document held whole; a file is planned with PlanFileImport.
ImportPlan PlanImport(const CsvDocument& document, const WaybillForm& sizes_from, const RowProgress& progress = {});

// Entries that passed the check, handed on a piece at a time.
using EntryPieceTaker = std::function<void(std::span<const BookEntry> piece)>;
inline constexpr std::size_t kImportPieceEntries = 2000;

// Reads and checks every row of the file as PlanImport does, a piece of the file at a time,
// keeping of it only what the preview shows; `each_piece`, when given, sees every entry that
// passed, kImportPieceEntries at a time (to count those already in the book). Throws
// CsvFailure, or CsvCancelled when `progress` says stop.
ImportPlan PlanFileImport(const std::filesystem::path& file, const WaybillForm& sizes_from,
                          const CsvProgress& progress = {}, const EntryPieceTaker& each_piece = {});

// The import itself: reads the file of `plan` again and hands every entry to `take`,
// kImportPieceEntries at a time. A file that is no longer as it was checked (its size or
// modification time, or what its rows hold) is refused with 読み込み中にファイルが変わりました.
void ReadPlannedEntries(const std::filesystem::path& file, const ImportPlan& plan, const WaybillForm& sizes_from,
                        const CsvProgress& progress, const EntryPieceTaker& take);

// How many of the plan's entries are already in the book (same name and telephone).
std::size_t CountDuplicates(const std::vector<BookEntry>& entries, const std::vector<BookEntry>& book);

}  // namespace hakobune
