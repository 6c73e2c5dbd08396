// The book window's インポート and エクスポート, offscreen, on a real okurisaki.sqlite and
// real CSV files: the preview shown before anything is written, skip or update for
// destinations already kept, and each bad file ending in a sentence with the book unchanged
// and the main window still working.
#include <gtest/gtest.h>
#include <iconv.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <fstream>
#include <functional>

#include "base/cp932.h"
#include "book/csv_writer.h"
#include "book_sql/sqlite_book.h"
#include "printing_cups/font_substitutions.h"
#include "support/book_generator.h"
#include "support/book_shelf_of.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"
#include "ui/book_button.h"
#include "ui/book_csv_actions.h"
#include "ui/book_csv_import_dialog.h"
#include "ui/book_window.h"
#include "ui/waybill_widgets.h"
#include "ui/waybill_window.h"

namespace hakobune {
namespace {

using testing::Utf8;
using testing::WriteBytes;

constexpr char16_t kHeader[] = u"氏名,郵便番号,電話番号,住所1,住所2,メモ\r\n";

// The same text in EUC-JP, an encoding the book does not read, through the system's iconv.
std::string EucJp(const std::string& utf8) {
  iconv_t converter = iconv_open("EUC-JP", "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* to = out.data();
  std::size_t in_left = utf8.size(), out_left = out.size();
  EXPECT_NE(iconv(converter, &in, &in_left, &to, &out_left), static_cast<std::size_t>(-1));
  iconv_close(converter);
  out.resize(out.size() - out_left);
  return out;
}

class BookCsvWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    ConnectBookButton(window, ShelfOf(window));
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    BookEntry kept;
    kept.name = u"山田　花子";
    kept.telephone = u"03-3211-4567";
    kept.postal_code = u"100-0005";
    kept.address = u"東京都千代田区";
    kept.note = u"前から";
    SqliteBook(folder.path() / kBookFileName).Add(kept);

    QTest::mouseClick(window.findChild<QPushButton*>("book_button"), Qt::LeftButton);
    book = window.findChild<BookWindow*>("book_window");
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !book->Loading(); }));
    book->tell = [this](const QString& message) { told << message; };
    csv = book->findChild<BookCsvActions*>("book.csv");
    ASSERT_NE(csv, nullptr);
    csv->choose_import_file = [this] { return QString::fromStdString(file.string()); };
    csv->choose_export_file = [this] { return std::pair{QString::fromStdString(file.string()), export_encoding}; };
    csv->inform = [this](const QString& message) { informed << message; };
    csv->review = [this](BookCsvImportDialog& dialog) {
      reviewed = true;
      return review(dialog);
    };
    table = book->findChild<QTableView*>("book.table");
  }

  std::vector<BookEntry> Entries() { return SqliteBook(folder.path() / kBookFileName).All(); }

  // Clicks import and, once the progress dialog shows and `ready` says so, its 取り消し;
  // whether it was clicked.
  bool ImportCancelledWhen(const std::function<bool(const QProgressDialog&)>& ready) {
    bool cancelled = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* progress = book->findChild<QProgressDialog*>("csv.progress");
      if (!progress || !progress->isVisible() || !ready(*progress)) return;
      look.stop();
      for (auto* button : progress->findChildren<QPushButton*>()) {
        if (button->text() != QStringLiteral("取り消し")) continue;
        QTest::mouseClick(button, Qt::LeftButton);
        cancelled = true;
      }
    });
    look.start();
    QTest::mouseClick(book->findChild<QPushButton*>("book.import"), Qt::LeftButton);
    return cancelled;
  }

  testing::TempFolder folder;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  BookWindow* book = nullptr;
  BookCsvActions* csv = nullptr;
  QTableView* table = nullptr;
  std::filesystem::path file = folder.path() / "okurisaki.csv";
  CsvEncoding export_encoding = CsvEncoding::Cp932;
  std::function<bool(BookCsvImportDialog&)> review = [](BookCsvImportDialog&) { return false; };
  bool reviewed = false;
  QStringList told, informed;
};

TEST_F(BookCsvWindowTest, ImportShowsTheMappingAndTheRowsThenUpdatesOrAddsWhenAsked) {
  WriteBytes(file, EncodeCp932(u"氏名,郵便番号,電話番号,住所1,住所2,メモ,FAX\r\n"
                               u"山田　花子,100-0005,03-3211-4567,東京都千代田区,丸の内,CSV から,\r\n"
                               u"鈴木　一郎,５３０－０００１,06-6345-1234,大阪府大阪市北区,梅田,@午後着,-06-1\r\n")
                       .bytes);
  review = [](BookCsvImportDialog& dialog) {
    auto* mapping = dialog.findChild<QTableWidget*>("csv.mapping");
    EXPECT_EQ(mapping->rowCount(), 7);
    EXPECT_EQ(mapping->item(3, 1)->text(), QStringLiteral("住所1"));
    EXPECT_EQ(mapping->item(6, 1)->text(), QStringLiteral("（使いません）"));
    auto* preview = dialog.findChild<QTableWidget*>("csv.preview");
    EXPECT_EQ(preview->rowCount(), 2);
    EXPECT_EQ(preview->item(1, 3)->text(), QStringLiteral("530-0001"));  // as the check normalised it
    EXPECT_EQ(dialog.findChild<QTableWidget*>("csv.bad")->rowCount(), 0);
    // The note would be a formula in a spreadsheet; the FAX column is not kept, so not listed.
    auto* formulas = dialog.findChild<QTableWidget*>("csv.formulas");
    EXPECT_TRUE(formulas->isVisibleTo(&dialog));
    EXPECT_EQ(formulas->rowCount(), 1);
    if (formulas->rowCount() == 1) {
      EXPECT_EQ(formulas->item(0, 0)->text(), QStringLiteral("3"));
      EXPECT_EQ(formulas->item(0, 1)->text(), QStringLiteral("メモ"));
      EXPECT_EQ(formulas->item(0, 2)->text(), QStringLiteral("@午後着"));
    }
    const QString summary = dialog.findChild<QLabel*>("csv.summary")->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("数式として扱われる欄が 1 個"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("シフトJIS"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("1 件は、同じ氏名と電話番号"))) << summary.toStdString();
    EXPECT_TRUE(dialog.findChild<QPushButton*>("csv.import")->isEnabled());
    dialog.findChild<QRadioButton*>("csv.update")->setChecked(true);
    return true;
  };
  QTest::mouseClick(book->findChild<QPushButton*>("book.import"), Qt::LeftButton);
  EXPECT_TRUE(reviewed);
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  ASSERT_EQ(informed.size(), 1);
  EXPECT_TRUE(informed[0].contains(QStringLiteral("追加 1 件、上書き 1 件"))) << informed[0].toStdString();
  EXPECT_EQ(table->model()->rowCount(), 2);
  const std::vector<BookEntry> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].note, u"CSV から");
  EXPECT_EQ(entries[1].address, u"大阪府大阪市北区\r\n梅田");
  EXPECT_EQ(entries[1].note, u"@午後着");
}

TEST_F(BookCsvWindowTest, EachBadFileEndsInASentenceWithTheBookUnchangedAndTheWindowsWorking) {
  const std::vector<BookEntry> before = Entries();
  const std::string row = Utf8(u"鈴木,530-0001,06-6345-1234,大阪府,梅田,\r\n");
  const struct {
    const char* what;
    std::string bytes;
    bool previewed;  // shown with the import refused, rather than refused at once
    QString said;
  } cases[] = {
      {"wrong encoding", EucJp(Utf8(kHeader) + row), false, QStringLiteral("文字コード")},
      {"missing columns", Utf8(u"氏名,住所\r\n鈴木,大阪府\r\n"), true,
       QStringLiteral("必要な列がありません: 郵便番号、電話番号")},
      {"unterminated quote", Utf8(kHeader) + "\"" + row, false, QStringLiteral("閉じられないまま")},
      {"2,000-character field",
       Utf8(kHeader) + Utf8(u"鈴木,530-0001,06-6345-1234,大阪府,梅田,") + Utf8(std::u16string(2000, u'長')) + "\r\n",
       true, QStringLiteral("取り込めない行が 1 行")},
      {"NUL bytes", Utf8(kHeader) + row + std::string("\0\0", 2), false, QStringLiteral("3 行目に NUL")},
      {"over 256 MB", {}, false, QStringLiteral("大きすぎます")},
  };
  for (const auto& bad : cases) {
    WriteBytes(file, bad.bytes);
    if (bad.bytes.empty()) std::filesystem::resize_file(file, kMostCsvBytes + 1);
    told.clear();
    reviewed = false;
    QString summary;
    review = [&summary](BookCsvImportDialog& dialog) {
      summary = dialog.findChild<QLabel*>("csv.summary")->text();
      EXPECT_FALSE(dialog.findChild<QPushButton*>("csv.import")->isEnabled());
      return true;  // even an accept writes nothing
    };
    QTest::mouseClick(book->findChild<QPushButton*>("book.import"), Qt::LeftButton);
    EXPECT_EQ(reviewed, bad.previewed) << bad.what;
    const QString message = bad.previewed ? summary : told.value(0);
    EXPECT_TRUE(message.contains(bad.said)) << bad.what << ": " << message.toStdString();
    EXPECT_EQ(Entries(), before) << bad.what;
    EXPECT_EQ(table->model()->rowCount(), 1) << bad.what;
  }
  EXPECT_TRUE(informed.isEmpty());
  // Both windows still work: the kept entry is used by the main window.
  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::mouseClick(book->findChild<QPushButton*>("book.use"), Qt::LeftButton);
  EXPECT_EQ(BoxText(window.findChild<QWidget*>("destination.name")), QStringLiteral("山田　花子"));
}

// The file is read and checked beside the window's thread: while a large file is read the
// window answers, the progress dialog shows, its 取り消し ends the import, and nothing of the
// file reaches the preview or the book.
TEST_F(BookCsvWindowTest, CancellingWhileALargeFileIsReadImportsNothing) {
  WriteBytes(file, WriteBookCsv(testing::GeneratedBook(100000), CsvEncoding::Cp932).bytes);
  const std::vector<BookEntry> before = Entries();
  const bool cancelled = ImportCancelledWhen([](const QProgressDialog&) { return true; });
  EXPECT_TRUE(cancelled) << "no progress dialog with 取り消し was shown";
  EXPECT_FALSE(reviewed);
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_TRUE(informed.isEmpty());
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(table->model()->rowCount(), 1);
}

// After the preview the file is read again and written a piece at a time in one
// transaction: 取り消し while it is written rolls it back, and a file changed since the
// preview is refused; either way the book is as it was.
TEST_F(BookCsvWindowTest, CancellingTheWriteOrChangingTheFileAfterThePreviewWritesNothing) {
  const std::string bytes = WriteBookCsv(testing::GeneratedBook(60000), CsvEncoding::Cp932).bytes;
  WriteBytes(file, bytes);
  const std::vector<BookEntry> before = Entries();
  review = [](BookCsvImportDialog& dialog) { return dialog.findChild<QPushButton*>("csv.import")->isEnabled(); };
  // Into the second pass, the one that writes.
  const bool cancelled =
      ImportCancelledWhen([this](const QProgressDialog& progress) { return reviewed && progress.value() >= 750; });
  EXPECT_TRUE(reviewed);
  EXPECT_TRUE(cancelled) << "no progress dialog with 取り消し while the book was written";
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_TRUE(informed.isEmpty());
  EXPECT_EQ(Entries(), before);

  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a row added", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "x\r\n"; }},
      {"only touched",
       [&] {
         std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
       }},
  };
  for (const auto& changed : changes) {
    WriteBytes(file, bytes);
    told.clear();
    review = [&changed](BookCsvImportDialog&) {
      changed.change();
      return true;
    };
    QTest::mouseClick(book->findChild<QPushButton*>("book.import"), Qt::LeftButton);
    ASSERT_EQ(told.size(), 1) << changed.what;
    EXPECT_TRUE(told[0].contains(QStringLiteral("読み込み中にファイルが変わりました"))) << told[0].toStdString();
    EXPECT_TRUE(informed.isEmpty());
    EXPECT_EQ(Entries(), before) << changed.what;
  }
}

TEST_F(BookCsvWindowTest, ExportWritesTheBookOrRefusesNamingTheEntryAndKeepsTheOldFile) {
  QTest::mouseClick(book->findChild<QPushButton*>("book.export"), Qt::LeftButton);
  ASSERT_EQ(informed.size(), 1) << told.join('\n').toStdString();
  const std::string written = testing::ReadBytes(file);
  EXPECT_TRUE(
      DecodeCp932(written).starts_with(u"氏名,フリガナ,会社名・部署,郵便番号,電話番号,住所1,住所2,住所3,品名,"));
  EXPECT_NE(DecodeCp932(written).find(u"山田　花子,,,100-0005,03-3211-4567,東京都千代田区,,,,,,,前から\r\n"),
            std::u16string::npos);

  BookEntry wave;
  wave.name = u"鈴木";
  wave.telephone = u"06-6345-1234";
  wave.note = u"9時\u301C12時";
  SqliteBook(folder.path() / kBookFileName).Add(wave);
  QTest::mouseClick(book->findChild<QPushButton*>("book.export"), Qt::LeftButton);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("「鈴木」（06-6345-1234）のメモの「\u301C」"))) << told[0].toStdString();
  EXPECT_FALSE(told[0].contains(QStringLiteral("行目"))) << "no line of a file that was never written";
  EXPECT_EQ(testing::ReadBytes(file), written);

  export_encoding = CsvEncoding::Utf8WithBom;
  QTest::mouseClick(book->findChild<QPushButton*>("book.export"), Qt::LeftButton);
  EXPECT_EQ(told.size(), 1);
  EXPECT_NE(testing::ReadBytes(file).find(Utf8(u"9時\u301C12時")), std::string::npos);
}

}  // namespace
}  // namespace hakobune
