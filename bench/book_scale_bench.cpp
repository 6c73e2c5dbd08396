// The book window on a book of a million entries, on either engine: how soon the first
// screen is there, how long the whole book takes to come in while the window answers, a
// search keystroke, sorting by name, a jump to the middle of the list, and the process's
// peak memory. The book is made first by a run of its own, so that making it does not count
// in the window's memory:
//   book_scale_bench fill sqlite FOLDER [ENTRIES]      (default 1,000,000)
//   book_scale_bench fill postgresql URL [ENTRIES]     (an empty database)
//   book_scale_bench window sqlite FOLDER
//   book_scale_bench window postgresql URL
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "printing_cups/font_substitutions.h"
#include "support/book_generator.h"
#include "support/book_shelf_of.h"
#include "support/form_fixture.h"
#include "ui/book_csv_actions.h"
#include "ui/book_table_model.h"
#include "ui/book_window.h"
#include "ui/waybill_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The most memory this process has held so far, from the kernel's own count.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

std::unique_ptr<hakobune::SqlBook> OpenBook(const std::string& engine, const std::string& where) {
  if (engine == "sqlite")
    return std::make_unique<hakobune::SqliteBook>(std::filesystem::path(where) / hakobune::kBookFileName);
  const hakobune::ParsedAddress parsed = hakobune::ParseServerAddress(where);
  if (!parsed.address) return nullptr;
  return std::make_unique<hakobune::ServerBook>(*parsed.address);
}

int Fill(const std::string& engine, const std::string& where, std::size_t count) {
  std::unique_ptr<hakobune::SqlBook> book = OpenBook(engine, where);
  if (!book) return 2;
  constexpr std::size_t kPiece = 50000;
  const double took = Milliseconds([&] {
    for (std::size_t first = 0; first < count; first += kPiece)
      book->Import(hakobune::testing::GeneratedBook(std::min(kPiece, count - first), first),
                   hakobune::DuplicateChoice::Skip);
  });
  std::printf("%s: %zu entries made in %.1f s\n", engine.c_str(), count, took / 1000);
  return 0;
}

void Report(const char* what, double milliseconds) { std::printf("%-52s %9.1f ms\n", what, milliseconds); }

int Window(int argc, char** argv, const std::string& engine, const std::string& where) {
  using namespace hakobune;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  // The window's settings folder: the book's own for SQLite, a scratch one for a server.
  hakobune::testing::TempFolder scratch;
  const std::filesystem::path folder = engine == "sqlite" ? std::filesystem::path(where) : scratch.path();
  hakobune::testing::RecordingPrinter printer;
  hakobune::testing::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, folder / "kankyo.txt");
  form.Load();
  std::optional<ServerAddress> server;
  if (engine != "sqlite") {
    const ParsedAddress parsed = ParseServerAddress(where);
    if (!parsed.address) return 2;
    server = *parsed.address;
  }
  WaybillWindow main_window(form);
  main_window.show();
  if (!QTest::qWaitForWindowExposed(&main_window)) return 1;
  std::printf("peak memory before the book window: %ld kB\n", PeakKilobytes());

  BookWindow* book = nullptr;
  double made = 0, shown = 0;
  Report("first screen: window shown with its first rows", Milliseconds([&] {
           made = Milliseconds([&] { book = OpenBookWindow(main_window, ShelfOf(main_window, server)); });
           if (book == nullptr) return;
           shown = Milliseconds([&] {
             book->show();
             if (!QTest::qWaitForWindowExposed(book)) return;
           });
           book->repaint();
         }));
  std::printf("  of which the window made %.1f ms, shown %.1f ms\n", made, shown);
  if (book == nullptr || !book->isVisible()) return 1;
  auto* table = book->findChild<QTableView*>("book.table");
  auto* model = static_cast<BookTableModel*>(table->model());
  std::printf("  rows on the first screen's list: %d\n", model->rowCount());

  double longest_turn = 0;
  Report("then the whole book searchable, read in the background", Milliseconds([&] {
           while (book->Loading()) {
             const Clock::time_point turn = Clock::now();
             QCoreApplication::processEvents();
             longest_turn =
                 std::max(longest_turn, std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
             if (book->Loading()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
           }
           table->viewport()->repaint();
         }));
  Report("  longest the window's thread was busy meanwhile", longest_turn);
  std::printf("  entries in the list: %d\n", model->rowCount());

  auto* search = book->findChild<QLineEdit*>("book.search");
  const QString typed = QStringLiteral("山田　花子12");
  auto keystrokes = [&](bool deleting) {
    std::vector<double> times;
    for (qsizetype length = 1; length <= typed.size(); ++length) {
      const QString text = deleting ? typed.left(typed.size() - length) : typed.left(length);
      times.push_back(Milliseconds([&] {
        search->setText(text);
        table->viewport()->repaint();
      }));
    }
    std::sort(times.begin(), times.end());
    return times;
  };
  const std::vector<double> typing = keystrokes(false);
  const int found = model->rowCount();
  const std::vector<double> deleting = keystrokes(true);
  std::printf("%-52s %9.1f ms median, slowest %.1f ms (first key), %d rows found at the end\n",
              "search: typing 山田　花子12, key to repainted list", typing[typing.size() / 2], typing.back(), found);
  std::printf("%-52s %9.1f ms median, slowest %.1f ms\n", "search: deleting it again, key to repainted list",
              deleting[deleting.size() / 2], deleting.back());

  auto until = [](const std::function<bool()>& done) {
    while (!done()) {
      QCoreApplication::processEvents();
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  double click = 0;
  Report("sort by name: header clicked to the sorted list shown", Milliseconds([&] {
           click = Milliseconds([&] { table->sortByColumn(0, Qt::AscendingOrder); });
           until([&] { return model->Sort().has_value(); });
           table->viewport()->repaint();
         }));
  Report("  of which the window's thread was busy with the click", click);
  // The answer comes from a thread of the window's own; nothing changed, so nothing is read.
  Report("asking for changes: the window's thread busy", Milliseconds([&] { book->ReloadIfChanged(); }));
  QTest::qWait(2000);
  std::printf("  (nothing was read again: %s; the list's first entry is still %d)\n", book->Loading() ? "no" : "yes",
              static_cast<int>(model->IdAt(0)));

  Report("jump to the middle of the list, repainted", Milliseconds([&] {
           table->scrollTo(model->index(model->rowCount() / 2, 0));
           table->viewport()->repaint();
         }));
  Report("read the whole book again (another desk changed it)", Milliseconds([&] {
           book->Reload();
           while (book->Loading()) {
             QCoreApplication::processEvents();
             if (book->Loading()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
           }
         }));
  std::printf("peak memory before exporting: %ld kB\n", PeakKilobytes());

  // The export as the operator starts it, into code page 932, a piece at a time beside the window.
  auto* csv = book->findChild<BookCsvActions*>("book.csv");
  const std::filesystem::path exported = scratch.path() / "exported.csv";
  QString said;
  csv->choose_export_file = [&exported] {
    return std::pair{QString::fromStdString(exported.string()), CsvEncoding::Cp932};
  };
  csv->inform = [&said](const QString& message) { said = message; };
  Report("export of the whole book to code page 932",
         Milliseconds([&] { QMetaObject::invokeMethod(book->findChild<QPushButton*>("book.export"), "click"); }));
  std::printf("  %s (%.1f MB)\n", said.toStdString().c_str(), std::filesystem::file_size(exported) / 1048576.0);
  std::printf("peak memory of the process: %ld kB\n", PeakKilobytes());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s fill|window sqlite FOLDER | postgresql URL [ENTRIES]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1], engine = argv[2], where = argv[3];
  if (mode == "fill") {
    QCoreApplication application(argc, argv);
    return Fill(engine, where, argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1000000);
  }
  return Window(argc, argv, engine, where);
}
