#pragma once
// The history's list: the records of the chosen days, newest first, narrowed by the search
// as the operator types (the book's search, over names, addresses, telephones and tracking
// numbers).
#include <QAbstractTableModel>
#include <vector>

#include "book/book_search.h"
#include "history/print_record.h"

namespace hakobune {

// The rows with their search keys, made away from the window's thread for a large history.
struct HistoryList {
  std::vector<HistoryRow> rows;
  SearchKeys keys;
};
HistoryList ListOf(std::vector<HistoryRow> rows);

class HistoryTableModel : public QAbstractTableModel {
 public:
  explicit HistoryTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void Take(HistoryList list);
  void Search(const QString& typed);

  // The row that shows the record with this key, or -1.
  int RowOf(const std::string& key) const;
  // The record shown in `row`.
  const HistoryRow& RecordAt(int row) const { return rows_[shown_[static_cast<std::size_t>(row)]]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<HistoryRow> rows_;
  SearchKeys keys_;
  std::vector<std::size_t> shown_;
};

}  // namespace hakobune
