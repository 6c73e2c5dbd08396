// okurisaki.sqlite keeps SQLite's own locks while the program works beside it. The locks of
// a POSIX process go with any descriptor of the file that the process closes: a file dialog
// that looked into the book's files would drop them, and another program, believing itself
// the book's last user, would then fold the write-ahead log away under this one, whose
// later writes would never reach the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "book_sql/sqlite_book.h"
#include "printing_cups/font_substitutions.h"
#include "support/book_shelf_of.h"
#include "support/form_fixture.h"
#include "support/private_cupsd.h"
#include "ui/book_csv_actions.h"
#include "ui/book_csv_import_dialog.h"
#include "ui/book_window.h"
#include "ui/waybill_window.h"

namespace hakobune {
namespace {

// The locks this process holds on a file, from /proc/locks.
int LocksHeldOn(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return 0;
  std::ifstream locks("/proc/locks");
  int held = 0;
  for (std::string line; std::getline(locks, line);) {
    // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"
    std::istringstream fields(line);
    std::string number, kind, mode, access, device_inode;
    long pid = 0;
    fields >> number >> kind >> mode >> access >> pid >> device_inode;
    if (kind != "POSIX" || pid != ::getpid()) continue;
    const std::string inode = device_inode.substr(device_inode.rfind(':') + 1);
    held += inode == std::to_string(info.st_ino) ? 1 : 0;
  }
  return held;
}

// The entries in the file, as a program outside this process reads them.
int EntriesInTheFile(const std::filesystem::path& file) {
  const testing::ProgramResult counted = testing::RunProgram(
      {"/usr/bin/python3", "-c",
       "import sqlite3, sys\nprint(sqlite3.connect(sys.argv[1]).execute('SELECT count(*) FROM entries').fetchone()[0])",
       file.string()});
  return counted.exit_code == 0 ? std::stoi(counted.output) : -1;
}

TEST(BookFileLocks, AnImportThroughTheFileDialogKeepsSqlitesLocksAndEveryLaterWriteReachesTheFile) {
  InstallFontSubstitutions();
  testing::TempFolder folder;
  testing::WorkingFolder working(folder.path());  // where the program runs, and where the dialog opens
  const std::filesystem::path file = folder.path() / kBookFileName;
  const std::filesystem::path shared_memory = folder.path() / "okurisaki.sqlite-shm";
  {
    std::ofstream csv(folder.path() / "import.csv", std::ios::binary);
    csv << "氏名,郵便番号,電話番号,住所1\r\n青木　花子,100-0005,03-3211-4561,東京都千代田区丸の内\r\n";
  }
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  window.Load();
  window.show();
  BookWindow* book = OpenBookWindow(window, ShelfOf(window));
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([book] { return !book->Loading(); }));
  book->show();
  QStringList told;
  book->tell = [&told](const QString& message) { told << message; };
  auto* csv = book->findChild<BookCsvActions*>("book.csv");
  ASSERT_NE(csv, nullptr);
  csv->review = [](BookCsvImportDialog&) { return true; };
  csv->inform = [](const QString&) {};
  ASSERT_GT(LocksHeldOn(shared_memory), 0) << "SQLite holds its lock on the shared memory once the book is open";

  // The operator picks the CSV in the program's own folder, beside the book's files, through
  // the real dialog, which lists the folder and gathers what it shows of each file.
  int locks_while_listed = -1;
  QTimer pick;
  QObject::connect(&pick, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    pick.stop();
    QTest::qWait(1500);  // the dialog's gathering thread looks at every file meanwhile
    locks_while_listed = LocksHeldOn(shared_memory);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("import.csv"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  pick.start(50);
  QTest::mouseClick(book->findChild<QPushButton*>("book.import"), Qt::LeftButton);
  ASSERT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
  EXPECT_GT(locks_while_listed, 0) << "the dialog left SQLite's locks alone";
  EXPECT_GT(LocksHeldOn(shared_memory), 0) << "after the import";
  ASSERT_EQ(EntriesInTheFile(file), 1);

  // Another program writes and closes; the window's next write is in the file.
  QProcess other;
  other.start(QStringLiteral(HAKOBUNE_BOOK_TOOL), {QString::fromStdString(file.string()), "add", "1", "佐藤"});
  ASSERT_TRUE(other.waitForFinished(30000));
  ASSERT_EQ(other.exitCode(), 0);
  EXPECT_GT(LocksHeldOn(shared_memory), 0) << "after another program wrote and closed the book";
  book->edit_entry = [](BookEntry& entry) {
    entry.postal_code = u"530-0001";
    entry.telephone = u"06-6345-1234";
    entry.address = u"大阪府大阪市北区梅田";
    entry.name = u"金子　一郎";
    return true;
  };
  QTest::mouseClick(book->findChild<QPushButton*>("book.new"), Qt::LeftButton);
  ASSERT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
  EXPECT_EQ(EntriesInTheFile(file), 3) << "the window's write reached the file";
  EXPECT_GT(LocksHeldOn(shared_memory), 0) << "after the window wrote";
}

TEST(BookFileLocks, TheBooksOwnFilesAreRefusedAsCsvFilesWithoutBeingOpened) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / kBookFileName;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  window.Load();
  BookWindow* book = OpenBookWindow(window, ShelfOf(window));
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([book] { return !book->Loading(); }));
  QStringList told;
  book->tell = [&told](const QString& message) { told << message; };
  auto* csv = book->findChild<BookCsvActions*>("book.csv");
  const std::filesystem::path link = folder.path() / "book-link.csv";
  std::filesystem::create_symlink(file, link);
  // Looked at, not read: reading it here would drop the locks this test looks for.
  const auto size = std::filesystem::file_size(file);
  const auto written = std::filesystem::last_write_time(file);

  struct Chosen {
    std::filesystem::path path;
    bool export_;
  };
  for (const Chosen& chosen :
       {Chosen{file, false}, Chosen{folder.path() / "okurisaki.sqlite-shm", false}, Chosen{link, false},
        Chosen{file, true}, Chosen{folder.path() / "okurisaki.sqlite-wal", true},
        Chosen{folder.path() / "okurisaki.sqlite-journal", true}}) {
    SCOPED_TRACE(chosen.path.string() + (chosen.export_ ? " export" : " import"));
    told.clear();
    const QString name = QString::fromStdString(chosen.path.string());
    csv->choose_import_file = [name] { return name; };
    csv->choose_export_file = [name] { return std::pair{name, CsvEncoding::Utf8WithBom}; };
    if (chosen.export_)
      csv->Export();
    else
      csv->Import();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("はお届け先帳のファイルです。CSV ファイルを選んでください。")))
        << told[0].toStdString();
    EXPECT_GT(LocksHeldOn(folder.path() / "okurisaki.sqlite-shm"), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
  EXPECT_GT(LocksHeldOn(file), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "okurisaki.sqlite-journal"));
}

}  // namespace
}  // namespace hakobune
