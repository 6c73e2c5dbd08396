#pragma once
// The columns of the book's CSV files and how a header row maps onto them. Headers are
// matched by name, whatever their width or case (ＴＥＬ is TEL), with the aliases that other
// programs' address lists use; the options are written with their on-form labels.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_entry.h"

namespace hakobune {

enum class BookColumn {
  Name,
  Reading,
  Company,
  PostalCode,
  Telephone,
  Address,  // the whole address in one field, lines inside it
  Address1,
  Address2,
  Address3,
  ItemName,
  Handling,
  TimeBand,
  Cool,
  Note,
};

// One column of the table below: the headers it goes by and the entry's field it holds.
struct CsvColumn {
  BookColumn column;
  std::vector<const char16_t*> names;         // the export's header first, then the aliases an import takes
  std::u16string BookEntry::*text = nullptr;  // a text of the entry,
  int address_line = -1;                      // or a line of its address, from 0,
  int BookEntry::*option = nullptr;           // or the chosen button of an option group
  bool several_lines = false;                 // may hold line breaks, kept as CR LF
};

// Every column, once: what the export writes, the import reads and the dialogs head.
const std::vector<CsvColumn>& CsvColumns();
const CsvColumn& CsvColumnOf(BookColumn column);

// An entry's address in its three lines, as the columns 住所1 to 住所3 hold it.
using AddressLines = std::u16string[3];
void SplitAddress(const std::u16string& address, AddressLines& lines);

// The column's field of `entry`, whose address is split into `lines`; an option is
// written with its button's words, the none button as an empty field.
std::u16string FieldOf(const CsvColumn& column, const BookEntry& entry, const AddressLines& lines);
// Puts `field` into `entry`, an address line into `lines`. False when an option column's
// field names no button of its group; then nothing is changed.
bool TakeField(const CsvColumn& column, std::u16string_view field, BookEntry& entry, AddressLines& lines);

// The columns an export writes, in its order; an import of them gives the same entries.
const std::vector<BookColumn>& ExportColumns();

// The column's header as the export writes it (住所1, ワレモノ・なまもの, …).
std::u16string ColumnLabel(BookColumn column);

struct ColumnMapping {
  std::vector<std::optional<BookColumn>> columns;  // per header field: where it goes, if anywhere
  std::vector<std::u16string> unmapped;            // headers that go nowhere (unknown or repeated)
  std::vector<std::u16string> missing;             // required columns that no header gives
  bool usable() const { return missing.empty(); }
  bool Has(BookColumn column) const;
};

ColumnMapping MapColumns(const std::vector<std::u16string>& header);

// The option a label selects, as the window numbers the group's buttons: empty and なし are
// the group's none; nothing when the label belongs to no button.
std::optional<int> OptionOfLabel(BookColumn column, const std::u16string& label);
std::u16string LabelOfOption(BookColumn column, int option);

}  // namespace hakobune
