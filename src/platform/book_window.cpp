/*
 * Joins the search box, the table and the buttons to the storage, the table model and the main
 * window. Additions, edits and removals made here go through Change, which tells of a BookFailure
 * and then reads the storage again, so the table follows what is stored and not what was
 * attempted. New and edited entries first pass through Edit, which repeats the form until the
 * entry is accepted or the operator cancels. Actions on a row copy the entry that Selected points
 * to, because a reload replaces the model's entries.
 */
#include "platform/book_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QVBoxLayout>

#include "book/destination_transfer.h"
#include "platform/book_csv_actions.h"
#include "platform/book_entry_dialog.h"
#include "platform/qt_text.h"
#include "platform/sqlite_book.h"

namespace hakobune {

namespace {

constexpr char16_t kTitle[] = u"お届け先帳";

QPushButton* Button(const char16_t* caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf16(caption), parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setAccessibleName(QString::fromUtf16(caption));
  return button;
}

}  // namespace

// The parent makes the main window delete this one; Qt::Window still gives it a frame of its own.
BookWindow::BookWindow(WaybillWindow& main_window, std::unique_ptr<BookStorage> storage)
    : QWidget(&main_window, Qt::Window), main_window_(main_window), storage_(std::move(storage)) {
  setObjectName(QStringLiteral("book_window"));
  setWindowTitle(QString::fromUtf16(kTitle));
  resize(1000, 560);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("book.search"));
  search_->setAccessibleName(QStringLiteral("お届け先帳 検索"));
  search_->setPlaceholderText(QStringLiteral("検索（氏名・住所・電話番号・会社名・メモなど、かな・半角全角を問わず）"));
  search_->setClearButtonEnabled(true);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("book.table"));
  table_->setAccessibleName(QStringLiteral("お届け先の一覧"));
  table_->setModel(&model_);
  table_->setSortingEnabled(true);
  // Enabling sorting makes Qt sort at once by the header's current column. Sorting by -1
  // afterwards clears the indicator and brings back the storage order.
  table_->sortByColumn(-1, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(22);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  QPushButton* use = Button(u"この宛先を使う", "book.use", this);
  use->setDefault(true);
  QPushButton* add = Button(u"新規", "book.new", this);
  QPushButton* edit = Button(u"編集", "book.edit", this);
  QPushButton* remove = Button(u"削除", "book.remove", this);
  QPushButton* save = Button(u"現在のお届け先を保存", "book.save_current", this);
  for (QPushButton* button : {use, add, edit, remove, save}) buttons->addWidget(button);
  (new BookCsvActions(*this, *storage_, main_window_.model()))->AddButtons(*buttons);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(search_);
  layout->addWidget(table_);
  layout->addLayout(buttons);

  connect(search_, &QLineEdit::textChanged, this, [this](const QString& typed) { model_.SetQuery(typed); });
  connect(table_, &QTableView::doubleClicked, this, [this] { UseSelected(); });
  connect(use, &QPushButton::clicked, this, [this] { UseSelected(); });
  connect(add, &QPushButton::clicked, this, [this] { AddNew(); });
  connect(edit, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  connect(save, &QPushButton::clicked, this, [this] { SaveCurrentDestination(); });

  tell = [this](const QString& message) { QMessageBox::warning(this, QString::fromUtf16(kTitle), message); };
  confirm = [this](const QString& question) {
    return QMessageBox::question(this, QString::fromUtf16(kTitle), question) == QMessageBox::Yes;
  };
  // The caller's entry is overwritten only when the form is accepted.
  edit_entry = [this](BookEntry& entry) {
    BookEntryDialog dialog(entry, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    entry = dialog.Entry();
    return true;
  };
  // This comes after tell is set, since Reload calls it on failure and an empty std::function
  // would throw.
  Reload();
}

void BookWindow::Reload() {
  try {
    // If All throws, SetEntries is not reached and the rows already shown stay.
    model_.SetEntries(storage_->All());
  } catch (const BookFailure& failure) {
    tell(ToQString(failure.message()));
  }
}

// Gives the current row's entry, even when several rows are selected, or null when there is none.
// The pointer leads into the model and is good only until the entries are next replaced.
const BookEntry* BookWindow::Selected() const {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return nullptr;
  return &model_.EntryAt(current.row());
}

// Enter on the table uses the entry, as a double-click does.
bool BookWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      UseSelected();
      // Returning true keeps the key press from the table's own handling.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BookWindow::Change(const std::function<void()>& change) {
  try {
    change();
  } catch (const BookFailure& failure) {
    tell(ToQString(failure.message()));
  }
  // Runs after success and failure alike, outside the try block, because Reload handles its own
  // BookFailure.
  Reload();
}

void BookWindow::UseSelected() {
  const BookEntry* entry = Selected();
  if (!entry) return;
  const BookEntry chosen = *entry;
  main_window_.Run([this, &chosen] { UseEntry(main_window_.model(), chosen); });
  main_window_.activateWindow();
}

// A refused entry keeps what the operator typed, so the form opens again with that text after the
// reason is told. On success the entry is replaced by the one CheckEntry returned. On false it may
// hold refused text, so callers pass a copy and drop it.
bool BookWindow::Edit(BookEntry& entry) {
  for (;;) {
    if (!edit_entry(entry)) return false;
    const TakenDestination checked = CheckEntry(entry, main_window_.model());
    if (checked.entry) {
      entry = *checked.entry;
      return true;
    }
    tell(ToQString(checked.reason));
  }
}

void BookWindow::AddNew() {
  BookEntry entry;
  if (!Edit(entry)) return;
  Change([&] { storage_->Add(entry); });
}

void BookWindow::EditSelected() {
  const BookEntry* selected = Selected();
  if (!selected) return;
  BookEntry entry = *selected;
  if (!Edit(entry)) return;
  Change([&] { storage_->Update(entry); });
}

void BookWindow::RemoveSelected() {
  const BookEntry* selected = Selected();
  if (!selected) return;
  // Copied before asking: the message box runs an event loop, during which the model could be
  // refilled.
  const BookEntry entry = *selected;
  if (!confirm(QStringLiteral("「%1」をお届け先帳から削除しますか？").arg(ToQString(entry.name)))) return;
  Change([&] { storage_->Remove(entry.id); });
}

void BookWindow::SaveCurrentDestination() {
  TakenDestination taken;
  // The lambda fills a local variable by reference, so it must have finished when Run returns.
  main_window_.Run([this, &taken] { taken = TakeDestination(main_window_.model()); });
  if (!taken.entry) {
    tell(ToQString(taken.reason));
    return;
  }
  Change([&] { storage_->Add(*taken.entry); });
}

BookWindow* OpenBookWindow(WaybillWindow& main_window) {
  const std::filesystem::path folder = main_window.model().settings_file().parent_path();
  try {
    // A failure of the first read is told by the window's own Reload; one thrown while opening the
    // book arrives in the catch below.
    return new BookWindow(main_window, std::make_unique<SqliteBook>(folder / kBookFileName));
  } catch (const BookFailure& failure) {
    if (main_window.report_failure) main_window.report_failure(ToQString(failure.message()));
    return nullptr;
  }
}

}  // namespace hakobune
