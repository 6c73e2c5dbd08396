// Measures an import of a large CSV file as the window makes it: the file read and checked
// with the book asked, a piece at a time, how many of its destinations it holds; then read
// again and written a piece at a time in one transaction. Run under /usr/bin/time -v for the
// peak memory; the file is made by a run of its own, so that making it is not measured.
//   build/book_import_bench write CSV ROWS [NOTE_CHARACTERS]
//   build/book_import_bench import|check CSV sqlite FOLDER | postgresql URL
// check: only the preview's reading, checking and counting.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "book/file_import.h"
#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "support/book_generator.h"
#include "support/form_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
  Clock::time_point wall = Clock::now();
  std::clock_t processor = std::clock();
  void Report(const char* what) const {
    std::printf("%-40s %8.2f s (processor %8.2f s)\n", what, std::chrono::duration<double>(Clock::now() - wall).count(),
                static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC);
  }
};

int Write(const std::filesystem::path& csv, std::size_t rows, std::size_t note_characters) {
  std::vector<hakobune::BookEntry> entries = hakobune::testing::GeneratedBook(rows);
  if (note_characters > 0)
    for (hakobune::BookEntry& entry : entries) entry.note = std::u16string(note_characters, u'長');
  const hakobune::CsvWriting writing = hakobune::WriteBookCsv(entries, hakobune::CsvEncoding::Cp932);
  if (!writing.ok()) return 1;
  hakobune::testing::WriteBytes(csv, writing.bytes);
  std::printf("%zu rows, %.1f MB in code page 932\n", rows, writing.bytes.size() / 1048576.0);
  return 0;
}

int Import(const std::filesystem::path& csv, const std::string& engine, const std::string& where, bool only_check) {
  using namespace hakobune;
  std::unique_ptr<SqlBook> book;
  if (engine == "sqlite") {
    book = std::make_unique<SqliteBook>(std::filesystem::path(where) / kBookFileName);
  } else {
    const ParsedAddress parsed = ParseServerAddress(where);
    if (!parsed.address) return 2;
    book = std::make_unique<ServerBook>(*parsed.address);
  }
  hakobune::testing::TempFolder folder;
  hakobune::testing::RecordingPrinter printer;
  hakobune::testing::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, folder.path() / "kankyo.txt");
  form.Load();

  const Watch all;
  const CheckedFile checked = CheckFileForBook(csv, form, *book);
  const ImportPlan& plan = checked.plan;
  const std::size_t duplicates = checked.duplicates;
  all.Report("read and check, count those in the book");
  if (only_check) {
    std::printf("%zu rows, %zu already in the book\n", plan.rows, duplicates);
    return 0;
  }
  if (!plan.ready()) {
    std::fprintf(stderr, "the file did not pass: %zu bad rows\n", plan.bad_rows);
    return 1;
  }
  const Watch write;
  const ImportCounts counts = ImportCheckedFile(csv, plan, form, *book, DuplicateChoice::Skip);
  write.Report("read again and write, one transaction");
  all.Report("in all");
  std::printf("%zu rows, %zu already in the book; added %zu, skipped %zu\n", plan.rows, duplicates, counts.added,
              counts.skipped);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "write" && (argc == 4 || argc == 5))
      return Write(argv[2], std::stoul(argv[3]), argc == 5 ? std::stoul(argv[4]) : 0);
    if ((command == "import" || command == "check") && argc == 5)
      return Import(argv[2], argv[3], argv[4], command == "check");
  } catch (const hakobune::Failure& failure) {
    std::fprintf(stderr, "failed: %s\n", failure.what());
    return 1;
  }
  std::fprintf(
      stderr,
      "usage: %s write CSV ROWS [NOTE_CHARACTERS] | import|check CSV sqlite FOLDER | import|check CSV postgresql URL\n",
      argv[0]);
  return 2;
}
