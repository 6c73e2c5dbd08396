#pragma once
// The book's entries as a table for QTableView: the rows that match the search, in the
// order of the column the operator sorted by. It holds each entry's id and search key,
// which is enough to search and count a book of a million entries; what a row shows is
// read from the book a block of rows at a time when the row is first shown, and kept while
// the book has not been read again. A search or a sort moves the rows as a layout change,
// so the view keeps the selection and the current row on the entries still shown; a book
// read again, or a search while the view holds no row, resets the model.
#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "book/book_entry.h"
#include "book/book_search.h"
#include "book/book_storage.h"

namespace hakobune {

// The whole book as the list searches it: ids in ascending order with their search keys,
// and, when the list was sorted as the book was read, the ids in that order.
struct BookIndex {
  std::vector<std::int64_t> ids;
  SearchKeys keys;
  struct Sorted {
    ListColumn column = ListColumn::kName;
    bool ascending = true;
    std::vector<std::int64_t> ids;
  };
  std::optional<Sorted> sorted;
  // The entries themselves, as they were read with the index, for a book small enough to
  // keep them all (kMostEntriesKept): its list then shows one moment of the book, as read.
  std::vector<BookEntry> entries;

  // Takes an entry as read: its id and key, and the entry itself while the book is small
  // enough to keep them all.
  void Add(BookEntry entry);
};

// A book up to this size keeps its entries as read; rows of a larger one are read when shown.
inline constexpr std::size_t kMostEntriesKept = 20000;

class BookTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Where rows come from: the entries with these ids as the book holds them now, and the
  // book's ids sorted by a column. Both may throw BookFailure.
  using EntryReader = std::function<std::vector<BookEntry>(std::span<const std::int64_t>)>;
  using Sorter = std::function<std::vector<std::int64_t>(ListColumn, bool ascending)>;
  void SetSource(EntryReader read, Sorter sort);
  // Asked to sort a large book away from the window's thread, which then hands the order to
  // TakeSort; without it the book is sorted at once.
  std::function<void(ListColumn, bool ascending)> sort_elsewhere;
  void TakeSort(ListColumn column, bool ascending, const std::vector<std::int64_t>& sorted_ids);

  // The whole book as these entries, in the order of their ids; rows show them as they are.
  void SetEntries(std::vector<BookEntry> entries);
  // The whole book by its index; rows are read from the book when they are shown.
  void SetIndex(BookIndex index);
  // Rows read from the book are read again when next shown.
  void ForgetShown();
  void SetQuery(const QString& typed);

  std::size_t BookSize() const { return ids_.size(); }
  // The sort the list is in, if any, for reading the book again in the same order.
  std::optional<std::pair<ListColumn, bool>> Sort() const;
  std::int64_t IdAt(int row) const { return ids_[shown_[static_cast<std::size_t>(row)]]; }
  // The entry shown in `row`, read from the book if the row has not been shown yet. One
  // that the book no longer holds comes back with only its id.
  BookEntry EntryAt(int row) const;
  // The same for several rows, read together.
  std::vector<BookEntry> EntriesAt(const std::vector<int>& rows) const;
  // The row that shows the entry, or -1.
  int RowOf(std::int64_t id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 signals:
  // The book could not be read for a row or a sort; the row shows nothing meanwhile.
  void readFailed(const BookFailure& failure) const;  // const: rows are read while they are painted

 private:
  // The positions that match the search; then those in the order shown.
  void Match(bool narrower);
  void Arrange(std::vector<std::size_t>& shown) const;
  // Shows the matching positions in the order shown in place of the rows shown now, moving
  // the persistent indexes (the view's selection and current row) with their entries.
  void ShowArranged(LayoutChangeHint hint);
  void SortedPositions(const std::vector<std::int64_t>& sorted_ids);
  // Makes sure the entries of these rows are at hand, reading those that are not in one go.
  void Read(std::span<const int> rows) const;
  const BookEntry& Shown(int row) const;

  EntryReader read_;
  Sorter sorter_;
  std::vector<std::int64_t> ids_;
  SearchKeys keys_;
  // The positions in ids_ in the sorted order, when the list is sorted.
  std::vector<std::size_t> sorted_;
  // The positions that match the search, ascending; and those in the order shown.
  std::vector<std::size_t> matching_;
  std::vector<std::size_t> shown_;
  // The rows shown before the last layout change, whose memory the next one reuses.
  std::vector<std::size_t> arranged_;
  std::u16string query_key_;
  // What the searches typed since the book was read found, latest last: deleting back to
  // an earlier search shows what it found without searching again.
  std::vector<std::pair<std::u16string, std::vector<std::size_t>>> earlier_;
  int sort_column_ = -1;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
  // The entries read for rows that were shown, by id; an entry the book no longer holds (or
  // could not be read) is kept with only its id so that it is not asked for again and again.
  mutable std::unordered_map<std::int64_t, BookEntry> read_entries_;
};

}  // namespace hakobune
