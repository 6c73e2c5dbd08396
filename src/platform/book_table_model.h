#pragma once
// The book's entries as a table for QTableView: the rows that match the search, in the
// order of the column the operator sorted by. The search keys are made once per entry, so
// a keystroke only compares texts.
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "book/book_entry.h"

namespace hakobune {

class BookTableModel : public QAbstractTableModel {
 public:
  void SetEntries(std::vector<BookEntry> entries);
  // The same with each entry's EntrySearchKey made already, as away from the window.
  void SetEntries(std::vector<BookEntry> entries, std::vector<std::u16string> keys);
  void SetQuery(const QString& typed);
  // The entry shown in `row`.
  const BookEntry& EntryAt(int row) const { return entries_[shown_[static_cast<std::size_t>(row)]]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  void Refilter();

  std::vector<BookEntry> entries_;
  std::vector<std::u16string> keys_;
  std::vector<std::size_t> shown_;
  std::u16string query_key_;
  int sort_column_ = -1;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

}  // namespace hakobune
