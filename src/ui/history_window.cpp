#include "ui/history_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QVBoxLayout>
#include <memory>

#include "history/history_csv.h"
#include "history/history_view.h"
#include "history/reprint.h"
#include "ui/csv_file_dialog.h"
#include "ui/named_button.h"
#include "ui/plain_message.h"
#include "ui/qt_text.h"
#include "ui/tracking_box.h"
#include "ui/waybill_widgets.h"
#include "waybill/control_table.h"
#include "waybill/mark_captions.h"

namespace hakobune {

namespace {

constexpr char16_t kTitle[] = u"発行履歴";
constexpr int kCanvasWidth = 763;
constexpr int kCanvasHeight = 468;
// Read and shown before the rest of a large history.
constexpr std::size_t kFirstRecords = 200;
// The picture's お問合せ番号 box, below its label.
constexpr QRect kTrackingBox(330, 214, 190, 22);

QLineEdit* LabelledBox(const QString& caption, const char* name, QHBoxLayout* row, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setAccessibleName(QString(caption).remove(u'&'));
  label->setBuddy(box);
  row->addWidget(label);
  row->addWidget(box);
  return box;
}

}  // namespace

HistoryWindow::HistoryWindow(WaybillWindow& main_window, HistoryOpener open_history)
    : QWidget(&main_window, Qt::Window), main_window_(main_window), open_history_(std::move(open_history)) {
  setObjectName(QStringLiteral("history_window"));
  setWindowTitle(QString::fromUtf16(kTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1200, 900);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  search_ = LabelledBox(QStringLiteral("検索(&F)"), "history.search", top, this);
  search_->setPlaceholderText(QStringLiteral("名前・住所・電話番号・お問合せ番号"));
  search_->setClearButtonEnabled(true);
  first_day_ = LabelledBox(QStringLiteral("期間(&D)"), "history.first_day", top, this);
  first_day_->setAccessibleName(QStringLiteral("期間 始まりの日"));
  first_day_->setPlaceholderText(QStringLiteral("2026-12-01"));
  top->addWidget(new QLabel(QStringLiteral("～"), this));
  last_day_ = new QLineEdit(this);
  last_day_->setObjectName(QStringLiteral("history.last_day"));
  last_day_->setAccessibleName(QStringLiteral("期間 終わりの日"));
  last_day_->setPlaceholderText(QStringLiteral("2026-12-31"));
  top->addWidget(last_day_);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("history.list"));
  table_->setAccessibleName(QStringLiteral("発行履歴の一覧"));
  table_->setModel(&model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  middle->addWidget(table_, 4);
  days_ = new QListWidget(this);
  days_->setObjectName(QStringLiteral("history.days"));
  days_->setAccessibleName(QStringLiteral("日ごとの発行枚数"));
  days_->setMaximumWidth(180);
  days_->setToolTip(QStringLiteral("日を選ぶと（クリックか Enter）その日の送り状だけを表示します"));
  days_->setAccessibleDescription(days_->toolTip());
  middle->addWidget(days_, 1);
  layout->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  canvas_ = new QLabel(this);
  canvas_->setObjectName(QStringLiteral("history.picture"));
  canvas_->setAccessibleName(QStringLiteral("選んだ送り状"));
  canvas_->setFixedSize(kCanvasWidth, kCanvasHeight);
  canvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  BuildWaybillCanvas(canvas_);
  // The お問合せ番号 the operator gave, in the picture's box for it.
  auto* tracking = new QLabel(canvas_);
  tracking->setObjectName(QStringLiteral("history.tracking_number"));
  tracking->setAccessibleName(QStringLiteral("お問合せ番号"));
  tracking->setGeometry(kTrackingBox);
  QFont tracking_font = tracking->font();
  tracking_font.setPointSizeF(12);
  tracking->setFont(tracking_font);
  bottom->addWidget(canvas_);
  auto* buttons = new QVBoxLayout;
  auto add = [this, buttons](const char* caption, const char* name, std::function<void()> action,
                             const QKeySequence& keys) {
    QPushButton* button = WithShortcut(NamedButton(QString::fromUtf8(caption), name, this), keys);
    connect(button, &QPushButton::clicked, this, std::move(action));
    buttons->addWidget(button);
  };
  add(
      "再印刷", "history.reprint", [this] { Reprint(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
  add(
      "CSV 書き出し", "history.export", [this] { Export(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
  add(
      "期間を削除", "history.remove_range", [this] { RemoveRange(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
  add(
      "読み直し", "history.reload", [this] { Reload(); }, QKeySequence(Qt::Key_F5));
  buttons->addStretch();
  bottom->addLayout(buttons);
  layout->addLayout(bottom);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("history.status"));
  status_->setAccessibleName(QStringLiteral("発行履歴の知らせ"));
  layout->addWidget(status_);

  // The first match is shown over the picture as the operator types; the cursor stays in
  // the search.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& typed) {
    model_.Search(typed);
    if (model_.rowCount() > 0) table_->selectRow(0);
    ShowSelected();
  });
  for (QLineEdit* day : {first_day_, last_day_}) connect(day, &QLineEdit::returnPressed, this, [this] { Reload(); });
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowSelected(); });
  connect(days_, &QListWidget::itemClicked, this, &HistoryWindow::ChooseDay);
  connect(days_, &QListWidget::itemActivated, this, &HistoryWindow::ChooseDay);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
    if (!search_->text().isEmpty())
      search_->clear();
    else
      close();
  });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this), &QShortcut::activated, this, &QWidget::close);
  setTabOrder(search_, first_day_);
  setTabOrder(first_day_, last_day_);
  setTabOrder(last_day_, table_);
  setTabOrder(table_, days_);

  tell = [this](const QString& message) { TellPlain(this, QMessageBox::Warning, QString::fromUtf16(kTitle), message); };
  confirm = [this](const QString& question) { return AskPlain(this, QString::fromUtf16(kTitle), question); };
  ask_printer = [this](const QStringList& printers, int offered) -> std::optional<int> {
    bool chosen = false;
    const QString name = QInputDialog::getItem(
        this, QString::fromUtf16(kTitle),
        QStringLiteral("この送り状を印刷したプリンターはもうありません。再印刷するプリンターを選んでください。"),
        printers, std::max(offered, 0), false, &chosen);
    if (!chosen) return std::nullopt;
    return static_cast<int>(printers.indexOf(name));
  };
  choose_export_file = [this] { return AskForExportFile(this); };
}

void HistoryWindow::Say(const QString& text) {
  status_->setText(text);
  status_->setAccessibleDescription(text);
}

bool HistoryWindow::Reload() {
  const DayRangeReading reading = ReadDayRange(FromQString(first_day_->text()), FromQString(last_day_->text()));
  if (!reading.range) {
    Say(ToQString(reading.message));
    return false;
  }
  const std::uint64_t generation = ++generation_;
  bool more = false;
  try {
    history_ = open_history_();
    selected_record_.reset();
    std::vector<HistoryRow> first = history_->Rows(*reading.range, kFirstRecords);
    more = first.size() == kFirstRecords;
    range_ = *reading.range;
    // Counting a long history's days takes as long as a search keystroke many times over:
    // it is counted on the reading thread, before the rest of the list.
    ShowDays(more ? std::vector<std::pair<std::u16string, std::size_t>>{} : history_->PrintedPerDay(range_));
    Show(ListOf(std::move(first)), !more);
  } catch (const BookFailure& failure) {
    Say(ToQString(failure.message()));
    return false;
  }
  loading_ = more;
  if (!more) return true;
  loader_ = std::jthread([this, generation, range = range_, open = open_history_] {
    auto list = std::make_shared<std::optional<HistoryList>>();
    auto failed = std::make_shared<QString>();
    try {
      const std::unique_ptr<PrintHistory> history = open();
      QMetaObject::invokeMethod(
          this,
          [this, generation, days = history->PrintedPerDay(range)] {
            if (generation == generation_) ShowDays(days);
          },
          Qt::QueuedConnection);
      *list = ListOf(history->Rows(range));
    } catch (const BookFailure& failure) {
      *failed = ToQString(failure.message());
    }
    QMetaObject::invokeMethod(
        this,
        [this, generation, list, failed] {
          if (generation != generation_) return;
          loading_ = false;
          if (*list)
            Show(std::move(**list), true);
          else
            Say(*failed);
        },
        Qt::QueuedConnection);
  });
  return true;
}

void HistoryWindow::ShowDays(const std::vector<std::pair<std::u16string, std::size_t>>& days) {
  days_->clear();
  for (const auto& [day, count] : days) {
    auto* item = new QListWidgetItem(QStringLiteral("%1　%2枚").arg(ToQString(day)).arg(count), days_);
    item->setData(Qt::UserRole, ToQString(day));
  }
}

void HistoryWindow::ChooseDay(QListWidgetItem* item) {
  if (!item) return;
  const QString day = item->data(Qt::UserRole).toString();
  // A click may also activate the line: the day is read once. Read after the list's own
  // signal has returned, as reading empties the list the item belongs to.
  if (first_day_->text() == day && last_day_->text() == day) return;
  first_day_->setText(day);
  last_day_->setText(day);
  QMetaObject::invokeMethod(
      this, [this] { Reload(); }, Qt::QueuedConnection);
}

void HistoryWindow::Show(HistoryList list, bool whole) {
  const HistoryRow* chosen = Selected();
  const std::string key = chosen ? chosen->key : std::string();
  const std::size_t total = list.rows.size();
  model_.Take(std::move(list));
  model_.Search(search_->text());
  const int row = key.empty() ? -1 : model_.RowOf(key);
  if (row >= 0 || model_.rowCount() > 0) table_->selectRow(row >= 0 ? row : 0);
  Say(whole ? QStringLiteral("%1 件").arg(total) : QStringLiteral("新しい %1 件（残りを読んでいます…）").arg(total));
  ShowSelected();
}

const HistoryRow* HistoryWindow::Selected() const {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid() || current.row() >= model_.rowCount()) return nullptr;
  return &model_.RecordAt(current.row());
}

const PrintRecord* HistoryWindow::SelectedRecord() {
  const HistoryRow* row = Selected();
  if (!row) return nullptr;
  if (selected_record_ && selected_record_->key == row->key) return &*selected_record_;
  selected_record_.reset();
  try {
    if (!history_) history_ = open_history_();
    selected_record_ = history_->Find(row->key);
  } catch (const BookFailure& failure) {
    Say(ToQString(failure.message()));
    return nullptr;
  }
  if (!selected_record_) Say(QStringLiteral("この送り状の記録はもうありません（ほかの端末で削除されました）。"));
  return selected_record_ ? &*selected_record_ : nullptr;
}

// The record's captions on the picture, in its face: bold marks, the texts at the main
// window's size.
void HistoryWindow::ShowSelected() {
  const PrintRecord* record = SelectedRecord();
  canvas_->findChild<QLabel*>(QStringLiteral("history.tracking_number"))
      ->setText(record ? ToQString(record->tracking_number) : QString());
  for (QLabel* label : canvas_->findChildren<QLabel*>()) {
    if (!label->objectName().startsWith(QStringLiteral("preview."))) continue;
    QString caption;
    if (record) {
      for (const NamedText& text : record->captions)
        if (QString::fromStdString(text.name) == label->objectName()) caption = ToQString(text.text);
    }
    label->setText(caption);
    const bool mark = label->objectName().contains(QStringLiteral("mark"));
    QFont font(record ? ToQString(record->face) : QString());
    font.setPointSizeF(mark ? 12 : 11);
    font.setBold(mark);
    label->setFont(font);
  }
}

void HistoryWindow::Reprint() {
  if (!Selected()) {
    Say(QStringLiteral("再印刷する送り状を一覧で選んでください。"));
    return;
  }
  const PrintRecord* selected = SelectedRecord();
  if (!selected) return;
  const PrintRecord record = *selected;
  WaybillForm& form = main_window_.model();
  std::int16_t printer = form.chosen_printer;
  if (ReprintNeedsPrinter(form, record)) {
    QStringList names;
    for (const std::u16string& name : form.printer_list.entries) names << ToQString(name);
    if (names.isEmpty()) {
      Say(QStringLiteral("プリンターがありません。プリンターを登録してから再印刷してください。"));
      return;
    }
    const std::optional<int> chosen = ask_printer(names, form.chosen_printer);
    if (!chosen || *chosen < 0) return;
    printer = static_cast<std::int16_t>(*chosen);
  }
  ReprintResult result = ReprintResult::kPrinterFailed;
  main_window_.Run([&] { result = hakobune::Reprint(form, record, printer); });
  OfferTrackingNumber(main_window_);
  Say(result == ReprintResult::kPrinted ? QStringLiteral("再印刷しました。")
                                        : QStringLiteral("このプリンターでは印刷できません。"));
  Reload();
}

void HistoryWindow::Export() {
  const auto [file, encoding] = choose_export_file();
  if (file.isEmpty()) return;
  // The book's own files lie in the same folder; a CSV never replaces one.
  if (file.endsWith(QStringLiteral(".sqlite")) || file.endsWith(QStringLiteral(".sqlite-wal")) ||
      file.endsWith(QStringLiteral(".sqlite-shm"))) {
    tell(QStringLiteral("%1 はお届け先帳のファイルです。CSV ファイルを選んでください。")
             .arg(QFileInfo(file).fileName()));
    return;
  }
  std::vector<HistoryRow> shown;
  for (int row = 0; row < model_.rowCount(); ++row) shown.push_back(model_.RecordAt(row));
  const CsvWriting written = WriteHistoryCsv(shown, encoding);
  if (!written.ok()) {
    tell(QStringLiteral("書き出しをやめました（ファイルは書いていません）。\n%1 行目: %2")
             .arg(written.refused->line)
             .arg(ToQString(written.refused->reason)));
    return;
  }
  // The file is replaced only once the whole CSV is on the disk.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(written.bytes.data(), static_cast<qint64>(written.bytes.size())) !=
          static_cast<qint64>(written.bytes.size()) ||
      !out.commit()) {
    tell(QStringLiteral("%1 に書き込めません（%2）。").arg(QFileInfo(file).fileName(), out.errorString()));
    return;
  }
  Say(QStringLiteral("%1 件を %2（%3）に書き出しました。")
          .arg(shown.size())
          .arg(QFileInfo(file).fileName(), ToQString(EncodingName(encoding))));
}

void HistoryWindow::RemoveRange() {
  const DayRangeReading reading = ReadDayRange(FromQString(first_day_->text()), FromQString(last_day_->text()));
  if (!reading.range) {
    Say(ToQString(reading.message));
    return;
  }
  const DayRange& range = *reading.range;
  if (range.first.empty() && range.last.empty()) {
    Say(QStringLiteral("削除する期間を入れてください（始まりの日と終わりの日）。"));
    return;
  }
  try {
    const std::unique_ptr<PrintHistory> history = open_history_();
    const std::size_t count = history->Count(range);
    const QString days = QStringLiteral("%1 ～ %2").arg(ToQString(range.first), ToQString(range.last));
    if (count == 0) {
      Say(QStringLiteral("%1 の発行履歴はありません。").arg(days));
      return;
    }
    if (!confirm(
            QStringLiteral("%1 の発行履歴 %2 件を削除します。元に戻せません。よろしいですか？").arg(days).arg(count)))
      return;
    const std::size_t removed = history->Remove(range);
    Reload();
    Say(QStringLiteral("%1 件を削除しました。").arg(removed));
  } catch (const BookFailure& failure) {
    Say(ToQString(failure.message()));
  }
}

void ShowHistoryWindow(WaybillWindow& main_window) {
  if (!main_window.open_history) return;
  auto* window = main_window.findChild<HistoryWindow*>(QStringLiteral("history_window"));
  if (!window) window = new HistoryWindow(main_window, main_window.open_history);
  window->Reload();
  window->show();
  window->raise();
  window->activateWindow();
  window->findChild<QLineEdit*>(QStringLiteral("history.search"))->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace hakobune
