#pragma once
// The book window's インポート and エクスポート: a CSV file read, checked and shown before
// the book's one-transaction import writes it, and the book written to a CSV file that
// replaces the chosen one only when it has been written whole. Reading, checking and
// writing an import run on a thread of their own, so the window keeps answering, and
// 取り消し stops them with nothing written.
#include <QBoxLayout>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "book/book_storage.h"
#include "book/csv_reader.h"
#include "ui/book_window.h"

namespace hakobune {

class BookCsvImportDialog;
class WaybillForm;

class BookCsvActions : public QObject {
 public:
  // `open_book` opens another connection to the same book in the thread that calls it, since
  // a connection belongs to the thread that opened it: the import's thread writes through
  // it. Without one the import writes through `storage` on the window's thread.
  BookCsvActions(BookWindow& window, BookStorage& storage, const WaybillForm& sizes_from, BookReader open_book = {});

  // Puts the two buttons into the window's row of buttons.
  void AddButtons(QBoxLayout& row);

  void Import();
  void Export();

  // File dialogs and the review, replaced in tests. An empty path is a cancel.
  std::function<QString()> choose_import_file;
  std::function<std::pair<QString, CsvEncoding>()> choose_export_file;
  // Shows the import's preview; true when the operator chose to import.
  std::function<bool(BookCsvImportDialog&)> review;
  // The summary at the end (an information box unless replaced); faults go to the window's tell.
  std::function<void(const QString&)> inform;

 private:
  bool RefuseBookFile(const QString& file);

  BookWindow& window_;
  BookStorage& storage_;
  const WaybillForm& sizes_from_;
  BookReader open_book_;
};

}  // namespace hakobune
