#include "ui/book_window.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "book/destination_transfer.h"
#include "book/entry_reread.h"
#include "ui/batch_print_dialog.h"
#include "ui/book_copy.h"
#include "ui/book_csv_actions.h"
#include "ui/book_entry_dialog.h"
#include "ui/glyph_warning.h"
#include "ui/history_window.h"
#include "ui/named_button.h"
#include "ui/plain_message.h"
#include "ui/qt_text.h"
#include "ui/tracking_box.h"
#include "ui/tracking_numbers_dialog.h"

namespace hakobune {

namespace {

constexpr char16_t kTitle[] = u"お届け先帳";
constexpr int kChangeCheckDelayMs = 300;
// More rows than a maximised window shows, so the first screen is whole before the rest.
constexpr std::size_t kFirstEntries = 200;
// A book up to this size is read again at once after a change, in a few hundredths of a
// second; a larger one in the background, while the list shows its rows as they are now.
constexpr std::size_t kReadAtOnce = 10000;
// Entries read at a time to make the index: their texts are dropped once keyed.
constexpr std::size_t kEntriesKeyedTogether = 5000;

}  // namespace

struct BookWindow::LoadedBook {
  std::string mark;
  BookIndex index;
  std::optional<BookFailure> failure;
};

namespace {

// The book's mark, then every entry's id and search key, and the ids in the list's order
// when it is sorted. Throws BookFailure.
void ReadIndex(BookStorage& storage, std::optional<std::pair<ListColumn, bool>> sort, std::string& mark,
               BookIndex& index, std::stop_token stop = {}) {
  mark = storage.ChangeMark();
  storage.Each(kEntriesKeyedTogether, [&index, &stop](std::vector<BookEntry>& entries) {
    for (BookEntry& entry : entries) index.Add(std::move(entry));
    return !stop.stop_requested();
  });
  if (sort) index.sorted = BookIndex::Sorted{sort->first, sort->second, storage.IdsInOrder(sort->first, sort->second)};
}

}  // namespace

BookWindow::BookWindow(WaybillWindow& main_window, std::unique_ptr<BookStorage> storage, const QString& place,
                       BookReader reader)
    : QWidget(&main_window, Qt::Window),
      main_window_(main_window),
      storage_(std::move(storage)),
      reader_(std::move(reader)) {
  setObjectName(QStringLiteral("book_window"));
  setWindowTitle(place.isEmpty() ? QString::fromUtf16(kTitle)
                                 : QString::fromUtf16(kTitle) + QStringLiteral(" — ") + place);
  resize(1000, 560);
  ConnectModel();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildSearch());
  layout->addWidget(BuildTable());
  layout->addWidget(BuildNotes());
  layout->addWidget(loading_note_);
  layout->addLayout(BuildButtons());
  AddWindowKeys();
  UseMessageBoxes();
  StartReading();
}

// Escape clears the search, and closes the window when there is none.
void BookWindow::AddWindowKeys() {
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, [this] {
    if (!search_->text().isEmpty()) {
      search_->clear();
      search_->setFocus(Qt::ShortcutFocusReason);
      return;
    }
    CloseToMainWindow();
  });
}

// Ctrl+B is also the main window's key for the book, and this window belongs to it, so a
// shortcut of its own would be ambiguous: the key is taken here before the shortcuts see it.
bool BookWindow::event(QEvent* event) {
  const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (key && static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_B)) {
    event->accept();
    if (event->type() == QEvent::KeyPress) CloseToMainWindow();
    return true;
  }
  return QWidget::event(event);
}

// The operator goes on where the book was opened from.
void BookWindow::CloseToMainWindow() {
  close();
  main_window_.activateWindow();
}

// The first match, selected and shown as selected, so that what Enter uses is what the
// operator sees highlighted.
bool BookWindow::SelectFirstMatchUnlessSelected() {
  if (table_->selectionModel()->hasSelection()) return true;
  const QModelIndex current = table_->currentIndex();
  return SelectRow(current.isValid() ? current.row() : 0);
}

void BookWindow::ConnectModel() {
  model_.SetSource([this](std::span<const std::int64_t> ids) { return storage_->Current(ids); },
                   [this](ListColumn column, bool ascending) { return storage_->IdsInOrder(column, ascending); });
  // Rows are read while the list is painted: what went wrong is said after the painting.
  connect(&model_, &BookTableModel::readFailed, this,
          [this](const BookFailure& failure) { QTimer::singleShot(0, this, [this, failure] { Report(failure); }); });
  if (reader_) {
    model_.sort_elsewhere = [this](ListColumn column, bool ascending) {
      Beside([this, column, ascending](BookStorage& book) -> std::function<void()> {
        auto sorted = std::make_shared<std::vector<std::int64_t>>(book.IdsInOrder(column, ascending));
        return [this, column, ascending, sorted] { model_.TakeSort(column, ascending, *sorted); };
      });
    };
  }
}

// A keystroke filters the entries in memory at once; once typing pauses, the search asks
// the book whether other desks have committed changes since and shows them. Asking reads
// the whole table, too slow for every keystroke of a large book.
QLineEdit* BookWindow::BuildSearch() {
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("book.search"));
  search_->setAccessibleName(QStringLiteral("お届け先帳 検索"));
  search_->setPlaceholderText(
      QStringLiteral("検索（氏名・フリガナ・住所・電話番号・会社名・メモなど、かな・半角全角を問わず）"));
  search_->setClearButtonEnabled(true);
  auto* changes = new QTimer(this);
  changes->setSingleShot(true);
  changes->setInterval(kChangeCheckDelayMs);
  connect(changes, &QTimer::timeout, this, [this] { ReloadIfChanged(); });
  connect(search_, &QLineEdit::textChanged, this, [this, changes](const QString& typed) {
    model_.SetQuery(typed);
    changes->start();
  });
  search_->installEventFilter(this);
  return search_;
}

QTableView* BookWindow::BuildTable() {
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("book.table"));
  table_->setAccessibleName(QStringLiteral("お届け先の一覧"));
  table_->setModel(&model_);
  // Unsorted at first: enabling sorting sorts by the header's indicator, and sorting a
  // large book asks the book to order all of it.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setSortingEnabled(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(22);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->installEventFilter(this);
  connect(table_, &QTableView::doubleClicked, this, [this] { UseSelected(); });
  return table_;
}

// The status line, and the note shown while the whole book is read; both hidden at first.
QLabel* BookWindow::BuildNotes() {
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("book.status"));
  status_->setStyleSheet(QStringLiteral("color: #b00000"));
  status_->hide();
  loading_note_ = new QLabel(QStringLiteral("お届け先を読み込んでいます…"), this);
  loading_note_->setObjectName(QStringLiteral("book.loading"));
  loading_note_->hide();
  return status_;
}

QHBoxLayout* BookWindow::BuildButtons() {
  auto* buttons = new QHBoxLayout;
  auto add = [this, buttons](const char* caption, const char* name, void (BookWindow::*action)()) {
    QPushButton* button = NamedButton(QString::fromUtf8(caption), name, this);
    connect(button, &QPushButton::clicked, this, action);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* use = add("この宛先を使う", "book.use", &BookWindow::UseSelected);
  use->setDefault(true);
  use->setToolTip(QStringLiteral("この宛先を使う (Enter)"));
  WithShortcut(add("新規", "book.new", &BookWindow::AddNew), Qt::CTRL | Qt::Key_N);
  WithShortcut(add("編集", "book.edit", &BookWindow::EditSelected), Qt::Key_F2);
  // The search box keeps Delete for its own text; on the list it removes, after asking.
  WithShortcut(add("削除", "book.remove", &BookWindow::RemoveSelected), Qt::Key_Delete);
  WithShortcut(add("現在のお届け先を保存", "book.save_current", &BookWindow::SaveCurrentDestination),
               Qt::CTRL | Qt::Key_S);
  WithShortcut(add("一括印刷", "book.batch_print", &BookWindow::PrintSelectedBatch), Qt::CTRL | Qt::Key_P);
  (new BookCsvActions(*this, *storage_, main_window_.model(), reader_))->AddButtons(*buttons);
  buttons->addStretch();
  copy_local_ =
      WithShortcut(add("このパソコンのお届け先帳をサーバーへコピー", "book.copy_local", &BookWindow::CopyLocalBook),
                   Qt::CTRL | Qt::SHIFT | Qt::Key_U);
  copy_local_->hide();
  WithShortcut(add("発行履歴", "book.history", &BookWindow::ShowHistory), kHistoryKeys);
  return buttons;
}

void BookWindow::UseMessageBoxes() {
  tell = [this](const QString& message) { TellPlain(this, QMessageBox::Warning, QString::fromUtf16(kTitle), message); };
  confirm = [this](const QString& question) { return AskPlain(this, QString::fromUtf16(kTitle), question); };
  edit_entry = [this](BookEntry& entry) {
    BookEntryDialog dialog(entry, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    entry = dialog.Entry();
    return true;
  };
  show_batch_summary = [this](const QString& text) { BatchSummaryDialog(text, this).exec(); };
  ask_tracking_numbers = [this](const std::vector<PrintRecord>& printed) -> std::optional<std::vector<std::u16string>> {
    TrackingNumbersDialog dialog(printed, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Numbers();
  };
}

void BookWindow::StartReading() {
  if (!reader_) {
    Reload();
    return;
  }
  ShowFirstEntries();
  // The rest is read once the first screen is painted: the reading's own connection (on a
  // server, a login) would otherwise take the processor the first screen needs.
  const std::uint64_t generation = ++generation_;
  loading_ = true;
  loading_note_->show();
  QTimer::singleShot(0, this, [this, generation] {
    if (generation == generation_) LoadInBackground();
  });
}

BookWindow::~BookWindow() = default;

void BookWindow::ShowFirstEntries() {
  try {
    model_.SetEntries(storage_->First(kFirstEntries));
  } catch (const BookFailure& failure) {
    Report(failure);
  }
}

// The reading thread has a connection of its own, since a connection belongs to the
// thread that opened it, and makes the search keys too; the window only takes the result.
void BookWindow::LoadInBackground() {
  loading_ = true;
  loading_note_->show();
  // Starting another reading would wait here for the one under way, seconds in a large
  // book: the book is read once more when that one ends.
  if (loader_running_) {
    load_again_ = true;
    return;
  }
  const std::uint64_t generation = ++generation_;
  loader_running_ = true;
  loader_ = std::jthread([this, generation, reader = reader_, sort = model_.Sort()](std::stop_token stop) {
    auto loaded = std::make_shared<LoadedBook>();
    try {
      std::unique_ptr<BookStorage> storage = reader();
      ReadIndex(*storage, sort, loaded->mark, loaded->index, stop);
    } catch (const BookFailure& failure) {
      loaded->failure = failure;
    } catch (const std::exception&) {
      loaded->failure = BookFailure(u"お届け先帳を読み込めませんでした。");
    }
    QMetaObject::invokeMethod(
        this,
        [this, generation, loaded] {
          loader_running_ = false;
          if (std::exchange(load_again_, false)) {
            LoadInBackground();
            return;
          }
          TakeLoaded(generation, *loaded);
        },
        Qt::QueuedConnection);
  });
}

void BookWindow::TakeLoaded(std::uint64_t generation, LoadedBook& loaded) {
  if (generation != generation_) return;
  loading_ = false;
  loading_note_->hide();
  if (loaded.failure) {
    Report(*loaded.failure);
    return;
  }
  const std::int64_t selected = SelectedId();
  model_.SetIndex(std::move(loaded.index));
  change_mark_ = std::move(loaded.mark);
  status_->hide();
  Select(selected);
}

void BookWindow::OfferLocalCopy(std::function<ImportCounts()> copy) {
  copy_local_book_ = std::move(copy);
  copy_local_->setVisible(static_cast<bool>(copy_local_book_));
}

bool BookWindow::Large() const { return reader_ && model_.BookSize() > kReadAtOnce; }

void BookWindow::Beside(std::function<std::function<void()>(BookStorage&)> work) {
  if (beside_busy_) {
    beside_next_ = [this, work = std::move(work)]() mutable { Beside(std::move(work)); };
    return;
  }
  beside_busy_ = true;
  beside_ = std::jthread([this, reader = reader_, work = std::move(work)] {
    std::function<void()> then;
    try {
      std::unique_ptr<BookStorage> book = reader();
      then = work(*book);
    } catch (const BookFailure& failure) {
      then = [this, failure] { Report(failure); };
    } catch (const std::exception&) {
      then = [this] { Report(BookFailure(u"お届け先帳を読み込めませんでした。")); };
    }
    QMetaObject::invokeMethod(
        this,
        [this, then] {
          beside_busy_ = false;
          if (then) then();
          if (beside_next_) std::exchange(beside_next_, nullptr)();
        },
        Qt::QueuedConnection);
  });
}

void BookWindow::Reload() {
  if (Large()) {
    // The rows shown are read again at once; the list's search and order follow.
    model_.ForgetShown();
    LoadInBackground();
    return;
  }
  // A reading still running in the background would show an older book than this one.
  ++generation_;
  loading_ = false;
  loading_note_->hide();
  try {
    std::string mark;
    BookIndex index;
    ReadIndex(*storage_, model_.Sort(), mark, index);
    model_.SetIndex(std::move(index));
    change_mark_ = std::move(mark);
    status_->hide();
  } catch (const BookFailure& failure) {
    Report(failure);
  }
}

void BookWindow::ReloadIfChanged() {
  if (loading_) return;
  if (Large()) {
    // Asking reads every row's version: a moment for a small book, too long for the
    // window's thread in a large one.
    Beside([this](BookStorage& book) -> std::function<void()> {
      auto mark = std::make_shared<std::string>(book.ChangeMark());
      return [this, mark] {
        if (*mark == change_mark_ || loading_) return;
        const std::int64_t selected = SelectedId();
        Reload();
        Select(selected);
      };
    });
    return;
  }
  try {
    if (storage_->ChangeMark() == change_mark_) {
      status_->hide();
      return;
    }
  } catch (const BookFailure& failure) {
    Report(failure);
    return;
  }
  const std::int64_t selected = SelectedId();
  Reload();
  Select(selected);
}

void BookWindow::Report(const BookFailure& failure) {
  // A change whose fate is unknown is not a passing state of the line: the reading that
  // follows would clear it before the operator saw it.
  if (failure.fault() == BookFault::kUnreachable && failure.message() != kOutcomeUnknown) {
    status_->setText(ToQString(failure.message()));
    status_->show();
    return;
  }
  tell(ToQString(failure.message()));
}

void BookWindow::Select(std::int64_t entry_id) {
  if (entry_id != 0) SelectRow(model_.RowOf(entry_id));
}

// The row current and shown selected; false when the list has no such row.
bool BookWindow::SelectRow(int row) {
  if (row < 0 || row >= model_.rowCount()) return false;
  table_->setCurrentIndex(model_.index(row, 0));
  table_->selectRow(row);
  return true;
}

std::optional<BookEntry> BookWindow::Selected() const {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return std::nullopt;
  return model_.EntryAt(current.row());
}

std::int64_t BookWindow::SelectedId() const {
  const QModelIndex current = table_->currentIndex();
  return current.isValid() ? model_.IdAt(current.row()) : 0;
}

std::vector<BookEntry> BookWindow::SelectedInOrder() const {
  QModelIndexList rows = table_->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<int> numbers;
  for (const QModelIndex& row : rows) numbers.push_back(row.row());
  return model_.EntriesAt(numbers);
}

// Enter on the table uses the entry, as a double-click does. In the search box, Down goes to
// the list with the first match selected, and Enter uses the selected entry or the first match.
// A list reached by Tab shows its current row selected.
bool BookWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
    SelectFirstMatchUnlessSelected();
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == table_ && enter) {
    UseSelected();
    return true;
  }
  if (watched == search_ && key == Qt::Key_Down) {
    if (SelectRow(0)) table_->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (watched == search_ && enter) {
    if (SelectFirstMatchUnlessSelected()) UseSelected();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Coming back to the book after work elsewhere (the main window, another program), the
// operator sees what other desks have changed meanwhile. Asked after the event, so that a
// dialog of this window closing never has the list replaced under it.
void BookWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, [this] { ReloadIfChanged(); });
}

void BookWindow::Change(const std::function<void()>& change, std::int64_t entry_id) {
  try {
    change();
  } catch (const BookFailure& failure) {
    Report(failure);
  }
  Reload();
  Select(entry_id);
}

void BookWindow::CopyLocalBook() {
  if (!copy_local_book_ || !confirm(QStringLiteral("このパソコンのお届け先帳をサーバーのお届け先帳へコピーしますか？"
                                                   "同じ氏名と電話番号の宛先は、新しく変更された方を残します。")))
    return;
  Change([this] {
    const ImportCounts counts = copy_local_book_();
    tell(QStringLiteral("%1 件を追加し、%2 件を新しい内容にしました（%3 件はサーバーの方が新しいため残しました）。")
             .arg(counts.added)
             .arg(counts.updated)
             .arg(counts.skipped));
  });
}

void BookWindow::UseSelected() {
  const std::optional<BookEntry> selected = Selected();
  if (!selected) return;
  const BookEntry shown = *selected;
  RereadEntry chosen;
  try {
    chosen = ReadAgain(*storage_, {&shown, 1}).front();
  } catch (const BookFailure& failure) {
    Report(failure);
    return;
  }
  if (chosen.now == EntryNow::kRemoved) {
    tell(QStringLiteral("この宛先はほかのプログラムで削除されています。"));
    Reload();
    return;
  }
  main_window_.Run([this, &chosen] { UseEntry(main_window_.model(), chosen.entry); });
  if (chosen.now == EntryNow::kChanged) {
    ReloadIfChanged();
    Select(chosen.entry.id);
    status_->setText(QStringLiteral("内容が変わっていたので新しい内容を使いました。"));
    status_->show();
  }
  main_window_.activateWindow();
}

bool BookWindow::Edit(BookEntry& entry) {
  for (;;) {
    if (!edit_entry(entry)) return false;
    const TakenDestination checked = CheckEntry(entry, main_window_.model());
    if (checked.entry) {
      entry = *checked.entry;
      // Kept all the same: the check passes it, and the printer may have the font.
      if (const std::u32string missing = CharactersWithoutGlyph(main_window_.model(), entry); !missing.empty())
        tell(GlyphWarningText(missing));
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
  const std::optional<BookEntry> selected = Selected();
  if (!selected) return;
  BookEntry entry = *selected;
  if (!Edit(entry)) return;
  Change([&] { storage_->Update(entry); }, entry.id);
}

void BookWindow::RemoveSelected() {
  const std::optional<BookEntry> selected = Selected();
  if (!selected) return;
  const BookEntry entry = *selected;
  if (!confirm(QStringLiteral("「%1」をお届け先帳から削除しますか？").arg(ToQString(entry.name)))) return;
  Change([&] { storage_->Remove(entry); }, entry.id);
}

void BookWindow::SaveCurrentDestination() {
  TakenDestination taken;
  main_window_.Run([this, &taken] { taken = TakeDestination(main_window_.model()); });
  if (!taken.entry) {
    tell(ToQString(taken.reason));
    return;
  }
  Change([&] { storage_->Add(*taken.entry); });
}

void BookWindow::ShowHistory() { ShowHistoryWindow(main_window_); }

void BookWindow::PrintSelectedBatch() {
  const std::vector<BookEntry> chosen = SelectedInOrder();
  if (chosen.empty()) {
    tell(QStringLiteral(
        "一括印刷するお届け先を一覧で選んでください（Ctrl か Shift を押しながらクリックすると複数選べます）。"));
    return;
  }
  const std::optional<BatchSummary> summary = RunBatchWithProgress(main_window_, chosen, *storage_, this);
  Reload();  // the printed entries' dates
  if (summary) show_batch_summary(ToQString(SummaryText(*summary)));
  if (PrintKeeper* keeper = main_window_.print_keeper) {
    const std::vector<PrintRecord> printed = keeper->TakePrinted();
    if (printed.empty()) return;
    const std::optional<std::vector<std::u16string>> numbers = ask_tracking_numbers(printed);
    if (numbers) {
      for (std::size_t i = 0; i < printed.size() && i < numbers->size(); ++i)
        if (!(*numbers)[i].empty()) keeper->SetTrackingNumber(printed[i].key, (*numbers)[i]);
    }
    ShowKeeperNotice(main_window_, QStringLiteral("一括印刷の発行履歴を記録しました。"));
  }
}

BookWindow* OpenBookWindow(WaybillWindow& main_window, std::shared_ptr<const BookShelf> shelf) {
  try {
    auto* window = new BookWindow(main_window, shelf->Open(), QString::fromStdU16String(shelf->Place()),
                                  [shelf] { return shelf->Open(); });
    if (shelf->HasDeskBookBeside())
      window->OfferLocalCopy([window, shelf] { return CopyDeskBookBeside(*shelf, window); });
    return window;
  } catch (const BookFailure& failure) {
    if (main_window.report_failure) main_window.report_failure(ToQString(failure.message()));
    return nullptr;
  }
}

}  // namespace hakobune
