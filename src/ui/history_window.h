#pragma once
// 発行履歴: every waybill the office printed, newest first. The search narrows the list as
// the book's does; 期間 chooses the days read from the history; beside the list, how many
// waybills went out on each day, and choosing a day reads that day alone; the record chosen is shown over the waybill
// picture as it was printed. 再印刷 prints it again, 書き出し writes the list as CSV, 期間を削除 removes the days
// chosen after saying how many records go. Everything has keys.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "book/csv_reader.h"
#include "history/print_history.h"
#include "ui/history_table_model.h"
#include "ui/waybill_window.h"

namespace hakobune {

class HistoryWindow : public QWidget {
 public:
  HistoryWindow(WaybillWindow& main_window, HistoryOpener open_history);

  // Reads the chosen days again; false (and said on the status line) when the range does
  // not read or the history cannot be read. The newest records show at once; a large
  // history's rest is read on a connection and a thread of its own and shown when in.
  bool Reload();
  bool Loading() const { return loading_; }
  void Reprint();
  void Export();
  void RemoveRange();

  // How the operator is told and asked, replaced in tests.
  std::function<void(const QString&)> tell;
  std::function<bool(const QString&)> confirm;
  // The printer for a copy when the record's printer is gone or none is chosen; nothing
  // when the operator cancels. Given the printers' names and the one offered first.
  std::function<std::optional<int>(const QStringList&, int)> ask_printer;
  std::function<std::pair<QString, CsvEncoding>()> choose_export_file;

  const HistoryRow* Selected() const;
  // The whole record of the row chosen, read from the history once it is chosen.
  const PrintRecord* SelectedRecord();

 private:
  void ShowSelected();
  void ShowDays(const std::vector<std::pair<std::u16string, std::size_t>>& days);
  // Reads only `day`, as its line in the days' list asks.
  void ChooseDay(QListWidgetItem* item);
  void Say(const QString& text);
  // Puts a list read from the history in the window, keeping the record chosen.
  void Show(HistoryList list, bool whole);

  WaybillWindow& main_window_;
  HistoryOpener open_history_;
  HistoryTableModel model_;
  QLineEdit* search_;
  QLineEdit* first_day_;
  QLineEdit* last_day_;
  QTableView* table_;
  QListWidget* days_;
  QLabel* canvas_;
  QLabel* status_;
  DayRange range_;
  // The history the window reads from, opened by Reload, and the last record read whole.
  std::unique_ptr<PrintHistory> history_;
  std::optional<PrintRecord> selected_record_;
  // Each reading takes the next number; a reading finished after a later one began is dropped.
  std::uint64_t generation_ = 0;
  bool loading_ = false;
  // Last, so that it is joined before anything it hands its result to is gone.
  std::jthread loader_;
};

// The keys that open the history from the main window and the book window.
inline const QKeySequence kHistoryKeys(Qt::CTRL | Qt::Key_H);

// Opens the history window of `main_window`'s desk, or brings it forward.
void ShowHistoryWindow(WaybillWindow& main_window);

}  // namespace hakobune
