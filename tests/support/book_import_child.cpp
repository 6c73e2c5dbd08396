// A program that imports a CSV file into a book as the window does, for the test that
// kills it half way: book_import_child BOOK CSV. It says "importing" on its output just
// before the book's transaction begins, and "imported" when it has been committed.
#include <QCoreApplication>
#include <cstdio>

#include "book/csv_import.h"
#include "book_sql/sqlite_book.h"
#include "support/recording_printer.h"
#include "waybill/waybill_form.h"

int main(int argc, char** argv) {
  using namespace hakobune;
  QCoreApplication application(argc, argv);
  if (argc != 3) return 2;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, std::filesystem::path(argv[1]).parent_path() / "kankyo.txt");
  form.Load();
  const ImportPlan plan = PlanImport(ReadCsvFile(argv[2]), form);
  if (!plan.ready()) return 3;
  SqliteBook book(argv[1]);
  std::puts("importing");
  std::fflush(stdout);
  book.Import(plan.entries, DuplicateChoice::Update);
  std::puts("imported");
  return 0;
}
