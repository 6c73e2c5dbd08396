#pragma once
// The destination book: a second window over the main window's model. It searches and
// sorts the entries, and moves destinations between the book and the main window through
// the rules of src/book; it keeps no rule of its own.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "book/book_shelf.h"
#include "book/book_storage.h"
#include "ui/book_table_model.h"
#include "ui/waybill_window.h"

namespace hakobune {

// Opens another connection to the same book, in the thread that calls it.
using BookReader = std::function<std::unique_ptr<BookStorage>()>;

class BookWindow : public QWidget {
 public:
  // `place` names the open book in the title: its file, or the server's host/database.
  // With a `reader`, the window shows the first entries at once and reads the whole book
  // through the reader in a thread of its own, so that a large book opens without a wait;
  // without one, it reads the whole book before it returns.
  BookWindow(WaybillWindow& main_window, std::unique_ptr<BookStorage> storage, const QString& place = {},
             BookReader reader = {});
  ~BookWindow() override;

  // Whether the whole book is still being read in the background.
  bool Loading() const { return loading_; }

  // Reads the entries again (another program may have changed them) and keeps the search.
  void Reload();
  // Reads them again only when another program has changed them since, keeping the
  // selected entry; the search runs it once typing pauses.
  void ReloadIfChanged();

  // Shows the button that copies the desk's own book to the server's through `copy`; for a
  // server book on a desk that has a book of its own.
  void OfferLocalCopy(std::function<ImportCounts()> copy);
  void CopyLocalBook();

  // How the operator is told and asked (message boxes unless replaced, as in tests).
  std::function<void(const QString&)> tell;
  std::function<bool(const QString&)> confirm;
  // The entry form; returns false when the operator cancels.
  std::function<bool(BookEntry&)> edit_entry;
  // The summary at the end of 一括印刷.
  std::function<void(const QString&)> show_batch_summary;
  // Asks for the お問合せ番号 of the waybills a batch printed; gives them, one per
  // record, empty where none was given, or nothing when the operator declined.
  std::function<std::optional<std::vector<std::u16string>>(const std::vector<PrintRecord>&)> ask_tracking_numbers;

  void UseSelected();
  void AddNew();
  void EditSelected();
  void RemoveSelected();
  void SaveCurrentDestination();
  void PrintSelectedBatch();
  void ShowHistory();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct LoadedBook;

  void AddWindowKeys();
  void CloseToMainWindow();
  bool SelectRow(int row);
  bool SelectFirstMatchUnlessSelected();
  // The steps of the constructor.
  void ConnectModel();
  QLineEdit* BuildSearch();
  QTableView* BuildTable();
  QLabel* BuildNotes();
  QHBoxLayout* BuildButtons();
  void UseMessageBoxes();
  void StartReading();
  void ShowFirstEntries();
  void LoadInBackground();
  void TakeLoaded(std::uint64_t generation, LoadedBook& loaded);
  // Whether the book is large enough that reading all of it, sorting it or asking it for
  // changes happens away from the window's thread.
  bool Large() const;
  // Runs `work` on a connection of its own in a thread of its own, one such work at a time
  // (a later one waits for the earlier), and then what it returns on the window's thread.
  void Beside(std::function<std::function<void()>(BookStorage&)> work);
  std::optional<BookEntry> Selected() const;
  std::int64_t SelectedId() const;
  std::vector<BookEntry> SelectedInOrder() const;
  // Runs a change of the book; a failure is told and the book read again, showing the
  // entry as it is now when another desk changed it first.
  void Change(const std::function<void()>& change, std::int64_t entry_id = 0);
  // A server out of reach is said on the status line, so the operator goes on at the main
  // window; anything else is told.
  void Report(const BookFailure& failure);
  void Select(std::int64_t entry_id);
  bool Edit(BookEntry& entry);

  WaybillWindow& main_window_;
  std::unique_ptr<BookStorage> storage_;
  // Opens connections of its own for the reading in the background; none in some tests.
  BookReader reader_;
  BookTableModel model_;
  QLineEdit* search_;
  QTableView* table_;
  QLabel* status_;
  QLabel* loading_note_;
  QPushButton* copy_local_;
  std::function<ImportCounts()> copy_local_book_;
  std::string change_mark_;
  // Each reading of the whole book takes the next number; a background reading that
  // finishes after a later one has been shown is dropped.
  std::uint64_t generation_ = 0;
  bool loading_ = false;
  bool loader_running_ = false;
  bool load_again_ = false;
  bool beside_busy_ = false;
  std::function<void()> beside_next_;
  // Last, so that they are joined before anything the threads hand their results to is gone.
  std::jthread loader_;
  std::jthread beside_;
};

// Opens the book on `shelf`; tells the
// operator and returns null when it cannot be opened.
BookWindow* OpenBookWindow(WaybillWindow& main_window, std::shared_ptr<const BookShelf> shelf);

}  // namespace hakobune
