#pragma once
// The destination book: a second window over the main window's model. It searches and
// sorts the entries, and moves destinations between the book and the main window through
// the rules of src/book; it keeps no rule of its own.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "book/book_storage.h"
#include "platform/book_table_model.h"
#include "platform/waybill_window.h"

namespace hakobune {

class BookWindow : public QWidget {
 public:
  BookWindow(WaybillWindow& main_window, std::unique_ptr<BookStorage> storage);

  // Reads the entries again (another program may have changed them) and keeps the search.
  void Reload();

  // How the operator is told and asked (message boxes unless replaced, as in tests).
  std::function<void(const QString&)> tell;
  std::function<bool(const QString&)> confirm;
  // The entry form; returns false when the operator cancels.
  std::function<bool(BookEntry&)> edit_entry;
  // The summary at the end of 一括印刷.
  std::function<void(const QString&)> show_batch_summary;

  void UseSelected();
  void AddNew();
  void EditSelected();
  void RemoveSelected();
  void SaveCurrentDestination();
  void PrintSelectedBatch();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const BookEntry* Selected() const;
  std::vector<BookEntry> SelectedInOrder() const;
  // Runs a change of the book; a failure is told and the book read again.
  void Change(const std::function<void()>& change);
  bool Edit(BookEntry& entry);

  WaybillWindow& main_window_;
  std::unique_ptr<BookStorage> storage_;
  BookTableModel model_;
  QLineEdit* search_;
  QTableView* table_;
};

// Opens the book beside the main window's kankyo.txt; tells the operator and returns null
// when it cannot be opened.
BookWindow* OpenBookWindow(WaybillWindow& main_window);

}  // namespace hakobune
