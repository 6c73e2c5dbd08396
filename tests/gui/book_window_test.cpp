// The destination book over the main window, offscreen, on a real okurisaki.sqlite: the
// button in free space, the search and sort, using and saving destinations, deleting only
// when the operator agrees, and a damaged book told without harm to the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <future>
#include <optional>
#include <random>
#include <string>

#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "printing_cups/font_substitutions.h"
#include "printing_cups/qt_glyph_coverage.h"
#include "support/book_faults.h"
#include "support/book_generator.h"
#include "support/book_shelf_of.h"
#include "support/form_fixture.h"
#include "support/private_postgres.h"
#include "support/unicode_text.h"
#include "support/window_driver.h"
#include "ui/book_button.h"
#include "ui/book_window.h"
#include "ui/qt_text.h"
#include "ui/waybill_widgets.h"
#include "ui/waybill_window.h"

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

// Holds a background reading back until the test lets it go, and always lets it go at the
// end, so that the window's reading thread can finish and be joined.
class ReadingGate {
 public:
  ~ReadingGate() { Open(); }
  void Open() {
    if (!opened_) {
      opened_ = true;
      promise_.set_value();
    }
  }
  void Wait() const { future_.wait(); }

 private:
  std::promise<void> promise_;
  std::shared_future<void> future_ = promise_.get_future().share();
  bool opened_ = false;
};

// A book whose All() reads the entries and then waits at the gate before it hands them on.
class HeldBook : public BookStorage {
 public:
  HeldBook(const std::filesystem::path& file, const ReadingGate& gate, std::atomic<bool>& read)
      : book_(file), gate_(gate), read_(read) {}
  std::vector<BookEntry> All() override {
    std::vector<BookEntry> entries = book_.All();
    read_ = true;
    gate_.Wait();
    return entries;
  }
  BookEntry Add(const BookEntry& entry) override { return book_.Add(entry); }
  BookEntry Update(const BookEntry& entry) override { return book_.Update(entry); }
  void Remove(const BookEntry& entry) override { book_.Remove(entry); }
  std::vector<BookEntry> Current(std::span<const std::int64_t> ids) override { return book_.Current(ids); }
  bool MarkPrinted(const BookEntry& printed) override { return book_.MarkPrinted(printed); }
  ImportCounts Import(std::span<const BookEntry> entries, DuplicateChoice duplicates) override {
    return book_.Import(entries, duplicates);
  }
  std::string ChangeMark() override { return book_.ChangeMark(); }

 private:
  SqliteBook book_;
  const ReadingGate& gate_;
  std::atomic<bool>& read_;
};

class BookWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}};
    ConnectBookButton(window, ShelfOf(window));
    window.Load();
    window.report_failure = [this](const QString& message) { reports << message; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  BookWindow* OpenBook(const std::optional<ServerAddress>& server = {}) {
    BookWindow* book = nullptr;
    if (server) {
      book = OpenBookWindow(window, ShelfOf(window, server));
    } else {
      QTest::mouseClick(window.findChild<QPushButton*>("book_button"), Qt::LeftButton);
      book = window.findChild<BookWindow*>("book_window");
    }
    if (book) {
      // The whole book is read in the background; these tests look at it once it is in.
      EXPECT_TRUE(QTest::qWaitFor([book] { return !book->Loading(); }));
      book->tell = [this](const QString& message) { told << message; };
      book->confirm = [this](const QString&) { return agree; };
      book->show_batch_summary = [this](const QString& text) { summaries << text; };
    }
    return book;
  }

  QString BoxText(const char* name) { return hakobune::BoxText(window.findChild<QWidget*>(name)); }

  testing::TempFolder folder;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  QStringList reports, told, summaries;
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

  constexpr int kTelephone = static_cast<int>(ListColumn::kTelephone);
  table->sortByColumn(kTelephone, Qt::AscendingOrder);
  EXPECT_EQ(table->model()->index(0, kTelephone).data().toString(), QStringLiteral("03-3211-4567"));
  table->sortByColumn(kTelephone, Qt::DescendingOrder);
  EXPECT_EQ(table->model()->index(0, kTelephone).data().toString(), QStringLiteral("06-6345-1234"));

  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(BoxText("destination.name"), QStringLiteral("鈴木　一郎"));
  EXPECT_EQ(BoxText("destination.telephone"), QStringLiteral("06-6345-1234"));
  EXPECT_EQ(window.findChild<QLabel*>("preview.destination_name")->text(), QStringLiteral("鈴木　一郎"));
  EXPECT_EQ(window.findChild<QLabel*>("preview.time_band_marks[1]")->text(), QStringLiteral("○"));
}

// An edit goes through the destination check and then through the book's version check:
// the checked entry must still carry the version it was read at, or every edit is refused
// as one made on an older entry.
TEST_F(BookWindowTest, AnEntryEditedInTheBookWindowIsSavedChecked) {
  SqliteBook(folder.path() / kBookFileName).Add(Entry(u"山田　花子", u"ヤマダ商店", u"03-3211-4567"));
  BookWindow* book = OpenBook();
  ASSERT_NE(book, nullptr);
  auto* table = book->findChild<QTableView*>("book.table");
  book->edit_entry = [](BookEntry& edited) {
    edited.note = u"午前中に在宅";
    edited.postal_code = u"１０００００１";
    return true;
  };
  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::mouseClick(book->findChild<QPushButton*>("book.edit"), Qt::LeftButton);
  EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
  const std::vector<BookEntry> kept = SqliteBook(folder.path() / kBookFileName).All();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].note, u"午前中に在宅");
  EXPECT_EQ(kept[0].postal_code, u"1000001") << "kept as the check narrowed it";
  EXPECT_EQ(kept[0].version, 2);
}

// U+F0000 is in no font: the entry is kept as typed, and the operator is told it will print
// as a box. Ordinary names are saved without a word.
TEST_F(BookWindowTest, AnEntryWithACharacterNoFontHasIsSavedWithAWarning) {
  QtGlyphCoverage coverage;
  form.glyph_coverage = &coverage;
  BookWindow* book = OpenBook();
  ASSERT_NE(book, nullptr);
  for (const std::u16string& name : {std::u16string(u"山田　花子"), std::u16string(u"\U000F0000田　花子")}) {
    book->edit_entry = [&name](BookEntry& edited) {
      edited = Entry(name, u"", u"03-3211-4567");
      return true;
    };
    told.clear();
    QTest::mouseClick(book->findChild<QPushButton*>("book.new"), Qt::LeftButton);
    if (name == u"山田　花子") {
      EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    } else {
      ASSERT_EQ(told.size(), 1);
      EXPECT_TRUE(told[0].startsWith(QString::fromStdU16String(u"「\U000F0000」（U+F0000）はどの書体にもなく")))
          << told[0].toStdString();
    }
  }
  std::vector<std::u16string> kept;
  for (const BookEntry& entry : SqliteBook(folder.path() / kBookFileName).All()) kept.push_back(entry.name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::u16string>{u"山田　花子", u"\U000F0000田　花子"}));
}

// The whole path of a day at the book by keys alone: Ctrl+B, a search, Down into the list
// with the first match highlighted, Enter; Escape clears and then closes; every button's
// keys work and are named in its tooltip.
TEST_F(BookWindowTest, TheBookIsWorkedByKeysAlone) {
  {
    SqliteBook book(folder.path() / kBookFileName);
    book.Add(Entry(u"山田　花子", u"ヤマダ商店", u"03-3211-4567"));
    book.Add(Entry(u"鈴木　一郎", u"スズキ工業", u"06-6345-1234"));
    book.Add(Entry(u"佐藤　次郎", u"さとう総務部", u"045-123-4567"));
  }
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
  // A button's keys press it as a click does, a moment later.
  BookWindow* book = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (book = window.findChild<BookWindow*>("book_window")) != nullptr; }));
  ASSERT_TRUE(QTest::qWaitFor([book] { return !book->Loading(); }));
  book->confirm = [this](const QString&) { return agree; };
  ASSERT_TRUE(QTest::qWaitForWindowActive(book));
  int edits = 0;
  book->edit_entry = [&edits](BookEntry&) { return ++edits, false; };
  auto* table = book->findChild<QTableView*>("book.table");
  auto* search = book->findChild<QLineEdit*>("book.search");
  auto selected_rows = [table] { return table->selectionModel()->selectedRows().size(); };

  // Down from the search: the first row is current and highlighted; Down moves; Enter uses.
  search->setFocus();
  QTest::keyClick(search, Qt::Key_Down);
  EXPECT_TRUE(table->hasFocus());
  EXPECT_TRUE(table->selectionModel()->isRowSelected(0, {}));
  EXPECT_EQ(selected_rows(), 1);
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_TRUE(table->selectionModel()->isRowSelected(1, {}));
  const QString second = table->model()->index(1, 0).data().toString();
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(BoxText("destination.name"), second);

  // Enter in the search uses the first match when nothing is selected.
  search->setFocus();
  QTest::keyClicks(search, QStringLiteral("06-6345"));
  ASSERT_EQ(table->model()->rowCount(), 1);
  table->clearSelection();
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(BoxText("destination.name"), QStringLiteral("鈴木　一郎"));

  // Using an entry brings the main window forward; the operator comes back to the book.
  book->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(book));

  // Tab into the list shows the current row selected, so Enter uses what is highlighted.
  search->setFocus();
  table->clearSelection();
  QTest::keyClick(search, Qt::Key_Tab);
  ASSERT_TRUE(table->hasFocus());
  EXPECT_EQ(selected_rows(), 1);

  // The buttons' keys, each named in its tooltip.
  QTest::keyClick(table, Qt::Key_F2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return edits == 1; }));
  QTest::keyClick(table, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return edits == 2; }));
  bool asked = false;
  book->confirm = [&asked](const QString&) { return asked = true, false; };
  QTest::keyClick(table, Qt::Key_Delete);
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
  EXPECT_EQ(SqliteBook(folder.path() / kBookFileName).All().size(), 3u) << "asked, and the answer was no";
  for (const char* name : {"book.new", "book.edit", "book.remove", "book.save_current", "book.batch_print",
                           "book.import", "book.export", "book.use", "book.copy_local"}) {
    auto* button = book->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->toolTip().contains(u'(')) << name << " names no keys";
  }

  // Escape clears the search first, then closes; Ctrl+B from the book closes it too.
  QTest::keyClick(table, Qt::Key_Escape);
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_TRUE(book->isVisible());
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_FALSE(book->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([book] { return book->isVisible(); }));
  ASSERT_TRUE(QTest::qWaitForWindowActive(book));
  QTest::keyClick(search, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(book->isVisible());
}

// What an input method sends while the operator types 山田: the kana as they are composed,
// then the kanji chosen, then the kanji committed.
void TypeThroughInputMethod(QWidget* box, const QStringList& composed, const QString& committed) {
  for (const QString& preedit : composed) {
    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(box, &composing);
  }
  QInputMethodEvent commit;
  commit.setCommitString(committed);
  QApplication::sendEvent(box, &commit);
}

TEST_F(BookWindowTest, ANewEntryTakesItsReadingFromTheInputMethodAndNamesSortByReading) {
  {
    SqliteBook book(folder.path() / kBookFileName);
    BookEntry kawasaki = Entry(u"川崎　次郎", u"", u"045-123-4567");
    kawasaki.reading = u"カワサキ　ジロウ";
    book.Add(kawasaki);
    book.Add(Entry(u"鈴木　一郎", u"", u"06-6345-1234"));
    book.Add(Entry(u"Aoki Trading", u"", u"011-222-3333"));
  }
  BookWindow* book = OpenBook();
  ASSERT_NE(book, nullptr);
  QString reading_shown;
  // The entry dialog is modal: it is worked while it runs, once it is there.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    auto box = [dialog](const char16_t* name) {
      for (auto* line : dialog->findChildren<QLineEdit*>())
        if (line->accessibleName() == QString::fromUtf16(name)) return line;
      return static_cast<QLineEdit*>(nullptr);
    };
    QLineEdit* name = box(u"氏名");
    if (!name || !box(u"フリガナ")) {
      ADD_FAILURE() << "the entry dialog has no name or reading box";
      dialog->reject();
      return;
    }
    box(u"郵便番号")->setText(QStringLiteral("100-0005"));
    box(u"電話番号")->setText(QStringLiteral("03-3211-4567"));
    dialog->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("東京都千代田区丸の内"));
    name->setFocus();
    TypeThroughInputMethod(name,
                           {QStringLiteral("や"), QStringLiteral("やm"), QStringLiteral("やま"),
                            QStringLiteral("やまだ"), QStringLiteral("山田")},
                           QStringLiteral("山田"));
    TypeThroughInputMethod(name, {QStringLiteral("　")}, QStringLiteral("　"));
    TypeThroughInputMethod(name, {QStringLiteral("はなこ"), QStringLiteral("花子")}, QStringLiteral("花子"));
    reading_shown = box(u"フリガナ")->text();
    QTest::keyClick(name, Qt::Key_Return);
  });
  poll.start(20);
  QTest::keyClick(book->findChild<QTableView*>("book.table"), Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !reading_shown.isEmpty() && !QApplication::activeModalWidget(); }));
  EXPECT_EQ(reading_shown, QStringLiteral("ヤマダ　ハナコ"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SqliteBook(folder.path() / kBookFileName).All().size() == 4; }))
      << told.join(u'\n').toStdString();
  EXPECT_EQ(SqliteBook(folder.path() / kBookFileName).All().back().reading, u"ヤマダ　ハナコ");

  // By name in the syllabary's order: 川崎 (カワサキ) before 山田 (ヤマダ), which their kanji
  // alone would put the other way round; a name without a reading after the kana.
  auto* table = book->findChild<QTableView*>("book.table");
  table->sortByColumn(static_cast<int>(ListColumn::kName), Qt::AscendingOrder);
  QStringList names;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    names.clear();
    for (int row = 0; row < table->model()->rowCount(); ++row) names << table->model()->index(row, 0).data().toString();
    return names.size() == 4 && names.front() == QStringLiteral("Aoki Trading");
  }));
  EXPECT_EQ(names, (QStringList{QStringLiteral("Aoki Trading"), QStringLiteral("川崎　次郎"),
                                QStringLiteral("山田　花子"), QStringLiteral("鈴木　一郎")}));
  // Searched like every field, in any kana.
  book->findChild<QLineEdit*>("book.search")->setText(QStringLiteral("かわさき"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return table->model()->rowCount() == 1; }));
  EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("川崎　次郎"));
}

TEST_F(BookWindowTest, ALargeBookShowsItsFirstEntriesAtOnceAndTheRestWhenReadAndASearchTypedMeanwhileCoversAll) {
  const std::filesystem::path file = folder.path() / kBookFileName;
  std::vector<BookEntry> entries;
  for (int i = 0; i < 260; ++i)
    entries.push_back(
        Entry(u"宛先" + testing::Utf16(std::to_string(i)), u"", testing::Utf16("03-0000-" + std::to_string(1000 + i))));
  entries.back().name = u"最後の宛先";
  SqliteBook(file).Import(entries, DuplicateChoice::Skip);

  ReadingGate gate;
  std::atomic<bool> read = false;
  auto* book = new BookWindow(window, std::make_unique<SqliteBook>(file), QString(),
                              [&] { return std::make_unique<HeldBook>(file, gate, read); });
  book->show();
  auto* table = book->findChild<QTableView*>("book.table");
  EXPECT_TRUE(book->Loading());
  EXPECT_TRUE(book->findChild<QLabel*>("book.loading")->isVisible());
  EXPECT_EQ(table->model()->rowCount(), 200);
  EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("宛先0"));

  // Typed before the rest is in: it finds nothing among the first entries, and the last
  // entry once the whole book is.
  book->findChild<QLineEdit*>("book.search")->setText(QStringLiteral("最後"));
  EXPECT_EQ(table->model()->rowCount(), 0);
  gate.Open();
  ASSERT_TRUE(QTest::qWaitFor([book] { return !book->Loading(); }));
  EXPECT_FALSE(book->findChild<QLabel*>("book.loading")->isVisible());
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("最後の宛先"));
}

TEST_F(BookWindowTest, AnOlderBackgroundReadingDoesNotUndoWhatTheWindowReadSince) {
  const std::filesystem::path file = folder.path() / kBookFileName;
  SqliteBook(file).Add(Entry(u"山田　花子", u"", u"03-3211-4567"));

  ReadingGate gate;
  std::atomic<bool> read = false;
  std::atomic<bool> reader_gone = false;
  struct GoneFlag {
    std::atomic<bool>& gone;
    ~GoneFlag() { gone = true; }
  };
  auto* book = new BookWindow(window, std::make_unique<SqliteBook>(file), QString(), [&] {
    // Destroyed by the reading thread just before it hands its result to the window.
    struct Reader : HeldBook {
      Reader(const std::filesystem::path& f, const ReadingGate& g, std::atomic<bool>& r, std::atomic<bool>& gone)
          : HeldBook(f, g, r), flag{gone} {}
      GoneFlag flag;
    };
    return std::make_unique<Reader>(file, gate, read, reader_gone);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return read.load(); }));  // it holds the one entry

  SqliteBook(file).Add(Entry(u"鈴木　一郎", u"", u"06-6345-1234"));
  book->Reload();
  EXPECT_FALSE(book->Loading());
  EXPECT_EQ(book->findChild<QTableView*>("book.table")->model()->rowCount(), 2);

  gate.Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reader_gone.load(); }));
  QTest::qWait(200);  // the older result's delivery is handled here
  EXPECT_EQ(book->findChild<QTableView*>("book.table")->model()->rowCount(), 2);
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
  EXPECT_EQ(table->model()->index(0, static_cast<int>(ListColumn::kPostalCode)).data().toString(),
            QStringLiteral("123-4567"));

  // Deleting asks first; a no keeps the entry.
  table->setCurrentIndex(table->model()->index(0, 0));
  QTest::mouseClick(book->findChild<QPushButton*>("book.remove"), Qt::LeftButton);
  EXPECT_EQ(table->model()->rowCount(), 1);
  agree = true;
  QTest::mouseClick(book->findChild<QPushButton*>("book.remove"), Qt::LeftButton);
  EXPECT_EQ(table->model()->rowCount(), 0);
  EXPECT_TRUE(SqliteBook(folder.path() / kBookFileName).All().empty());
}

// A name that looks like markup is shown as it was typed, in the question before deleting.
TEST_F(BookWindowTest, TheDeleteQuestionShowsANameAsPlainText) {
  SqliteBook(folder.path() / kBookFileName).Add(Entry(u"<h1>山田</h1>", u"", u"03-3211-4561"));
  BookWindow* book = OpenBookWindow(window, ShelfOf(window));  // with its own message boxes
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([book] { return !book->Loading(); }));
  auto* table = book->findChild<QTableView*>("book.table");
  table->setCurrentIndex(table->model()->index(0, 0));
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answer.stop();
    format = box->textFormat();
    shown = box->text();
    box->button(QMessageBox::No)->click();
  });
  answer.start(20);
  QTest::mouseClick(book->findChild<QPushButton*>("book.remove"), Qt::LeftButton);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, QStringLiteral("「<h1>山田</h1>」をお届け先帳から削除しますか？"));
  EXPECT_EQ(table->model()->rowCount(), 1) << "No keeps the entry";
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

// A destination typed and printed at the main window: the book's faults must never cost it.
void ExpectTheMainWindowChecksAndPrints(const testing::WindowDriver& ui, const testing::RecordingPrinter& printer) {
  ui.ClickEntry("printer_list", QStringLiteral("office"));
  ui.Type("destination.postal_code", QStringLiteral("1234567"));
  ui.Type("destination.name", QStringLiteral("田中"));
  ui.Click("check_destination_button");
  EXPECT_EQ(ui.Find<QLabel>("preview.destination_postal_code[6]")->text(), QStringLiteral("7"));
  EXPECT_EQ(ui.Find<QLabel>("preview.destination_name")->text(), QStringLiteral("田中"));
  const int before = printer.documents_ended;
  ui.Click("print_button");
  EXPECT_EQ(printer.documents_ended, before + 1);
  EXPECT_TRUE(std::any_of(printer.printed.begin(), printer.printed.end(),
                          [](const testing::PrintedText& p) { return p.text == u"田"; }));
}

TEST_F(BookWindowTest, BatchPrintingTheSelectedRowsSummarisesAndItsCancelStopsBetweenWaybills) {
  {
    SqliteBook book(folder.path() / kBookFileName);
    book.Add(Entry(u"青木　花子", u"", u"03-3211-4561"));
    BookEntry failing = Entry(u"木村　次郎", u"", u"03-3211-4562");
    failing.postal_code = u"12-34567";
    book.Add(failing);
    book.Add(Entry(u"松本　三郎", u"", u"03-3211-4563"));
    book.Add(Entry(u"森　四郎", u"", u"03-3211-4564"));
  }
  testing::WindowDriver ui(window);
  ui.ClickEntry("printer_list", QStringLiteral("office"));
  ui.Type("sender.name", QStringLiteral("金子"));
  ui.Type("destination.name", QStringLiteral("伊達　正"));
  BookWindow* book = OpenBook();
  ASSERT_NE(book, nullptr);
  auto* table = book->findChild<QTableView*>("book.table");
  auto* batch = book->findChild<QPushButton*>("book.batch_print");
  ASSERT_NE(batch, nullptr);

  QTest::mouseClick(batch, Qt::LeftButton);  // nothing selected yet
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("選んでください"))) << told[0].toStdString();
  EXPECT_EQ(printer.documents_ended, 0);

  table->selectAll();
  QTest::mouseClick(batch, Qt::LeftButton);
  EXPECT_EQ(printer.documents_ended, 3);
  ASSERT_EQ(summaries.size(), 1);
  EXPECT_TRUE(summaries[0].startsWith(QStringLiteral("3枚印刷しました。1件はチェックを通らず")))
      << summaries[0].toStdString();
  EXPECT_TRUE(summaries[0].contains(QStringLiteral("木村　次郎（03-3211-4562） … 郵便番号")))
      << summaries[0].toStdString();
  EXPECT_EQ(BoxText("destination.name"), QStringLiteral("伊達　正"));
  EXPECT_EQ(BoxText("destination.postal_code"), QString());
  // The table shows the dates the batch kept.
  int dated = 0;
  for (const BookEntry& entry : SqliteBook(folder.path() / kBookFileName).All()) dated += !entry.last_printed.empty();
  EXPECT_EQ(dated, 3);

  // 中止 clicked while the first waybill of the next run goes out.
  bool progress_shown = false;
  printer.before = [&](const std::string& call) {
    if (call != "EndDoc" || !printer.document_open || printer.documents_ended != 3) return;
    auto* progress = book->findChild<QProgressDialog*>("batch.progress");
    ASSERT_NE(progress, nullptr);
    progress_shown = progress->isVisible();
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("中止"));
    QTest::mouseClick(cancel, Qt::LeftButton);
  };
  table->selectAll();  // reading the book again after the run cleared the selection
  QTest::mouseClick(batch, Qt::LeftButton);
  EXPECT_TRUE(progress_shown);
  EXPECT_EQ(printer.documents_ended, 4);
  ASSERT_EQ(summaries.size(), 2);
  EXPECT_TRUE(summaries[1].startsWith(QStringLiteral("1枚印刷しました。中止しました。"))) << summaries[1].toStdString();
  EXPECT_EQ(BoxText("destination.name"), QStringLiteral("伊達　正"));
}

// Another program writing the book: it still opens and reads, the batch prints and says
// the dates could not be kept, a save is refused with the reason, and nothing is lost.
TEST_F(BookWindowTest, ABookLockedByAnotherProgramCostsOnlyWhatItCannotWrite) {
  {
    SqliteBook book(folder.path() / kBookFileName);
    book.Add(Entry(u"青木　花子", u"", u"03-3211-4561"));
  }
  testing::WindowDriver ui(window);
  ui.ClickEntry("printer_list", QStringLiteral("office"));
  {
    testing::LockHolder lock(folder.path() / kBookFileName);
    BookWindow* book = OpenBook();
    ASSERT_NE(book, nullptr);
    auto* table = book->findChild<QTableView*>("book.table");
    ASSERT_EQ(table->model()->rowCount(), 1);
    table->selectAll();
    QTest::mouseClick(book->findChild<QPushButton*>("book.batch_print"), Qt::LeftButton);
    EXPECT_EQ(printer.documents_ended, 1);
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_TRUE(summaries[0].contains(QStringLiteral("最終印刷日をお届け先帳に記録できませんでした")))
        << summaries[0].toStdString();
    EXPECT_TRUE(summaries[0].contains(QStringLiteral("使用中"))) << summaries[0].toStdString();

    ui.Type("destination.postal_code", QStringLiteral("1000005"));
    ui.Type("destination.name", QStringLiteral("鈴木"));
    QTest::mouseClick(book->findChild<QPushButton*>("book.save_current"), Qt::LeftButton);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("使用中"))) << told[0].toStdString();
    EXPECT_EQ(table->model()->rowCount(), 1);
  }
  const std::vector<BookEntry> kept = SqliteBook(folder.path() / kBookFileName).All();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].name, u"青木　花子");
  EXPECT_TRUE(kept[0].last_printed.empty());
  EXPECT_EQ(BoxText("destination.name"), QStringLiteral("鈴木"));
  ExpectTheMainWindowChecksAndPrints(ui, printer);
}

// A book that cannot be opened is told, left as it was, and the main window goes on. (A
// book another program is writing still opens: see above.)
struct BookFault {
  const char* name;
  const char* told;
};

void PrintTo(const BookFault& fault, std::ostream* os) { *os << fault.name; }

class UnusableBook : public BookWindowTest, public ::testing::WithParamInterface<BookFault> {};

TEST_P(UnusableBook, IsToldLeftAsItWasAndTheMainWindowStillChecksAndPrints) {
  const std::filesystem::path file = folder.path() / kBookFileName;
  const std::string fault = GetParam().name;
  if (fault == "random_bytes") {
    std::mt19937 random(13);
    std::string noise(32 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    testing::WriteBytes(file, noise);
  } else {
    SqliteBook(file).Add(Entry(u"山田　花子", u"", u"03-3211-4567"));
  }
  const std::string bytes = testing::ReadBytes(file);
  if (fault == "read_only_folder") {
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder.path().c_str(), testing::kNobody, testing::kNobody), 0);
    }
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  {
    std::optional<testing::AsNobody> nobody;
    if (fault == "read_only_folder") nobody.emplace();
    EXPECT_EQ(OpenBook(), nullptr);
  }
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(QString::fromUtf8(GetParam().told))) << reports[0].toStdString();
  EXPECT_TRUE(testing::ReadBytes(file) == bytes) << "the book was changed";
  ExpectTheMainWindowChecksAndPrints(testing::WindowDriver(window), printer);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnusableBook,
                         ::testing::Values(BookFault{"random_bytes", "壊れています"},
                                           BookFault{"read_only_folder", "書き込め"}));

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

// A book too large to keep in the window: rows are read when shown, and sorting, asking
// for changes and reading it again happen beside the window while it goes on answering.
TEST_F(BookWindowTest, ALargeBookIsSortedReadAndAskedForChangesBesideTheWindow) {
  const std::filesystem::path file = folder.path() / kBookFileName;
  constexpr int kEntries = static_cast<int>(kMostEntriesKept) + 500;
  SqliteBook(file).Import(testing::GeneratedBook(kEntries), DuplicateChoice::Skip);
  BookWindow* book = OpenBook();
  ASSERT_NE(book, nullptr);
  auto* table = book->findChild<QTableView*>("book.table");
  auto* model = static_cast<BookTableModel*>(table->model());
  ASSERT_EQ(model->rowCount(), kEntries);

  // A row not yet shown is read from the book as it is now.
  SqliteBook other(file);
  BookEntry changed = other.Current(std::vector<std::int64_t>{model->IdAt(kEntries - 1)}).front();
  changed.note = u"別の端末で変更";
  other.Update(changed);
  EXPECT_EQ(model->index(kEntries - 1, static_cast<int>(ListColumn::kNote)).data().toString(),
            QStringLiteral("別の端末で変更"));

  // Sorted beside the window: the click returns before the order is there.
  table->sortByColumn(0, Qt::DescendingOrder);
  EXPECT_FALSE(model->Sort().has_value());
  ASSERT_TRUE(QTest::qWaitFor([model] { return model->Sort().has_value(); }, 10000));
  const std::vector<std::int64_t> expected = other.IdsInOrder(ListColumn::kName, false);
  EXPECT_EQ(model->IdAt(0), expected.front());
  EXPECT_EQ(model->IdAt(kEntries - 1), expected.back());

  // Another desk adds one: asking returns at once and the list follows, still sorted, with
  // the search kept.
  book->findChild<QLineEdit*>("book.search")->setText(QStringLiteral("んんん"));
  EXPECT_EQ(model->rowCount(), 0);
  BookEntry added = testing::GeneratedBook(1).front();
  added.name = u"んんん　最後";
  added.telephone = u"09-9999-9999";
  const std::int64_t added_id = other.Add(added).id;
  book->ReloadIfChanged();
  ASSERT_TRUE(QTest::qWaitFor([model] { return model->rowCount() == 1; }, 20000));
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("んんん　最後"));
  book->findChild<QLineEdit*>("book.search")->clear();
  ASSERT_EQ(model->rowCount(), kEntries + 1);
  const std::vector<std::int64_t> now = other.IdsInOrder(ListColumn::kName, false);
  EXPECT_EQ(model->RowOf(added_id), std::find(now.begin(), now.end(), added_id) - now.begin());

  // Removed at the window: gone from the list once the book has been read again.
  book->findChild<QLineEdit*>("book.search")->setText(QStringLiteral("んんん"));
  ASSERT_EQ(model->rowCount(), 1);
  table->setCurrentIndex(model->index(0, 0));
  agree = true;
  QTest::mouseClick(book->findChild<QPushButton*>("book.remove"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([model, book] { return model->rowCount() == 0 && !book->Loading(); }, 20000));
  book->findChild<QLineEdit*>("book.search")->clear();
  EXPECT_EQ(model->rowCount(), kEntries);
  EXPECT_EQ(model->IdAt(0), expected.front());
  EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
}

}  // namespace
}  // namespace hakobune
