#pragma once
// The columns of the book's CSV files and how a header row maps onto them. Headers are
// matched by name, whatever their width or case (ＴＥＬ is TEL), with the aliases that other
// programs' address lists use; the options are written with their on-form labels.
#include <optional>
#include <string>
#include <vector>

namespace hakobune {

enum class BookColumn {
  Name,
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
