#include "book/csv_columns.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "base/text_rules.h"
#include "book/book_search.h"
#include "waybill/option_vocabulary.h"

namespace hakobune {

namespace {

// 会社名 names the company line when a file has a name column too, and the name otherwise:
// many lists of companies have only 会社名.
const std::vector<CsvColumn>& Table() {
  static const std::vector<CsvColumn> columns = {
      {.column = BookColumn::Name,
       .names = {u"氏名", u"お届け先氏名", u"お届け先名", u"名前", u"お名前", u"宛名", u"宛先名", u"氏名/会社名"},
       .text = &BookEntry::name},
      // Matched as every header is, so ふりがな, ﾌﾘｶﾞﾅ and よみ are found too.
      {.column = BookColumn::Reading,
       .names = {u"フリガナ", u"ふりがな", u"カナ", u"ヨミ", u"読み"},
       .text = &BookEntry::reading},
      {.column = BookColumn::Company,
       .names = {u"会社名・部署", u"会社・部署", u"会社名", u"会社", u"部署", u"部署名"},
       .text = &BookEntry::company},
      {.column = BookColumn::PostalCode, .names = {u"郵便番号", u"〒", u"郵便"}, .text = &BookEntry::postal_code},
      {.column = BookColumn::Telephone,
       .names = {u"電話番号", u"電話", u"tel", u"電話番号1"},
       .text = &BookEntry::telephone},
      {.column = BookColumn::Address, .names = {u"住所"}, .text = &BookEntry::address, .several_lines = true},
      {.column = BookColumn::Address1, .names = {u"住所1"}, .address_line = 0, .several_lines = true},
      {.column = BookColumn::Address2, .names = {u"住所2"}, .address_line = 1, .several_lines = true},
      {.column = BookColumn::Address3, .names = {u"住所3"}, .address_line = 2, .several_lines = true},
      {.column = BookColumn::ItemName, .names = {u"品名", u"品物", u"内容品"}, .text = &BookEntry::item_name},
      {.column = BookColumn::Handling,
       .names = {kHandlingMarks.caption, u"取扱い", u"取扱", u"荷扱い"},
       .option = &BookEntry::handling},
      {.column = BookColumn::TimeBand,
       .names = {kTimeBands.caption, u"時間帯", u"配達時間帯", u"お届け時間"},
       .option = &BookEntry::time_band},
      {.column = BookColumn::Cool, .names = {kCoolMarks.caption, u"クール便"}, .option = &BookEntry::cool},
      {.column = BookColumn::Note, .names = {u"メモ", u"備考"}, .text = &BookEntry::note, .several_lines = true},
  };
  return columns;
}

// The option group's words in the window's button order, the none button last.
std::span<const char16_t* const> Labels(BookColumn column) {
  switch (column) {
    case BookColumn::Handling:
      return kHandlingMarks.options;
    case BookColumn::TimeBand:
      return kTimeBands.options;
    case BookColumn::Cool:
      return kCoolMarks.options;
    default:
      return {};
  }
}

// Headers and labels are compared as the search compares texts, without spaces.
std::u16string Folded(const std::u16string& text) {
  std::u16string key = SearchKey(TextTrim(text));
  std::erase_if(key, [](char16_t c) { return c == u' ' || c == u'\u3000'; });
  return key;
}

std::optional<BookColumn> ColumnOf(const std::u16string& header, bool has_name_column) {
  const std::u16string key = Folded(header);
  if (key.empty()) return std::nullopt;
  if (!has_name_column && key == Folded(u"会社名")) return BookColumn::Name;
  for (const CsvColumn& column : Table())
    for (const char16_t* name : column.names)
      if (key == Folded(name)) return column.column;
  return std::nullopt;
}

}  // namespace

const std::vector<CsvColumn>& CsvColumns() { return Table(); }

const CsvColumn& CsvColumnOf(BookColumn column) {
  for (const CsvColumn& each : Table())
    if (each.column == column) return each;
  throw Failure(FailureCode::InvalidArgument, "no such CSV column");
}

void SplitAddress(const std::u16string& address, AddressLines& lines) {
  for (std::u16string& line : lines) line.clear();
  std::size_t line = 0;
  for (std::size_t start = 0; start <= address.size() && line < 3; ++line) {
    const std::size_t end = line == 2 ? std::u16string::npos : address.find(kLineBreak, start);
    lines[line] = address.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (end == std::u16string::npos) break;
    start = end + 2;
  }
}

std::u16string FieldOf(const CsvColumn& column, const BookEntry& entry, const AddressLines& lines) {
  if (column.text) return entry.*column.text;
  if (column.option) return LabelOfOption(column.column, entry.*column.option);
  return lines[column.address_line];
}

bool TakeField(const CsvColumn& column, std::u16string_view field, BookEntry& entry, AddressLines& lines) {
  if (column.text) {
    entry.*column.text = field;
  } else if (column.option) {
    const std::optional<int> option = OptionOfLabel(column.column, std::u16string(field));
    if (!option) return false;
    entry.*column.option = *option;
  } else {
    lines[column.address_line] = field;
  }
  return true;
}

const std::vector<BookColumn>& ExportColumns() {
  static const std::vector<BookColumn> columns = {
      BookColumn::Name,     BookColumn::Reading,  BookColumn::Company,  BookColumn::PostalCode, BookColumn::Telephone,
      BookColumn::Address1, BookColumn::Address2, BookColumn::Address3, BookColumn::ItemName,   BookColumn::Handling,
      BookColumn::TimeBand, BookColumn::Cool,     BookColumn::Note};
  return columns;
}

std::u16string ColumnLabel(BookColumn column) { return CsvColumnOf(column).names.front(); }

bool ColumnMapping::Has(BookColumn column) const {
  return std::find(columns.begin(), columns.end(), std::optional(column)) != columns.end();
}

ColumnMapping MapColumns(const std::vector<std::u16string>& header) {
  bool has_name_column = false;
  for (const std::u16string& field : header) {
    const std::optional<BookColumn> column = ColumnOf(field, true);
    has_name_column = has_name_column || column == BookColumn::Name;
  }
  ColumnMapping mapping;
  for (const std::u16string& field : header) {
    std::optional<BookColumn> column = ColumnOf(field, has_name_column);
    // A second header for the same field, or a whole address beside its lines, would make
    // the field's value depend on which one wins: the first one is used.
    const bool taken =
        column && (mapping.Has(*column) || (*column == BookColumn::Address && mapping.Has(BookColumn::Address1)) ||
                   (*column == BookColumn::Address1 && mapping.Has(BookColumn::Address)));
    if (!column || taken) {
      mapping.unmapped.push_back(field);
      column.reset();
    }
    mapping.columns.push_back(column);
  }
  for (BookColumn required : {BookColumn::Name, BookColumn::PostalCode, BookColumn::Telephone})
    if (!mapping.Has(required)) mapping.missing.push_back(ColumnLabel(required));
  if (!mapping.Has(BookColumn::Address) && !mapping.Has(BookColumn::Address1))
    mapping.missing.push_back(u"住所（住所1）");
  return mapping;
}

std::optional<int> OptionOfLabel(BookColumn column, const std::u16string& label) {
  const std::span<const char16_t* const> labels = Labels(column);
  const std::u16string key = Folded(label);
  if (labels.empty()) return std::nullopt;
  if (key.empty()) return static_cast<int>(labels.size() - 1);
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (key == Folded(labels[i])) return static_cast<int>(i);
  return std::nullopt;
}

// The none button is written as an empty field, which reads back as none.
std::u16string LabelOfOption(BookColumn column, int option) {
  const std::span<const char16_t* const> labels = Labels(column);
  if (option < 0 || static_cast<std::size_t>(option) + 1 >= labels.size()) return {};
  return labels[static_cast<std::size_t>(option)];
}

}  // namespace hakobune
