/*
 * Holds the book's entries in storage order and shows them to the view through shown_, a list of
 * indices into entries_. New entries, a new query and a new sort column each end in Refilter,
 * which rebuilds that list from scratch inside a model reset. The view's row numbers are therefore
 * positions in shown_, and EntryAt turns them back into entries. keys_ runs parallel to entries_,
 * so both must have the same length and order.
 */
#include "platform/book_table_model.h"

#include <algorithm>

#include "book/book_search.h"
#include "platform/qt_text.h"

namespace hakobune {

namespace {

constexpr const char16_t* kHeaders[] = {u"氏名", u"会社名・部署", u"郵便番号", u"電話番号", u"住所",
                                        u"品名", u"メモ",         u"作成日",   u"変更日",   u"最終印刷日"};
constexpr int kColumnCount = static_cast<int>(std::size(kHeaders));

const std::u16string& ColumnText(const BookEntry& entry, int column) {
  // The order must match kHeaders: column 2 is 郵便番号 there and postal_code here. The column is not
  // range-checked.
  const std::u16string* columns[] = {&entry.name,    &entry.company,     &entry.postal_code, &entry.telephone,
                                     &entry.address, &entry.item_name,   &entry.note,        &entry.created,
                                     &entry.changed, &entry.last_printed};
  return *columns[column];
}

}  // namespace

void BookTableModel::SetEntries(std::vector<BookEntry> entries) {
  // The keys are made before the move, which may leave entries empty.
  std::vector<std::u16string> keys = EntrySearchKeys(entries);
  SetEntries(std::move(entries), std::move(keys));
}

void BookTableModel::SetEntries(std::vector<BookEntry> entries, std::vector<std::u16string> keys) {
  beginResetModel();
  entries_ = std::move(entries);
  keys_ = std::move(keys);
  endResetModel();
  Refilter();
}

void BookTableModel::SetQuery(const QString& typed) {
  query_key_ = SearchKey(FromQString(typed));
  Refilter();
}

void BookTableModel::Refilter() {
  beginResetModel();
  shown_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (KeyMatches(keys_[i], query_key_)) shown_.push_back(i);
  // Column -1 keeps the order of entries_.
  if (sort_column_ >= 0) {
    std::stable_sort(shown_.begin(), shown_.end(), [this](std::size_t a, std::size_t b) {
      const std::u16string& x = ColumnText(entries_[a], sort_column_);
      const std::u16string& y = ColumnText(entries_[b], sort_column_);
      // Descending swaps the operands instead of reversing the result, so the stable sort leaves
      // equal texts in entry order both ways.
      return sort_order_ == Qt::AscendingOrder ? x < y : y < x;
    });
  }
  endResetModel();
}

int BookTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int BookTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant BookTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  QString text = ToQString(ColumnText(EntryAt(index.row()), index.column()));
  // A text of several lines becomes one line, to fit a table row.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return text;
}

QVariant BookTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  return QString::fromUtf16(kHeaders[section]);
}

void BookTableModel::sort(int column, Qt::SortOrder order) {
  sort_column_ = column;
  sort_order_ = order;
  Refilter();
}

}  // namespace hakobune
