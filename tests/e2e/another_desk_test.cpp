// Two desks on one book, each a process of its own, on one okurisaki.sqlite and on the
// private PostgreSQL server: desk B moves and removes entries while desk A's book window
// still lists them as they were. Whatever A prints or uses is what the book holds at that
// moment, read back from the PDF that went through the private CUPS daemon's pdftopdf.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTableView>
#include <QtTest/QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "printing_cups/font_substitutions.h"
#include "support/book_shelf_of.h"
#include "support/form_fixture.h"
#include "support/printed_job.h"
#include "support/private_postgres.h"
#include "support/real_form.h"
#include "support/unicode_text.h"
#include "support/window_driver.h"
#include "ui/book_table_model.h"
#include "ui/book_window.h"
#include "ui/qt_text.h"
#include "ui/waybill_window.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;

const testing::TestPaper kA4{"A4", 595.28, 841.89, 14.17, 14.17, 581.11, 827.72};

BookEntry Entry(const std::u16string& name, const std::u16string& telephone) {
  BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = telephone;
  entry.address = u"東京都千代田区丸の内\r\n一丁目９番２号";
  entry.name = name;
  entry.item_name = u"書類";
  return entry;
}

class AnotherDeskTest : public ::testing::TestWithParam<BookEngine> {
 protected:
  static void SetUpTestSuite() { PrivateCupsd::Get(); }

  void SetUp() override {
    if (GetParam() == BookEngine::kPostgresql) {
      std::string why_not;
      testing::PrivatePostgres* server = testing::PrivatePostgres::Shared(why_not);
      if (!server) GTEST_SKIP() << why_not;
      server_ = server->NewBook();
      place_ = QString::fromStdString(testing::PrivatePostgres::Url(*server_));
    } else {
      place_ = QString::fromStdString((folder_.path() / kBookFileName).string());
    }
    InstallFontSubstitutions();
    cupsd_.AddFilteringQueue(queue_, {kA4});
    std::filesystem::remove(cupsd_.CaptureFile(queue_));
    window_.report_failure = [this](const QString& message) { reports_ << message; };
    window_.Load();
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    ASSERT_NO_FATAL_FAILURE(ui_.ClickEntry("printer_list", QString::fromStdString(cupsd_.QueueName(queue_))));
    ui_.Type("sender.postal_code", QStringLiteral("5300001"));
    ui_.Type("sender.telephone", QStringLiteral("06-6345-1234"));
    ui_.Type("sender.address", QStringLiteral("大阪府大阪市北区梅田"));
    ui_.Type("sender.name", QStringLiteral("金子　一郎"));
    ui_.Click("check_sender_button");
  }

  std::unique_ptr<SqlBook> OpenOwnConnection() {
    if (server_) return std::make_unique<ServerBook>(*server_);
    return std::make_unique<SqliteBook>(folder_.path() / kBookFileName);
  }

  BookWindow* OpenBookWindow() {
    BookWindow* book = hakobune::OpenBookWindow(window_, ShelfOf(window_, server_));
    if (!book) return nullptr;
    EXPECT_TRUE(QTest::qWaitFor([book] { return !book->Loading(); }));
    book->tell = [this](const QString& message) { told_ << message; };
    book->show_batch_summary = [this](const QString& text) { summaries_ << text; };
    book->show();
    return book;
  }

  // Desk B: the book's code in a process of its own.
  void DeskB(const QStringList& arguments) {
    QProcess desk;
    desk.start(QStringLiteral(HAKOBUNE_BOOK_TOOL), QStringList{place_} + arguments);
    ASSERT_TRUE(desk.waitForFinished(60000));
    ASSERT_EQ(desk.exitCode(), 0) << desk.readAllStandardOutput().toStdString();
  }

  static void SelectRowsOf(BookWindow& book, std::initializer_list<std::int64_t> ids) {
    auto* table = book.findChild<QTableView*>("book.table");
    auto* model = static_cast<BookTableModel*>(table->model());
    table->clearSelection();
    for (int row = 0; row < model->rowCount(); ++row)
      for (std::int64_t id : ids)
        if (model->EntryAt(row).id == id) {
          table->selectionModel()->select(model->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
          table->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::NoUpdate);
        }
  }

  static BookEntry Listed(BookWindow& book, std::int64_t id) {
    auto* model = static_cast<BookTableModel*>(book.findChild<QTableView*>("book.table")->model());
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->EntryAt(row).id == id) return model->EntryAt(row);
    return {};
  }

  testing::TempFolder folder_;
  PrivateCupsd& cupsd_ = PrivateCupsd::Get();
  const std::string queue_ = "desks";
  testing::RealForm real_{folder_.path()};
  WaybillWindow window_{real_.form};
  testing::WindowDriver ui_{window_};
  std::optional<ServerAddress> server_;
  QString place_;
  QStringList reports_, told_, summaries_;
};

TEST_P(AnotherDeskTest, ABatchPrintsWhatTheBookHoldsNowAndSkipsWhatWasRemoved) {
  BookEntry aoki, matsumoto;
  {
    std::unique_ptr<SqlBook> book = OpenOwnConnection();
    aoki = book->Add(Entry(u"青木　花子", u"03-3211-4561"));
    matsumoto = book->Add(Entry(u"松本　三郎", u"03-3211-4563"));
  }
  BookWindow* book = OpenBookWindow();
  ASSERT_NE(book, nullptr);
  ASSERT_NO_FATAL_FAILURE(DeskB({"move", QString::number(aoki.id), "530-0001", "大阪府大阪市北区梅田\r\n二丁目"}));
  ASSERT_NO_FATAL_FAILURE(DeskB({"remove", QString::number(matsumoto.id)}));
  ASSERT_EQ(Listed(*book, aoki.id).address, aoki.address) << "the window still lists what it read";

  SelectRowsOf(*book, {aoki.id, matsumoto.id});
  QTest::mouseClick(book->findChild<QPushButton*>("book.batch_print"), Qt::LeftButton);

  ASSERT_EQ(summaries_.size(), 1);
  const QString& summary = summaries_[0];
  EXPECT_TRUE(
      summary.startsWith(QStringLiteral("1枚印刷しました。1件は内容が変わっていたので新しい内容で印刷しました。1件は削"
                                        "除されていたため印刷していません。")))
      << summary.toStdString();
  EXPECT_TRUE(summary.contains(QStringLiteral("削除されていたため印刷していないお届け先:\n　松本　三郎")))
      << summary.toStdString();
  ASSERT_TRUE(cupsd_.WaitForCapture(queue_, std::chrono::seconds(20)));
  const std::vector<BookEntry> now = OpenOwnConnection()->Current(std::vector<std::int64_t>{aoki.id});
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].address, u"大阪府大阪市北区梅田\r\n二丁目");
  EXPECT_EQ(now[0].last_printed.size(), 19u) << "the printed version is dated";
  // The one waybill is 青木's as the book holds it now, every character in place.
  testing::CompareWithTheEntryAlone(real_.form, now[0], cupsd_.CaptureFile(queue_), testing::GeometryOf(kA4),
                                    "IPAGothic", folder_.path());
  EXPECT_TRUE(reports_.isEmpty()) << reports_.join(u'\n').toStdString();
}

TEST_P(AnotherDeskTest, UsingAnEntryTakesItAsTheBookHoldsItNowAndComingBackShowsOtherDesksChanges) {
  BookEntry mori, kimura;
  {
    std::unique_ptr<SqlBook> book = OpenOwnConnection();
    mori = book->Add(Entry(u"森　四郎", u"092-711-4564"));
    kimura = book->Add(Entry(u"木村　次郎", u"03-3211-4562"));
  }
  BookWindow* book = OpenBookWindow();
  ASSERT_NE(book, nullptr);
  auto* status = book->findChild<QLabel*>("book.status");
  ASSERT_NO_FATAL_FAILURE(DeskB({"move", QString::number(mori.id), "810-0001", "福岡県福岡市中央区\r\n天神"}));

  SelectRowsOf(*book, {mori.id});
  QTest::mouseClick(book->findChild<QPushButton*>("book.use"), Qt::LeftButton);
  EXPECT_EQ(ui_.Text("destination.postal_code"), QStringLiteral("810-0001"));
  EXPECT_EQ(ui_.Text("destination.address"), QStringLiteral("福岡県福岡市中央区\n天神"));
  EXPECT_EQ(ui_.Find<QLabel>("preview.destination_address[1]")->text(), QStringLiteral("天神"));
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), QStringLiteral("内容が変わっていたので新しい内容を使いました。"));
  EXPECT_EQ(Listed(*book, mori.id).address, u"福岡県福岡市中央区\r\n天神") << "the list is read again";

  ui_.Type("destination.name", QStringLiteral("伊達　正"));
  ASSERT_NO_FATAL_FAILURE(DeskB({"remove", QString::number(kimura.id)}));
  SelectRowsOf(*book, {kimura.id});
  QTest::mouseClick(book->findChild<QPushButton*>("book.use"), Qt::LeftButton);
  ASSERT_EQ(told_.size(), 1);
  EXPECT_EQ(told_[0], QStringLiteral("この宛先はほかのプログラムで削除されています。"));
  EXPECT_EQ(ui_.Text("destination.name"), QStringLiteral("伊達　正")) << "the main window is untouched";
  EXPECT_EQ(Listed(*book, kimura.id).id, 0) << "the removed entry has left the list";

  // Back at the book after work at the main window: another desk's new entry is listed.
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  ASSERT_NO_FATAL_FAILURE(DeskB({"add", "1", "佐藤"}));
  book->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(book));
  EXPECT_TRUE(
      QTest::qWaitFor([book] { return book->findChild<QTableView*>("book.table")->model()->rowCount() == 2; }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Engines, AnotherDeskTest, ::testing::Values(BookEngine::kSqlite, BookEngine::kPostgresql),
                         [](const ::testing::TestParamInfo<BookEngine>& info) {
                           return info.param == BookEngine::kSqlite ? "Sqlite" : "Postgresql";
                         });

}  // namespace
}  // namespace hakobune
