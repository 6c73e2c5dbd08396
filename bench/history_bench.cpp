// Measures the history of printed waybills on 100,000 records as the history window meets
// them: opening the window (every record read, its search key made, the list shown) and
// one search keystroke to the repainted list.
//   build/history_bench [records]
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "bench/bench_timing.h"
#include "book_sql/book_opening.h"
#include "book_sql/sqlite_book.h"
#include "printing_cups/font_substitutions.h"
#include "support/book_generator.h"
#include "support/form_fixture.h"
#include "ui/history_window.h"
#include "ui/waybill_window.h"

namespace {

using hakobune::bench::Clock;
using hakobune::bench::Measure;
using hakobune::bench::ThreadProcessorMilliseconds;
using hakobune::bench::Time;

// A record of each generated destination as the destination check lays it out.
std::vector<hakobune::PrintRecord> Records(std::size_t count) {
  using namespace hakobune;
  std::vector<PrintRecord> records;
  records.reserve(count);
  const std::vector<BookEntry> entries = hakobune::testing::GeneratedBook(count);
  for (std::size_t i = 0; i < count; ++i) {
    const BookEntry& entry = entries[i];
    PrintRecord record;
    record.key = NewRecordKey();
    char at[32];
    std::snprintf(at, sizeof at, "2026-%02zu-%02zu %02zu:%02zu:00", 1 + i / 9000 % 12, 1 + i / 300 % 28, 8 + i % 10,
                  i % 60);
    record.printed_at = hakobune::testing::Utf16(at);
    record.outcome = PrintOutcome::kPrinted;
    record.captions = {{"preview.destination_name", entry.name},
                       {"preview.destination_address[0]", entry.address.substr(0, entry.address.find(u'\r'))},
                       {"preview.destination_telephone[0]", entry.telephone.substr(0, 3)},
                       {"preview.destination_telephone[1]", entry.telephone.substr(4, 4)},
                       {"preview.destination_telephone[2]", entry.telephone.substr(9)},
                       {"preview.item_name", entry.item_name}};
    record.tracking_number = hakobune::testing::Utf16(std::to_string(100000000000 + i));
    record.face = u"ＭＳ ゴシック";
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hakobune;
  namespace fixture = hakobune::testing;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  const std::size_t count = argc > 1 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[1]))) : 100000;

  fixture::TempFolder folder;
  const std::vector<PrintRecord> records = Records(count);
  const Time kept = Measure([&] { SqliteBook(folder.path() / kBookFileName).Keep(std::span(records)); });
  std::printf("%-44s %9.1f ms (processor %9.1f ms)\n", "keep: all records in one transaction", kept.wall,
              kept.processor);

  fixture::RecordingPrinter printer;
  fixture::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, folder.path() / "kankyo.txt");
  form.Load();
  WaybillWindow main_window(form);
  main_window.Load();
  const BookChoice choice{std::nullopt, folder.path()};
  main_window.open_history = [choice] { return OpenHistory(choice); };
  main_window.show();
  QCoreApplication::processEvents();

  HistoryWindow* window = nullptr;
  const Time opened = Measure([&] {
    ShowHistoryWindow(main_window);
    window = main_window.findChild<HistoryWindow*>(QStringLiteral("history_window"));
    window->findChild<QTableView*>(QStringLiteral("history.list"))->viewport()->repaint();
  });
  auto* table = window->findChild<QTableView*>(QStringLiteral("history.list"));
  std::printf("%-44s %9.1f ms (processor %9.1f ms), %d records listed\n", "open: the window with the newest records",
              opened.wall, opened.processor, table->model()->rowCount());
  // The rest is read on a thread of its own; the longest turn of the window's event loop
  // meanwhile is the longest the operator would wait for a key.
  double longest_turn = 0;
  const Time whole = Measure([&] {
    while (window->Loading()) {
      const Clock::time_point before = Clock::now();
      QCoreApplication::processEvents();
      longest_turn = std::max(longest_turn, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
      if (window->Loading()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    table->viewport()->repaint();
  });
  std::printf("%-44s %9.1f ms (processor %9.1f ms, both threads), %d records listed\n",
              "open: then every record in the list", whole.wall, whole.processor, table->model()->rowCount());
  std::printf("%-44s %9.1f ms\n", "open: longest the window's thread was busy", longest_turn);

  auto* search = window->findChild<QLineEdit*>(QStringLiteral("history.search"));
  std::vector<double> keystrokes;
  const QString typed = QStringLiteral("山田　花子12");
  for (qsizetype length = 1; length <= typed.size(); ++length) {
    const Time key = Measure([&] {
      search->setText(typed.left(length));
      table->viewport()->repaint();
    });
    keystrokes.push_back(key.wall);
  }
  std::sort(keystrokes.begin(), keystrokes.end());
  std::printf("%-44s %9.1f ms median, %.1f ms slowest of %zu (%d rows shown at the end)\n",
              "search: keystroke to the repainted list", keystrokes[keystrokes.size() / 2], keystrokes.back(),
              keystrokes.size(), table->model()->rowCount());
  return 0;
}
