#include "book/csv_columns.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "base/text_rules.h"
#include "book/book_search.h"
#include "waybill/waybill_fields.h"

namespace hakobune {

namespace {

struct ColumnNames {
  BookColumn column;
  std::vector<const char16_t*> names;  // the export's label first
};

// 会社名 names the company line when a file has a name column too, and the name otherwise:
// many lists of companies have only 会社名.
const std::vector<ColumnNames>& Names() {
  static const std::vector<ColumnNames> names = {
      {BookColumn::Name,
       {u"氏名", u"お届け先氏名", u"お届け先名", u"名前", u"お名前", u"宛名", u"宛先名", u"氏名/会社名"}},
      {BookColumn::Company, {u"会社名・部署", u"会社・部署", u"会社名", u"会社", u"部署", u"部署名"}},
      {BookColumn::PostalCode, {u"郵便番号", u"〒", u"郵便"}},
      {BookColumn::Telephone, {u"電話番号", u"電話", u"tel", u"電話番号1"}},
      {BookColumn::Address, {u"住所"}},
      {BookColumn::Address1, {u"住所1"}},
      {BookColumn::Address2, {u"住所2"}},
      {BookColumn::Address3, {u"住所3"}},
      {BookColumn::ItemName, {u"品名", u"品物", u"内容品"}},
      {BookColumn::Handling, {u"ワレモノ・なまもの", u"取扱い", u"取扱", u"荷扱い"}},
      {BookColumn::TimeBand, {u"お届け時間帯", u"時間帯", u"配達時間帯", u"お届け時間"}},
      {BookColumn::Cool, {u"クール", u"クール便"}},
      {BookColumn::Note, {u"メモ", u"備考"}},
  };
  return names;
}

// The option groups' labels in the window's button order, the none button last.
std::span<const char16_t* const> Labels(BookColumn column) {
  static constexpr const char16_t* kHandling[] = {u"ワレモノ", u"なまもの", u""};
  static constexpr const char16_t* kTimeBand[] = {u"午前中", u"12-14", u"14-16", u"16-18", u"18-20", u"20-21", u""};
  static constexpr const char16_t* kCool[] = {u"冷凍", u"冷蔵", u""};
  static_assert(std::size(kHandling) == kHandlingNone + 1 && std::size(kTimeBand) == kTimeBandNone + 1 &&
                std::size(kCool) == kCoolNone + 1);
  switch (column) {
    case BookColumn::Handling:
      return kHandling;
    case BookColumn::TimeBand:
      return kTimeBand;
    case BookColumn::Cool:
      return kCool;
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
  for (const ColumnNames& names : Names())
    for (const char16_t* name : names.names)
      if (key == Folded(name)) return names.column;
  return std::nullopt;
}

}  // namespace

const std::vector<BookColumn>& ExportColumns() {
  static const std::vector<BookColumn> columns = {BookColumn::Name,      BookColumn::Company,  BookColumn::PostalCode,
                                                  BookColumn::Telephone, BookColumn::Address1, BookColumn::Address2,
                                                  BookColumn::Address3,  BookColumn::ItemName, BookColumn::Handling,
                                                  BookColumn::TimeBand,  BookColumn::Cool,     BookColumn::Note};
  return columns;
}

std::u16string ColumnLabel(BookColumn column) {
  for (const ColumnNames& names : Names())
    if (names.column == column) return names.names.front();
  return {};
}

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
  if (key == Folded(u"なし")) return static_cast<int>(labels.size() - 1);
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (key == Folded(labels[i])) return static_cast<int>(i);
  return std::nullopt;
}

std::u16string LabelOfOption(BookColumn column, int option) {
  const std::span<const char16_t* const> labels = Labels(column);
  if (option < 0 || static_cast<std::size_t>(option) >= labels.size()) return {};
  return labels[static_cast<std::size_t>(option)];
}

}  // namespace hakobune
