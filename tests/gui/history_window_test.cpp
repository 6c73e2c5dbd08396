// The history of prints at the windows, offscreen, on a real okurisaki.sqlite and a
// recording printer: the お問合せ番号 box after a print by keys alone, with its one-line
// messages; the history window from the main window's keys, its search, its range of days,
// its counts per day, the record over the picture, 再印刷, the CSV and the removal of a
// range; and the numbers of a batch counted on from the first of a pad.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <string>

#include "book/destination_transfer.h"
#include "book_sql/book_opening.h"
#include "book_sql/sqlite_book.h"
#include "history/print_keeper.h"
#include "support/shown_window.h"
#include "support/unicode_text.h"
#include "ui/history_window.h"
#include "ui/tracking_numbers_dialog.h"

namespace hakobune {
namespace {

// The window has the keys once the window system's focus is on it: being the active
// widget comes a moment earlier, and a shortcut pressed between the two is lost.
bool TakesKeys(QWidget* window) {
  return QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}

class HistoryWindowTest : public testing::ShownWindowTest {
 protected:
  void SetUp() override {
    printer.printers = {PrinterInfo{u"事務所", u"", u""}};
    form.print_witness = &keeper;
    window.print_keeper = &keeper;
    window.open_history = [this] { return OpenHistory(choice); };
    ASSERT_NO_FATAL_FAILURE(Start());
    // The main window's own activation comes late on some platforms; once the history
    // window is opened over it, it must not take the keys back.
    ASSERT_TRUE(TakesKeys(&window));
    ui.ClickEntry("printer_list", QStringLiteral("事務所"));
  }

  void PrintDestination(const QString& name, const QString& telephone) {
    ui.Type("destination.postal_code", QStringLiteral("100-0005"));
    ui.Type("destination.telephone", telephone);
    ui.Type("destination.address", QStringLiteral("東京都千代田区丸の内"));
    ui.Type("destination.name", name);
    ui.Click("check_destination_button");
    QTest::mouseClick(ui.Find<QPushButton>("print_button"), Qt::LeftButton);
  }

  std::vector<PrintRecord> Records() { return SqliteBook(folder.path() / kBookFileName).Records({}); }

  BookChoice choice{std::nullopt, folder.path()};
  PrintKeeper keeper{[this] { return OpenHistory(choice); },
                     [this](bool create) { return OpenWaitingHistory(choice, create); }, u"待ちファイル"};
};

TEST_F(HistoryWindowTest, TheTrackingNumberAfterAPrintByKeysWithOneLineMessages) {
  auto* box = ui.Find<QLineEdit>("tracking.number");
  EXPECT_FALSE(box->isEnabled()) << "nothing printed yet";
  EXPECT_EQ(box->accessibleName(), QStringLiteral("お問合せ番号"));
  PrintDestination(QStringLiteral("山田　太郎"), QStringLiteral("03-3211-4561"));
  ASSERT_EQ(printer.documents_ended, 1);
  ASSERT_TRUE(box->isEnabled());

  QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  const auto enter = [&](const char* typed) {
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    return ui.Caption("tracking.message");
  };
  EXPECT_TRUE(enter("1234-5678-901A").contains(QStringLiteral("文字"))) << ui.Caption("tracking.message").toStdString();
  EXPECT_TRUE(enter("12345").contains(QStringLiteral("10～14桁")));
  EXPECT_EQ(box->text(), QStringLiteral("12345")) << "what was typed stays to be mended";
  EXPECT_TRUE(enter("1234-5678-9014").contains(QStringLiteral("チェック数字")));
  EXPECT_TRUE(Records().at(0).tracking_number.empty());
  // Enter once more on the same number keeps it: another carrier's pad may follow another rule.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(Records().at(0).tracking_number, u"123456789014");
  EXPECT_TRUE(enter("1234 5678 9013").contains(QStringLiteral("123456789013")));
  EXPECT_EQ(Records().at(0).tracking_number, u"123456789013");
  EXPECT_FALSE(ui.Caption("tracking.message").contains(u'\n'));
}

TEST_F(HistoryWindowTest, TheHistoryWindowByKeysSearchesCountsShowsAndPrintsAgain) {
  PrintDestination(QStringLiteral("ヤマダ　タロウ"), QStringLiteral("03-3211-4561"));
  PrintDestination(QStringLiteral("鈴木　花子"), QStringLiteral("06-6345-1234"));
  ASSERT_EQ(Records().size(), 2u);

  QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
  auto* history = window.findChild<HistoryWindow*>(QStringLiteral("history_window"));
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(TakesKeys(history));
  testing::WindowDriver at(*history);
  auto* list = at.Find<QTableView>("history.list");
  auto* search = at.Find<QLineEdit>("history.search");
  ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }));
  EXPECT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(0, 3).data().toString(), QStringLiteral("鈴木　花子")) << "newest first";
  const QString today = QString::fromStdU16String(Records().at(0).printed_at.substr(0, 10));
  ASSERT_EQ(at.Find<QListWidget>("history.days")->count(), 1);
  EXPECT_EQ(at.Find<QListWidget>("history.days")->item(0)->text(), today + QStringLiteral("　2枚"));

  // The book's search: half-width katakana finds the full-width name, the telephone its digits.
  at.Type("history.search", QStringLiteral("ﾔﾏﾀﾞ"));
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(at.Caption("preview.destination_name"), QStringLiteral("ヤマダ　タロウ")) << "shown over the picture";
  at.Type("history.search", QStringLiteral("0663451234"));
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_EQ(at.Caption("preview.destination_name"), QStringLiteral("鈴木　花子"));

  // A range whose end comes before its start is refused on one line; the list stays.
  at.Type("history.first_day", QStringLiteral("2026-12-14"));
  at.Type("history.last_day", QStringLiteral("2026-12-13\n"));
  EXPECT_TRUE(at.Caption("history.status").contains(QStringLiteral("前")))
      << at.Caption("history.status").toStdString();
  EXPECT_EQ(list->model()->rowCount(), 1);

  // 再印刷 by its keys: the same captions printed again, kept as a print naming the first.
  at.Find<QLineEdit>("history.first_day")->clear();
  at.Type("history.last_day", QStringLiteral("\n"));
  const std::string first_key = Records().at(0).key;
  ASSERT_EQ(history->Selected()->key, first_key);
  QTest::keyClick(history, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return printer.documents_ended == 3; })) << printer.documents_ended;
  const std::vector<PrintRecord> records = Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].reprint_of, first_key);
  EXPECT_EQ(records[0].captions, records[1].captions);
  // The copy went on a new form: the main window's box takes its number.
  auto* box = ui.Find<QLineEdit>("tracking.number");
  box->setText(QStringLiteral("123456789013"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(Records().at(0).tracking_number, u"123456789013");
  EXPECT_TRUE(Records().at(1).tracking_number.empty());

  // The CSV of what the list shows, then the day removed after the count is said.
  const std::filesystem::path csv = folder.path() / "rireki.csv";
  history->choose_export_file = [&] { return std::pair{QString::fromStdString(csv.string()), CsvEncoding::Utf8}; };
  QTest::keyClick(history, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(csv); }));
  EXPECT_NE(testing::ReadBytes(csv).find("鈴木　花子"), std::string::npos);
  QString asked;
  history->confirm = [&](const QString& question) {
    asked = question;
    return true;
  };
  at.Type("history.first_day", today);
  at.Type("history.last_day", today);
  QTest::keyClick(history, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked.contains(QStringLiteral("3 件")); }));
  EXPECT_TRUE(Records().empty());
}

// A record whose printer has gone since: the copy goes where the operator says, not unseen
// to whichever printer is chosen now; declining prints nothing.
TEST_F(HistoryWindowTest, AReprintWhosePrinterIsGoneAsksForOne) {
  PrintDestination(QStringLiteral("青木　花子"), QStringLiteral("03-3211-4561"));
  PrintRecord gone = Records().at(0);
  gone.key = "printed-on-a-printer-since-removed";
  gone.printer = u"撤去したプリンター";
  gone.printed_at = u"2099-01-01 00:00:00";  // newest, so first in the list
  SqliteBook(folder.path() / kBookFileName).Keep(gone);

  QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
  auto* history = window.findChild<HistoryWindow*>(QStringLiteral("history_window"));
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(TakesKeys(history));
  ASSERT_EQ(history->Selected()->key, gone.key);
  QStringList offered;
  std::optional<int> answer;
  history->ask_printer = [&](const QStringList& printers, int) {
    offered = printers;
    return answer;
  };
  QTest::keyClick(history, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return offered == QStringList{QStringLiteral("事務所")}; }))
      << offered.join(u',').toStdString();
  EXPECT_EQ(printer.documents_ended, 1) << "declined: nothing printed";
  answer = 0;
  QTest::keyClick(history, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return printer.documents_ended == 2; })) << printer.documents_ended;
  EXPECT_EQ(Records().at(1).reprint_of, gone.key);
  EXPECT_EQ(Records().at(1).printer, u"事務所");
}

// A history larger than a screen shows its newest records at once and the rest when read,
// keeping the record the operator chose meanwhile.
TEST_F(HistoryWindowTest, ALargeHistoryShowsTheNewestAtOnceAndTheRestWhenRead) {
  std::vector<PrintRecord> records(250);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].key = "r" + std::to_string(i);
    records[i].printed_at = i < 125 ? u"2026-12-13 10:00:00" : u"2026-12-14 10:00:00";
    records[i].outcome = PrintOutcome::kPrinted;
  }
  SqliteBook(folder.path() / kBookFileName).Keep(std::span<const PrintRecord>(records));
  HistoryWindow history(window, window.open_history);
  ASSERT_TRUE(history.Reload());
  auto* list = history.findChild<QTableView*>(QStringLiteral("history.list"));
  EXPECT_EQ(list->model()->rowCount(), 200);
  list->selectRow(3);
  const std::string chosen = history.Selected()->key;
  auto* days = history.findChild<QListWidget*>(QStringLiteral("history.days"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return days->count() == 2; })) << days->count();
  EXPECT_EQ(days->item(0)->text(), QStringLiteral("2026-12-14　125枚"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !history.Loading(); }));
  EXPECT_EQ(list->model()->rowCount(), 250);
  EXPECT_EQ(history.Selected()->key, chosen);

  // Enter on a day reads that day alone.
  days->setCurrentRow(1);
  QTest::keyClick(days, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 125; })) << list->model()->rowCount();
  EXPECT_EQ(history.findChild<QLineEdit*>(QStringLiteral("history.first_day"))->text(), QStringLiteral("2026-12-13"));
  EXPECT_EQ(days->count(), 1);
}

// A waybill printed from a book's entry names the entry in its record, with both offsets;
// once the destination is typed over, the print names no entry.
TEST_F(HistoryWindowTest, APrintNamesTheBookEntryItCameFromUntilTypedOver) {
  BookEntry entry;
  entry.postal_code = u"530-0001";
  entry.telephone = u"06-6345-1234";
  entry.address = u"大阪府大阪市北区梅田";
  entry.name = u"金子商店";
  const BookEntry kept = SqliteBook(folder.path() / kBookFileName).Add(entry);
  window.Run([&] {
    UseEntry(form, kept);
    form.MoveOffsetRight();
    form.MoveOffsetDown();
  });
  QTest::mouseClick(ui.Find<QPushButton>("print_button"), Qt::LeftButton);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records().at(0).book_entry, kept.id);
  EXPECT_EQ(Records().at(0).offset_twips, 28);
  EXPECT_EQ(Records().at(0).offset_down_twips, 28);

  PrintDestination(QStringLiteral("鈴木　花子"), QStringLiteral("03-3211-4561"));
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_FALSE(Records().at(0).book_entry.has_value());
}

TEST_F(HistoryWindowTest, ABatchsNumbersCountOnFromTheFirstOfAPad) {
  std::vector<PrintRecord> printed(3);
  for (std::size_t i = 0; i < printed.size(); ++i)
    printed[i].captions = {{"preview.destination_name", u"宛先" + testing::Utf16(std::to_string(i))}};
  TrackingNumbersDialog dialog(printed, &window);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  testing::WindowDriver at(dialog);
  at.Click("tracking_numbers.consecutive");
  at.Type("tracking_numbers.row0", QStringLiteral("1234-5678-9013"));
  EXPECT_EQ(at.Find<QLineEdit>("tracking_numbers.row1")->text(), QStringLiteral("123456789024"));
  EXPECT_EQ(at.Find<QLineEdit>("tracking_numbers.row2")->text(), QStringLiteral("123456789035"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Numbers(), (std::vector<std::u16string>{u"123456789013", u"123456789024", u"123456789035"}));

  // Typed one by one, a row that is no number keeps the dialog open and says which row.
  TrackingNumbersDialog typed(printed, &window);
  typed.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&typed));
  testing::WindowDriver by_hand(typed);
  by_hand.Type("tracking_numbers.row0", QStringLiteral("123456789013"));
  by_hand.Type("tracking_numbers.row1", QStringLiteral("12345678901X"));
  typed.accept();
  EXPECT_NE(typed.result(), QDialog::Accepted);
  EXPECT_TRUE(by_hand.Caption("tracking_numbers.message").startsWith(QStringLiteral("2行目")));
}

}  // namespace
}  // namespace hakobune
