// The destination book over the main window, offscreen, on a real okurisaki.sqlite: the
// button in free space, the search and sort, using and saving destinations, deleting only
// when the operator agrees, and a damaged book told without harm to the main window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

#include "platform/book_button.h"
#include "platform/book_window.h"
#include "platform/font_substitutions.h"
#include "platform/qt_text.h"
#include "platform/server_book.h"
#include "platform/sqlite_book.h"
#include "platform/waybill_widgets.h"
#include "platform/waybill_window.h"
#include "support/form_fixture.h"
#include "support/private_postgres.h"

namespace hakobune {
namespace {

BookEntry Entry(const std::u16string& name, const std::u16string& company, const std::u16string& telephone) {
  BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = telephone;
  entry.address = u"東京都千代田区丸の内\r\n一丁目";
  entry.name = name;
  entry.company = company;
  entry.item_name = u"書類";
  entry.time_band = 1;
  return entry;
}

class BookWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}};
    ConnectBookButton(window);
    window.Load();
    window.report_failure = [this](const QString& message) { reports << message; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  BookWindow* OpenBook(const std::optional<ServerAddress>& server = {}) {
    BookWindow* book = nullptr;
    if (server) {
      book = OpenBookWindow(window, server);
    } else {
      QTest::mouseClick(window.findChild<QPushButton*>("book_button"), Qt::LeftButton);
      book = window.findChild<BookWindow*>("book_window");
    }
    if (book) {
      book->tell = [this](const QString& message) { told << message; };
      book->confirm = [this](const QString&) { return agree; };
    }
    return book;
  }

  QString BoxText(const char* name) { return hakobune::BoxText(window.findChild<QWidget*>(name)); }

  testing::TempFolder folder;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  QStringList reports, told;
  bool agree = false;
};

TEST_F(BookWindowTest, TheButtonSitsInFreeSpaceAndTheWindowKeepsItsSize) {
  EXPECT_EQ(window.size(), QSize(1358, 654));
  auto* button = window.findChild<QPushButton*>("book_button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->accessibleName(), QStringLiteral("お届け先帳"));
  EXPECT_TRUE(button->toolTip().contains(QStringLiteral("Ctrl+B"))) << button->toolTip().toStdString();
  EXPECT_TRUE(window.rect().contains(button->geometry()));
  for (QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other != button && other->isVisible()) {
      EXPECT_FALSE(other->geometry().intersects(button->geometry())) << other->objectName().toStdString();
    }
  }
  // The book is opened on demand only.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kBookFileName));
  EXPECT_EQ(button->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
  QTest::mouseClick(button, Qt::LeftButton);
  auto* book = window.findChild<BookWindow*>("book_window");
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / kBookFileName));
  EXPECT_EQ(book->windowTitle(),
            QStringLiteral("お届け先帳 — ") + QString::fromStdString((folder.path() / kBookFileName).string()));
}

TEST_F(BookWindowTest, SearchFoldsKanaAndWidthAndUsingAnEntryFillsTheMainWindow) {
  {
    SqliteBook book(folder.path() / kBookFileName);
    book.Add(Entry(u"山田　花子", u"ヤマダ商店", u"03-3211-4567"));
    book.Add(Entry(u"鈴木　一郎", u"スズキ工業", u"06-6345-1234"));
    book.Add(Entry(u"佐藤　次郎", u"さとう総務部", u"045-123-4567"));
  }
  BookWindow* book = OpenBook();
  ASSERT_NE(book, nullptr);
  auto* table = book->findChild<QTableView*>("book.table");
  auto* search = book->findChild<QLineEdit*>("book.search");
  EXPECT_EQ(table->model()->rowCount(), 3);

  for (QChar typed : QStringLiteral("ﾔﾏﾀﾞ")) search->insert(typed);  // one keystroke at a time
  EXPECT_EQ(table->model()->rowCount(), 1);
  search->setText(QStringLiteral("サトウ"));
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("佐藤　次郎"));
  search->clear();

  table->sortByColumn(3, Qt::AscendingOrder);  // telephone
  EXPECT_EQ(table->model()->index(0, 3).data().toString(), QStringLiteral("03-3211-4567"));
  table->sortByColumn(3, Qt::DescendingOrder);
  EXPECT_EQ(table->model()->index(0, 3).data().toString(), QStringLiteral("06-6345-1234"));

  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(BoxText("destination.name"), QStringLiteral("鈴木　一郎"));
  EXPECT_EQ(BoxText("destination.telephone"), QStringLiteral("06-6345-1234"));
  EXPECT_EQ(window.findChild<QLabel*>("preview.destination_name")->text(), QStringLiteral("鈴木　一郎"));
  EXPECT_EQ(window.findChild<QLabel*>("preview.time_band_marks[1]")->text(), QStringLiteral("○"));
}

TEST_F(BookWindowTest, SavingTheTypedDestinationKeepsItNormalisedOrSaysWhyNot) {
  BookWindow* book = OpenBook();
  ASSERT_NE(book, nullptr);
  auto* table = book->findChild<QTableView*>("book.table");
  auto* save = book->findChild<QPushButton*>("book.save_current");

  hakobune::SetBoxText(window.findChild<QWidget*>("destination.postal_code"), QStringLiteral("１２３４－５６７"));
  hakobune::SetBoxText(window.findChild<QWidget*>("destination.name"), QStringLiteral("田中"));
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("郵便番号"))) << told[0].toStdString();
  EXPECT_EQ(table->model()->rowCount(), 0);

  hakobune::SetBoxText(window.findChild<QWidget*>("destination.postal_code"), QStringLiteral("１２３－４５６７"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(told.size(), 1);
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("123-4567"));

  // Deleting asks first; a no keeps the entry.
  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::mouseClick(book->findChild<QPushButton*>("book.remove"), Qt::LeftButton);
  EXPECT_EQ(table->model()->rowCount(), 1);
  agree = true;
  QTest::mouseClick(book->findChild<QPushButton*>("book.remove"), Qt::LeftButton);
  EXPECT_EQ(table->model()->rowCount(), 0);
  EXPECT_TRUE(SqliteBook(folder.path() / kBookFileName).All().empty());
}

TEST_F(BookWindowTest, ADamagedBookIsToldAndTheMainWindowGoesOn) {
  testing::WriteBytes(folder.path() / kBookFileName, std::string(8192, '\x5A'));
  EXPECT_EQ(OpenBook(), nullptr);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(QStringLiteral("壊れています")));
  EXPECT_EQ(testing::ReadBytes(folder.path() / kBookFileName), std::string(8192, '\x5A'));
  hakobune::SetBoxText(window.findChild<QWidget*>("destination.postal_code"), QStringLiteral("1234567"));
  QTest::mouseClick(window.findChild<QPushButton*>("check_destination_button"), Qt::LeftButton);
  EXPECT_EQ(window.findChild<QLabel*>("preview.destination_postal_code[6]")->text(), QStringLiteral("7"));
}

// Desks sharing a server book: the title names the server, an edit another desk made first
// is told and the entry shown as it is now, a search sees other desks' changes, and the
// desk's own book is copied in.
TEST_F(BookWindowTest, OnAServerBookAnotherDesksChangeIsToldAndShownAndTheDesksOwnBookCopiedIn) {
  std::string why_not;
  testing::PrivatePostgres* server = testing::PrivatePostgres::Shared(why_not);
  if (!server) GTEST_SKIP() << why_not;
  const ServerAddress address = server->NewBook();
  ServerBook other_desk(address);
  const BookEntry entry = other_desk.Add(Entry(u"山田　花子", u"ヤマダ商店", u"03-3211-4567"));
  other_desk.Add(Entry(u"鈴木　一郎", u"スズキ工業", u"06-6345-1234"));
  SqliteBook(folder.path() / kBookFileName).Add(Entry(u"佐藤　次郎", u"", u"045-123-4567"));

  BookWindow* book = OpenBook(address);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->windowTitle(), QStringLiteral("お届け先帳 — ") + QString::fromStdString(ShownPlace(address)));
  auto* table = book->findChild<QTableView*>("book.table");
  auto* search = book->findChild<QLineEdit*>("book.search");
  ASSERT_EQ(table->model()->rowCount(), 2);

  BookEntry changed = entry;
  changed.note = u"別の端末で変更";
  other_desk.Update(changed);
  book->edit_entry = [](BookEntry& edited) {
    edited.note = u"この端末で変更";
    return true;
  };
  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::mouseClick(book->findChild<QPushButton*>("book.edit"), Qt::LeftButton);
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0], QString::fromUtf16(kChangedElsewhere));
  ASSERT_TRUE(table->currentIndex().isValid());
  EXPECT_EQ(static_cast<BookTableModel*>(table->model())->EntryAt(table->currentIndex().row()).note, u"別の端末で変更");

  other_desk.Add(Entry(u"高橋　三郎", u"", u"011-222-3333"));
  search->setText(QStringLiteral("高橋"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 1; }, 5000))
      << "the search sees the other desk's new entry once typing pauses";
  search->clear();

  auto* copy = book->findChild<QPushButton*>("book.copy_local");
  ASSERT_FALSE(copy->isHidden());
  agree = true;
  QTest::mouseClick(copy, Qt::LeftButton);
  EXPECT_EQ(table->model()->rowCount(), 4);
  EXPECT_EQ(other_desk.All().size(), 4u);
  ASSERT_EQ(told.size(), 2);
  EXPECT_TRUE(told[1].startsWith(QStringLiteral("1 件を追加"))) << told[1].toStdString();
}

TEST_F(BookWindowTest, AServerOutOfReachIsOneLineThePrintingGoesOnAndTheNextActionReconnects) {
  std::string why_not;
  if (!testing::PrivatePostgres::Available(why_not)) GTEST_SKIP() << why_not;
  testing::PrivatePostgres own(testing::PrivatePostgres::Own{});
  const ServerAddress address = own.NewBook();
  ServerBook(address).Add(Entry(u"山田　花子", u"ヤマダ商店", u"03-3211-4567"));
  BookWindow* book = OpenBook(address);
  ASSERT_NE(book, nullptr);
  auto* table = book->findChild<QTableView*>("book.table");
  auto* search = book->findChild<QLineEdit*>("book.search");
  auto* status = book->findChild<QLabel*>("book.status");
  book->show();

  own.Stop();
  search->setText(QStringLiteral("山田"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return status->isVisible(); }, 5000));
  EXPECT_TRUE(status->text().contains(QStringLiteral("接続できません"))) << status->text().toStdString();
  EXPECT_FALSE(status->text().contains(u'\n'));
  EXPECT_TRUE(told.isEmpty()) << "no box to click away";
  EXPECT_EQ(table->model()->rowCount(), 1) << "the entries read before are still searched";
  hakobune::SetBoxText(window.findChild<QWidget*>("destination.postal_code"), QStringLiteral("1234567"));
  QTest::mouseClick(window.findChild<QPushButton*>("check_destination_button"), Qt::LeftButton);
  EXPECT_EQ(window.findChild<QLabel*>("preview.destination_postal_code[6]")->text(), QStringLiteral("7"));

  own.Start();
  ServerBook(address).Add(Entry(u"山田　太郎", u"", u"03-1111-2222"));
  search->setText(QStringLiteral("山田　"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 2; }, 5000));
  EXPECT_FALSE(status->isVisible());
}

}  // namespace
}  // namespace hakobune
