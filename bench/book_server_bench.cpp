// The book's speed on either engine, with 100,000 entries: one import of them all, reading
// them all (what the window does when another desk has changed the book), a search
// keystroke as the window runs it, and asking the book whether it changed, as the window
// does once typing pauses.
//   book_server_bench sqlite FOLDER
//   book_server_bench postgresql URL      (an empty database; the password as at a desk)
// Prints each figure in milliseconds; the search figure is the median of 40 keystrokes.
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "ui/book_table_model.h"
#include "ui/qt_text.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// This process's processor time: on a machine shared with other builds, the wall-clock
// figures carry waits for a processor. The server's own time is in the wall clock only.
double ProcessorMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::vector<hakobune::BookEntry> Entries(int count) {
  const char16_t* const kFamily[] = {u"山田", u"鈴木", u"佐藤", u"田中", u"高橋", u"伊藤", u"渡辺", u"中村"};
  std::vector<hakobune::BookEntry> entries;
  for (int i = 0; i < count; ++i) {
    hakobune::BookEntry entry;
    const std::u16string number = hakobune::FromQString(QString::number(i));
    entry.postal_code = u"100-0005";
    entry.telephone = u"03-" + hakobune::FromQString(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
    entry.address = u"東京都千代田区丸の内" + number + u"番地\r\nハコブネビル";
    entry.name = std::u16string(kFamily[i % 8]) + u"　" + number;
    entry.company = u"カブシキガイシャ" + number;
    entry.item_name = u"書類";
    entry.note = u"月曜着";
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s sqlite FOLDER | postgresql URL\n", argv[0]);
    return 2;
  }
  const std::string engine = argv[1];
  std::unique_ptr<hakobune::SqlBook> book;
  try {
    if (engine == "sqlite") {
      book = std::make_unique<hakobune::SqliteBook>(std::filesystem::path(argv[2]) / hakobune::kBookFileName);
    } else {
      const hakobune::ParsedAddress parsed = hakobune::ParseServerAddress(argv[2]);
      if (!parsed.address) return 2;
      book = std::make_unique<hakobune::ServerBook>(*parsed.address);
    }
    const std::vector<hakobune::BookEntry> entries = Entries(100000);
    Clock::time_point start = Clock::now();
    double processor = ProcessorMilliseconds();
    const hakobune::ImportCounts counts = book->Import(entries, hakobune::DuplicateChoice::Skip);
    std::printf("%s import of %zu rows: %.0f ms (processor %.0f ms)\n", engine.c_str(), counts.added,
                MillisecondsSince(start), ProcessorMilliseconds() - processor);

    start = Clock::now();
    hakobune::BookTableModel model;
    model.SetEntries(book->All());
    std::printf("%s reading all %d entries: %.0f ms\n", engine.c_str(), model.rowCount(), MillisecondsSince(start));

    const std::string mark = book->ChangeMark();
    const QString typed = QStringLiteral("ﾔﾏﾀﾞ　12");
    std::vector<double> keystrokes, marks, processor_times;
    for (int round = 0; round < 40 / typed.size() + 1; ++round) {
      for (int length = 1; length <= typed.size(); ++length) {
        start = Clock::now();
        processor = ProcessorMilliseconds();
        model.SetQuery(typed.left(length));
        keystrokes.push_back(MillisecondsSince(start));
        processor_times.push_back(ProcessorMilliseconds() - processor);
        // Once typing pauses, the window asks the book whether it changed.
        start = Clock::now();
        if (book->ChangeMark() != mark) return 1;  // nothing changes the book here
        marks.push_back(MillisecondsSince(start));
      }
    }
    for (auto* figures : {&keystrokes, &marks, &processor_times}) std::sort(figures->begin(), figures->end());
    std::printf(
        "%s search keystroke: median %.1f ms (processor %.1f ms), slowest %.1f ms; asking the book for changes "
        "once typing pauses: median %.1f ms\n",
        engine.c_str(), keystrokes[keystrokes.size() / 2], processor_times[processor_times.size() / 2],
        keystrokes.back(), marks[marks.size() / 2]);
  } catch (const hakobune::BookFailure& failure) {
    std::fprintf(stderr, "%s\n", hakobune::ToQString(failure.message()).toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
