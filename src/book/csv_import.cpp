#include "book/csv_import.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/text_rules.h"
#include "book/destination_transfer.h"
#include "rules/failure_text.h"
#include "rules/field_rules.h"

namespace hakobune {

namespace {

std::u16string Count(std::size_t number) { return PlainNumberText(static_cast<std::int64_t>(number)); }

constexpr std::u16string_view kFormulaOpeners = u"=+-@\t\r＝＋－＠";

// How many apostrophes stand before a formula character at the field's start, if one does.
std::optional<std::size_t> ApostrophesBeforeFormula(std::u16string_view field) {
  const std::size_t first = field.find_first_not_of(u'\'');
  if (first == std::u16string_view::npos || !OpensFormula(field.substr(first))) return std::nullopt;
  return first;
}

// The start of a text in whole characters, for a list that shows one line of it.
std::u16string Start(const std::u16string& text) {
  constexpr std::size_t kShown = 60;
  std::size_t end = 0;
  while (end < text.size() && end < kShown) end += CharacterUnits(text, end);
  return text.substr(0, end);
}

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

// The address from its three lines, without the empty lines at its end.
std::u16string JoinLines(const std::u16string (&lines)[3]) {
  std::u16string address = lines[0] + kLineBreak + lines[1] + kLineBreak + lines[2];
  while (address.ends_with(kLineBreak)) address.resize(address.size() - 2);
  return address;
}

// The columns of a file that give a checked field of the destination.
std::vector<BookColumn> ColumnsOf(Field field) {
  switch (field) {
    case Field::DestinationPostalCode:
      return {BookColumn::PostalCode};
    case Field::DestinationTelephone:
      return {BookColumn::Telephone};
    case Field::DestinationAddress:
      return {BookColumn::Address, BookColumn::Address1, BookColumn::Address2, BookColumn::Address3};
    case Field::DestinationName:
      return {BookColumn::Name};
    case Field::ItemName:
      return {BookColumn::ItemName};
    default:
      return {};
  }
}

// Every bad row is counted; the first of them are listed.
void Refuse(ImportPlan& plan, BadRow row) {
  ++plan.bad_rows;
  if (plan.bad.size() < kMostBadRowsListed) plan.bad.push_back(std::move(row));
}

class RowReader {
 public:
  RowReader(const std::vector<std::u16string>& header, const ColumnMapping& mapping, const WaybillForm& sizes_from)
      : header_(header), mapping_(mapping), sizes_from_(sizes_from) {}

  // The entry of one row, or the reason it cannot be kept.
  std::optional<BookEntry> Read(const CsvRecord& row, ImportPlan& plan) {
    if (row.fields.size() != header_.size()) {
      Refuse(plan, {row.line,
                    {},
                    u"列の数が見出しと違います（見出しは " + Count(header_.size()) + u" 列、この行は " +
                        Count(row.fields.size()) + u" 列）。"});
      return std::nullopt;
    }
    // Every field the book would keep is listed, whether or not the row passes the check,
    // so that the operator sees all that the file would run in a spreadsheet.
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (!mapping_.columns[i] || !OpensFormula(row.fields[i])) continue;
      if (plan.formulas.size() < kMostFormulaFieldsListed)
        plan.formulas.push_back({row.line, header_[i], Start(row.fields[i])});
      ++plan.formula_fields;
    }
    BookEntry entry;
    std::u16string lines[3];
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (!mapping_.columns[i]) continue;
      const CsvColumn& column = CsvColumnOf(*mapping_.columns[i]);
      // Before the length is measured: the guard is the export's, not the operator's text.
      const std::u16string_view value = WithoutFormulaGuard(row.fields[i]);
      const std::size_t most = column.column == BookColumn::Note ? kMostNoteCharacters : kMostFieldCharacters;
      if (value.size() > most) {
        Refuse(plan, {row.line, header_[i],
                      Count(value.size()) + u" 文字あります。送り状とお届け先帳に入るのは " + Count(most) +
                          u" 文字までです。"});
        return std::nullopt;
      }
      // An address line may hold a line break (Alt+Enter in Excel); the check counts the lines.
      if (!column.several_lines && HasLineBreak(value)) {
        Refuse(plan, {row.line, header_[i], u"改行を含められません。"});
        return std::nullopt;
      }
      if (!TakeField(column, column.several_lines ? NormaliseLineBreaks(value) : std::u16string(value), entry, lines)) {
        Refuse(plan,
               {row.line, header_[i],
                u"「" + std::u16string(value) + u"」は使えません。空欄か、" + Choices(column.column) + u"です。"});
        return std::nullopt;
      }
    }
    if (!mapping_.Has(BookColumn::Address)) entry.address = JoinLines(lines);
    const TakenDestination taken = CheckEntry(entry, sizes_from_);
    if (!taken.entry) {
      Refuse(plan, {row.line, HeaderOf(taken.failure->field, row), WhatFailed(*taken.failure)});
      return std::nullopt;
    }
    return taken.entry;
  }

 private:
  static std::u16string Choices(BookColumn column) {
    std::u16string choices;
    for (int option = 0; !LabelOfOption(column, option).empty(); ++option)
      choices += (option ? u"・" : u"") + LabelOfOption(column, option);
    return choices + u" のどれか";
  }

  // The header of the file that holds a field the check named (住所 may be three columns:
  // the one with a character that does not show in it, else the first); a field that no
  // column holds, such as a size box, by its own name.
  std::u16string HeaderOf(Field field, const CsvRecord& row) const {
    const std::vector<BookColumn> columns = ColumnsOf(field);
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < header_.size(); ++i) {
      if (!mapping_.columns[i] || std::find(columns.begin(), columns.end(), *mapping_.columns[i]) == columns.end())
        continue;
      if (FirstInvisibleCharacter(row.fields[i], LineBreaks::Kept)) return header_[i];
      if (!first) first = i;
    }
    return first ? header_[*first] : std::u16string(FieldName(field));
  }

  const std::vector<std::u16string>& header_;
  const ColumnMapping& mapping_;
  const WaybillForm& sizes_from_;
};

}  // namespace

bool OpensFormula(std::u16string_view field) {
  return !field.empty() && kFormulaOpeners.find(field.front()) != std::u16string_view::npos;
}

void AddFormulaGuard(std::u16string& field) {
  if (ApostrophesBeforeFormula(field)) field.insert(field.begin(), u'\'');
}

std::u16string_view WithoutFormulaGuard(std::u16string_view field) {
  const std::optional<std::size_t> apostrophes = ApostrophesBeforeFormula(field);
  return apostrophes && *apostrophes > 0 ? field.substr(1) : field;
}

namespace {

ImportPlan PlanOfHeader(std::vector<std::u16string> header, CsvEncoding encoding) {
  ImportPlan plan;
  plan.encoding = encoding;
  plan.header = std::move(header);
  plan.mapping = MapColumns(plan.header);
  return plan;
}

constexpr char16_t kEmptyFile[] = u"CSV ファイルが空です。一行目に見出しが要ります。";

}  // namespace

ImportPlan PlanImport(const CsvDocument& document, const WaybillForm& sizes_from, const RowProgress& progress) {
  if (document.empty()) throw CsvFailure(kEmptyFile);
  ImportPlan plan = PlanOfHeader(document.Record(0).fields, document.encoding());
  plan.rows = document.size() - 1;
  if (!plan.mapping.usable()) return plan;
  RowReader reader(plan.header, plan.mapping, sizes_from);
  plan.entries.reserve(plan.rows);
  for (std::size_t i = 1; i < document.size(); ++i) {
    const CsvRecord& row = document.Record(i);
    if (std::optional<BookEntry> entry = reader.Read(row, plan)) {
      plan.entries.push_back(std::move(*entry));
      ++plan.accepted;
    }
    if (progress && !progress(i, plan.rows)) {
      plan.entries.clear();
      plan.accepted = 0;
      Refuse(plan, {row.line, {}, u"チェックを取り消しました。"});
      return plan;
    }
  }
  return plan;
}

ImportPlan PlanFileImport(const std::filesystem::path& file, const WaybillForm& sizes_from, const CsvProgress& progress,
                          const EntryPieceTaker& each_piece) {
  CsvRecordReader reader = CsvRecordReader::OfFile(file, progress);
  CsvRecord record;
  if (!reader.Next(record)) throw CsvFailure(kEmptyFile);
  ImportPlan plan = PlanOfHeader(std::move(record.fields), reader.encoding());
  plan.stamp = reader.stamp();
  RowReader rows(plan.header, plan.mapping, sizes_from);
  std::vector<BookEntry> piece;
  // Without the required columns no row is checked, but the file is still read to its end:
  // its rows are counted, and a file that cannot be read is said as such.
  while (reader.Next(record)) {
    ++plan.rows;
    if (!plan.mapping.usable()) continue;
    std::optional<BookEntry> entry = rows.Read(record, plan);
    if (!entry) continue;
    ++plan.accepted;
    if (plan.entries.size() < kPreviewEntries) plan.entries.push_back(*entry);
    // A file with a bad row is not imported, so its entries need not be looked for in the book.
    if (!each_piece || plan.bad_rows > 0) continue;
    piece.push_back(std::move(*entry));
    if (piece.size() == kImportPieceEntries) {
      each_piece(piece);
      piece.clear();
    }
  }
  if (each_piece && plan.bad_rows == 0 && !piece.empty()) each_piece(piece);
  return plan;
}

void ReadPlannedEntries(const std::filesystem::path& file, const ImportPlan& plan, const WaybillForm& sizes_from,
                        const CsvProgress& progress, const EntryPieceTaker& take) {
  CsvRecordReader reader = CsvRecordReader::OfFile(file, progress, plan.stamp);
  CsvRecord record;
  if (!reader.Next(record) || record.fields != plan.header) throw ChangedWhileRead(file);
  // The same file at the same time has the same rows; should it not, nothing of it is kept.
  ImportPlan again = PlanOfHeader(std::move(record.fields), reader.encoding());
  RowReader rows(again.header, again.mapping, sizes_from);
  std::vector<BookEntry> piece;
  piece.reserve(kImportPieceEntries);
  while (reader.Next(record)) {
    std::optional<BookEntry> entry = rows.Read(record, again);
    if (!entry || ++again.accepted > plan.accepted) throw ChangedWhileRead(file);
    piece.push_back(std::move(*entry));
    if (piece.size() == kImportPieceEntries) {
      take(piece);
      piece.clear();
    }
  }
  if (again.accepted != plan.accepted) throw ChangedWhileRead(file);
  if (!piece.empty()) take(piece);
}

std::size_t CountDuplicates(const std::vector<BookEntry>& entries, const std::vector<BookEntry>& book) {
  std::set<std::pair<std::u16string, std::u16string>> known;
  for (const BookEntry& entry : book) known.emplace(entry.name, entry.telephone);
  std::size_t count = 0;
  for (const BookEntry& entry : entries)
    if (known.contains({entry.name, entry.telephone})) ++count;
  return count;
}

}  // namespace hakobune
