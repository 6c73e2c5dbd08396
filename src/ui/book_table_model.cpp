#include "ui/book_table_model.h"

#include <algorithm>
#include <numeric>

#include "book/book_search.h"
#include "book/csv_columns.h"
#include "ui/qt_text.h"

namespace hakobune {

namespace {

// The entry's own fields are headed as the CSV export heads them; the dates are the list's alone.
const std::u16string kHeaders[] = {ColumnLabel(BookColumn::Name),
                                   ColumnLabel(BookColumn::Reading),
                                   ColumnLabel(BookColumn::Company),
                                   ColumnLabel(BookColumn::PostalCode),
                                   ColumnLabel(BookColumn::Telephone),
                                   ColumnLabel(BookColumn::Address),
                                   ColumnLabel(BookColumn::ItemName),
                                   ColumnLabel(BookColumn::Note),
                                   u"作成日",
                                   u"変更日",
                                   u"最終印刷日"};
constexpr int kColumnCount = static_cast<int>(std::size(kHeaders));
// The searches remembered, and the most positions they may hold together.
constexpr std::size_t kEarlierSearches = 16;
constexpr std::size_t kMostEarlierPositions = 4'000'000;
// Rows are read from the book this many at a time: a screenful and more, in one statement.
constexpr int kRowsReadTogether = 128;

}  // namespace

void BookTableModel::SetSource(EntryReader read, Sorter sort) {
  read_ = std::move(read);
  sorter_ = std::move(sort);
}

void BookIndex::Add(BookEntry entry) {
  ids.push_back(entry.id);
  keys.Add(EntrySearchKey(entry));
  if (ids.size() <= kMostEntriesKept)
    entries.push_back(std::move(entry));
  else if (!entries.empty())
    entries = {};
}

void BookTableModel::SetEntries(std::vector<BookEntry> entries) {
  BookIndex index;
  for (BookEntry& entry : entries) index.Add(std::move(entry));
  SetIndex(std::move(index));
}

void BookTableModel::SetIndex(BookIndex index) {
  beginResetModel();
  ids_ = std::move(index.ids);
  keys_ = std::move(index.keys);
  earlier_.clear();
  read_entries_.clear();
  for (BookEntry& entry : index.entries) read_entries_[entry.id] = std::move(entry);
  // The sorted positions were of the index before; read in another order (the operator
  // sorted while it was read), the rows stand in id order until the book has sorted again.
  bool sort_again = false;
  if (sort_column_ >= 0) {
    const auto column = static_cast<ListColumn>(sort_column_);
    const bool ascending = sort_order_ == Qt::AscendingOrder;
    sort_again = !index.sorted || index.sorted->column != column || index.sorted->ascending != ascending;
    SortedPositions(sort_again ? std::vector<std::int64_t>{} : index.sorted->ids);
  }
  Match(false);
  Arrange(shown_);
  endResetModel();
  if (sort_again) sort(sort_column_, sort_order_);
}

void BookTableModel::ForgetShown() {
  read_entries_.clear();
  if (!shown_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void BookTableModel::SetQuery(const QString& typed) {
  std::u16string key = SearchKey(FromQString(typed));
  const bool narrower = NarrowsSearch(query_key_, key);
  query_key_ = std::move(key);
  Match(narrower);
  ShowArranged(NoLayoutChangeHint);
}

std::optional<std::pair<ListColumn, bool>> BookTableModel::Sort() const {
  if (sort_column_ < 0) return std::nullopt;
  return std::pair{static_cast<ListColumn>(sort_column_), sort_order_ == Qt::AscendingOrder};
}

// The ids come sorted from the book; an entry it did not hold then (added since) goes last.
void BookTableModel::SortedPositions(const std::vector<std::int64_t>& sorted_ids) {
  sorted_.clear();
  sorted_.reserve(ids_.size());
  std::vector<bool> placed(ids_.size(), false);
  for (const std::int64_t id : sorted_ids) {
    const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (at == ids_.end() || *at != id) continue;
    const auto position = static_cast<std::size_t>(at - ids_.begin());
    sorted_.push_back(position);
    placed[position] = true;
  }
  for (std::size_t position = 0; position < ids_.size(); ++position)
    if (!placed[position]) sorted_.push_back(position);
}

void BookTableModel::Match(bool narrower) {
  if (query_key_.empty()) {
    matching_.resize(ids_.size());
    std::iota(matching_.begin(), matching_.end(), std::size_t{0});
    return;
  }
  const auto earlier =
      std::find_if(earlier_.begin(), earlier_.end(), [this](const auto& search) { return search.first == query_key_; });
  if (earlier != earlier_.end()) {
    matching_ = earlier->second;
  } else {
    matching_ = MatchingKeys(keys_, query_key_, narrower ? &matching_ : nullptr);
    earlier_.emplace_back(query_key_, matching_);
    std::size_t positions = 0;
    for (const auto& search : earlier_) positions += search.second.size();
    while (earlier_.size() > kEarlierSearches || positions > kMostEarlierPositions) {
      positions -= earlier_.front().second.size();
      earlier_.erase(earlier_.begin());
    }
  }
}

// Into a vector kept from before: its memory serves again, as the rows of a large book
// are arranged at every keystroke.
void BookTableModel::Arrange(std::vector<std::size_t>& shown) const {
  if (sort_column_ < 0) {
    shown = matching_;
    return;
  }
  std::vector<bool> matches(ids_.size(), false);
  for (const std::size_t position : matching_) matches[position] = true;
  shown.clear();
  shown.reserve(matching_.size());
  for (const std::size_t position : sorted_)
    if (matches[position]) shown.push_back(position);
}

// A layout change rather than removed and inserted rows: a keystroke in a large book
// removes rows scattered over the whole list, and a signal for each run of them would cost
// far more than moving the few persistent indexes the view holds. A view that holds none
// (nothing selected, no current row) has nothing to keep, and a reset costs the view
// less when a keystroke takes a million rows down to a few.
void BookTableModel::ShowArranged(LayoutChangeHint hint) {
  if (persistentIndexList().isEmpty()) {
    beginResetModel();
    Arrange(shown_);
    endResetModel();
    return;
  }
  std::vector<std::size_t>& shown = arranged_;
  Arrange(shown);
  emit layoutAboutToBeChanged({}, hint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> row_of(ids_.size(), -1);  // by position in ids_
  for (std::size_t row = 0; row < shown.size(); ++row) row_of[shown[row]] = static_cast<int>(row);
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before) {
    const int row = index.row() < rowCount() ? row_of[shown_[static_cast<std::size_t>(index.row())]] : -1;
    after.push_back(row < 0 ? QModelIndex() : createIndex(row, index.column()));
  }
  changePersistentIndexList(before, after);
  shown_.swap(shown);
  emit layoutChanged({}, hint);
}

void BookTableModel::Read(std::span<const int> rows) const {
  if (read_entries_.size() + rows.size() > kMostEntriesKept) read_entries_.clear();
  std::vector<std::int64_t> missing;
  for (const int row : rows)
    if (!read_entries_.contains(IdAt(row))) missing.push_back(IdAt(row));
  if (missing.empty()) return;
  std::vector<BookEntry> read;
  try {
    if (read_) read = read_(missing);
  } catch (const BookFailure& failure) {
    emit readFailed(failure);
  }
  for (BookEntry& entry : read) read_entries_[entry.id] = std::move(entry);
  BookEntry gone;
  for (const std::int64_t id : missing) {
    gone.id = id;
    read_entries_.try_emplace(id, gone);
  }
}

const BookEntry& BookTableModel::Shown(int row) const {
  const auto known = read_entries_.find(IdAt(row));
  if (known != read_entries_.end()) return known->second;
  // The rows around it are read with it: the view asks for them next.
  const int first = row - row % kRowsReadTogether;
  std::vector<int> block(static_cast<std::size_t>(std::min(kRowsReadTogether, rowCount() - first)));
  std::iota(block.begin(), block.end(), first);
  Read(block);
  return read_entries_.at(IdAt(row));
}

BookEntry BookTableModel::EntryAt(int row) const { return Shown(row); }

std::vector<BookEntry> BookTableModel::EntriesAt(const std::vector<int>& rows) const {
  Read(rows);
  std::vector<BookEntry> entries;
  entries.reserve(rows.size());
  for (const int row : rows) entries.push_back(read_entries_.at(IdAt(row)));
  return entries;
}

int BookTableModel::RowOf(std::int64_t id) const {
  for (std::size_t row = 0; row < shown_.size(); ++row)
    if (ids_[shown_[row]] == id) return static_cast<int>(row);
  return -1;
}

int BookTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int BookTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant BookTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  QString text = ToQString(ColumnText(Shown(index.row()), static_cast<ListColumn>(index.column())));
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return text;
}

QVariant BookTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  return ToQString(kHeaders[section]);
}

void BookTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kColumnCount || !sorter_) {
    sort_column_ = -1;
    ShowArranged(VerticalSortHint);
    return;
  }
  if (sort_elsewhere && ids_.size() > kMostEntriesKept) {
    sort_elsewhere(static_cast<ListColumn>(column), order == Qt::AscendingOrder);
    return;
  }
  try {
    TakeSort(static_cast<ListColumn>(column), order == Qt::AscendingOrder,
             sorter_(static_cast<ListColumn>(column), order == Qt::AscendingOrder));
  } catch (const BookFailure& failure) {
    emit readFailed(failure);
  }
}

void BookTableModel::TakeSort(ListColumn column, bool ascending, const std::vector<std::int64_t>& sorted_ids) {
  sort_column_ = static_cast<int>(column);
  sort_order_ = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
  SortedPositions(sorted_ids);
  ShowArranged(VerticalSortHint);
}

}  // namespace hakobune
