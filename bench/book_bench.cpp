// Measures the destination book on 100,000 generated entries as the window meets it:
// opening the book (the window shown with its first entries, then the whole book read in
// the background and put in the table), one search
// keystroke to the updated view, importing a CSV file of them into an empty book (read,
// checked, kept in one transaction) and exporting them to a CSV file.
//   build/book_bench [entries]
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "bench/bench_timing.h"
#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "book_sql/sqlite_book.h"
#include "printing_cups/font_substitutions.h"
#include "support/book_generator.h"
#include "support/book_shelf_of.h"
#include "support/form_fixture.h"
#include "ui/book_window.h"
#include "ui/waybill_window.h"

namespace {

using hakobune::bench::Clock;
using hakobune::bench::Measure;
using hakobune::bench::ThreadProcessorMilliseconds;
using hakobune::bench::Time;

void Report(const char* what, const Time& time) {
  std::printf("%-44s %9.1f ms (processor %9.1f ms)\n", what, time.wall, time.processor);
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
  fixture::RecordingPrinter printer;
  fixture::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, folder.path() / "kankyo.txt");
  form.Load();
  const std::filesystem::path csv = folder.path() / "book.csv";
  const std::filesystem::path exported = folder.path() / "exported.csv";
  {
    const CsvWriting generated = WriteBookCsv(fixture::GeneratedBook(count), CsvEncoding::Cp932);
    fixture::WriteBytes(csv, generated.bytes);
    std::printf("%zu entries, CSV file of %.1f MB in code page 932\n", count, generated.bytes.size() / 1048576.0);
  }

  {
    SqliteBook book(folder.path() / kBookFileName);
    CsvDocument document;
    ImportPlan plan;
    const Time read = Measure([&] { document = ReadCsvFile(csv); });
    const Time check = Measure([&] { plan = PlanImport(document, form); });
    if (!plan.ready()) {
      std::fprintf(stderr, "the generated file did not pass: %zu bad rows, the first on line %zu: %s %s\n",
                   plan.bad.size(), plan.bad.empty() ? 0 : plan.bad[0].line,
                   plan.bad.empty() ? "" : fixture::Utf8(plan.bad[0].column).c_str(),
                   plan.bad.empty() ? "" : fixture::Utf8(plan.bad[0].reason).c_str());
      return 1;
    }
    const Time keep = Measure([&] { book.Import(plan.entries, DuplicateChoice::Skip); });
    Report("import: read and decode the file", read);
    Report("import: map and check every row", check);
    Report("import: keep them in one transaction", keep);
    Report("import: in all", {read.wall + check.wall + keep.wall, read.processor + check.processor + keep.processor});
  }

  // Opened as the operator opens it: the book window made and shown with its first
  // entries, then the whole book read in the window's own thread and put in the table.
  WaybillWindow main_window(form);
  main_window.show();
  if (!QTest::qWaitForWindowExposed(&main_window)) return 1;
  BookWindow* book_window = nullptr;
  const Time shown = Measure([&] {
    book_window = OpenBookWindow(main_window, ShelfOf(main_window));
    if (book_window == nullptr) return;
    book_window->show();
    if (!QTest::qWaitForWindowExposed(book_window)) return;
    book_window->repaint();
  });
  if (book_window == nullptr || !book_window->isVisible()) return 1;
  auto* table = book_window->findChild<QTableView*>("book.table");
  const int first_rows = table->model()->rowCount();
  // The window stays answering while the rest is read; the longest single turn of its
  // event loop is the longest it would keep an operator waiting meanwhile.
  double longest_turn = 0;
  const Time whole = Measure([&] {
    while (book_window->Loading()) {
      const double before = ThreadProcessorMilliseconds();
      QCoreApplication::processEvents();
      longest_turn = std::max(longest_turn, ThreadProcessorMilliseconds() - before);
      // processEvents returns at once when nothing is pending; a short sleep keeps this
      // loop from taking a processor from the reading thread.
      if (book_window->Loading()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    table->viewport()->repaint();
  });
  std::printf("open: window shown with the first %d entries %6.1f ms (processor %6.1f ms)\n", first_rows, shown.wall,
              shown.processor);
  std::printf("open: then all %d entries in the table     %6.1f ms (processor %6.1f ms, both threads)\n",
              table->model()->rowCount(), whole.wall, whole.processor);
  Report("open: until the whole book is in", {shown.wall + whole.wall, shown.processor + whole.processor});
  std::printf("open: longest the window's thread was busy meanwhile %6.1f ms\n", longest_turn);

  // A keystroke at a time, as the operator types: each one filters all the entries again.
  auto* search = book_window->findChild<QLineEdit*>("book.search");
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
              "search: keystroke to the repainted view", keystrokes[keystrokes.size() / 2], keystrokes.back(),
              keystrokes.size(), table->model()->rowCount());

  SqliteBook book(folder.path() / kBookFileName);
  const Time export_time = Measure([&] {
    const CsvWriting writing = WriteBookCsv(book.All(), CsvEncoding::Cp932);
    fixture::WriteBytes(exported, writing.bytes);
  });
  Report("export: all entries to code page 932", export_time);
  return 0;
}
