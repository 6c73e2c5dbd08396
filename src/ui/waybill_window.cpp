#include "ui/waybill_window.h"

#include <QIcon>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <variant>

#include "settings/settings_file.h"
#include "ui/glyph_warning.h"
#include "ui/history_window.h"
#include "ui/plain_message.h"
#include "ui/postal_assist.h"
#include "ui/printer_state_line.h"
#include "ui/qt_text.h"
#include "ui/test_print_button.h"
#include "ui/tracking_box.h"
#include "waybill/control_table.h"
#include "waybill/test_sheet.h"

// The pictures are compiled into the platform library, whose resources a static link
// does not register by itself.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace hakobune {

namespace {

constexpr int kClientWidth = 1358;  // 20370 × 9810 twips
constexpr int kClientHeight = 654;

QIcon WindowIcon() {
  QIcon icon;
  for (int size : {48, 32, 24, 16}) icon.addFile(QStringLiteral(":/assets/icon-%1.png").arg(size), QSize(size, size));
  return icon;
}

void RenderLabel(const Label& model, QLabel* widget) {
  if (widget->text() != ToQString(model.caption)) widget->setText(ToQString(model.caption));
  QFont font(ToQString(model.font_face));
  font.setPointSizeF(model.font_size);
  font.setBold(model.bold);
  widget->setFont(font);
  const bool opaque = model.back_style == BackStyle::Opaque;
  widget->setAutoFillBackground(opaque);
  if (opaque) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(model.back_colour, palette));
    widget->setPalette(palette);
  }
}

void RenderBox(const TextBox& model, QWidget* widget) {
  SetBoxText(widget, ToWidgetLines(model.text));
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, ToQColor(model.back_colour, QPalette()));
  widget->setPalette(palette);
  QFont font(ToQString(model.font_face));
  font.setPointSizeF(kDefaultFontSize);
  widget->setFont(font);
}

}  // namespace

WaybillWindow::WaybillWindow(WaybillForm& model, QWidget* parent) : QWidget(parent), model_(model) {
  RegisterAssets();
  setObjectName("waybill_window");
  setWindowTitle(QStringLiteral("ハコブネ送り状印刷"));
  setWindowIcon(WindowIcon());
  QFont font(QString::fromUtf16(kDefaultFace));
  font.setPointSizeF(kDefaultFontSize);
  setFont(font);
  setFixedSize(kClientWidth, kClientHeight);
  BuildWaybillWidgets(this);
  waybill_picture_ = findChild<QWidget*>(QStringLiteral("waybill_picture"));
  printer_state_ = AddPrinterStateLine(this);
  glyph_warning_ = AddGlyphWarning(this);
  Bind();
  // After the print itself: a click that printed nothing says why.
  connect(print_button_.second, &QPushButton::clicked, this, [this] { TellWhyNothingPrinted(); });

  report_failure = [this](const QString& message) {
    TellPlain(this, QMessageBox::Warning, QStringLiteral("ハコブネ送り状印刷"), message);
  };

  // The postal code → address helpers live in their own files and find their boxes by name.
  AttachPostalAssist(this);
  // The postal code hint, shown after the check, shares its place with the printer's state.
  connect(findChild<QPushButton*>(QStringLiteral("check_destination_button")), &QPushButton::clicked, this,
          [this] { RenderPrinters(); });
  // The test print button lives in its own file; it runs like every other click.
  AddTestPrintButton(this, [this] {
    Run([this] { PrintTestSheet(model_); });
    TellWhyNothingPrinted();
  });
  // The お問合せ番号 box after a print, and the history of prints (Ctrl+H), in their own files.
  AddTrackingBox(*this);
  connect(new QShortcut(kHistoryKeys, this), &QShortcut::activated, this, [this] { ShowHistoryWindow(*this); });
}

// Pairs every control of the model with its widget by object name, gives the widget its
// spoken name, and connects the clicks to the model's handlers.
void WaybillWindow::Bind() {
  for (const Control& control : ControlsOf(model_)) {
    QWidget* widget = findChild<QWidget*>(QString::fromStdString(control.object_name));
    if (!widget) throw std::logic_error("no widget for the control " + control.object_name);
    widget->setAccessibleName(ToQString(control.accessible_name));
    // Half-width boxes ask the input method for Latin entry where the desktop offers it.
    if (control.half_width) widget->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferLatin);

    if (TextBox* const* box = std::get_if<TextBox*>(&control.target)) boxes_.emplace_back(*box, widget);
    if (OptionButton* const* option = std::get_if<OptionButton*>(&control.target))
      options_.emplace_back(*option, static_cast<QRadioButton*>(widget));
    if (Label* const* label = std::get_if<Label*>(&control.target)) {
      if (control.kind == ControlKind::OffsetCaption)
        offset_captions_.emplace_back(*label, static_cast<QLabel*>(widget));
      else
        labels_.emplace_back(*label, static_cast<QLabel*>(widget));
    }
    if (CommandButton* const* button = std::get_if<CommandButton*>(&control.target))
      print_button_ = {*button, static_cast<QPushButton*>(widget)};

    if (ListBox* const* list = std::get_if<ListBox*>(&control.target)) {
      auto* list_widget = static_cast<QListWidget*>(widget);
      printer_list_ = {*list, list_widget};
      auto on_printer = [this, handler = control.on_click] { Run([this, handler] { (model_.*handler)(); }); };
      connect(list_widget, &QListWidget::itemClicked, this, on_printer);
      connect(list_widget, &QListWidget::itemActivated, this, on_printer);
    } else if (control.on_click) {
      connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
              [this, handler = control.on_click] { Run([this, handler] { (model_.*handler)(); }); });
    }
    if (control.face_index >= 0) {
      const auto index = static_cast<std::int16_t>(control.face_index);
      connect(static_cast<QRadioButton*>(widget), &QRadioButton::clicked, this,
              [this, index] { Run([this, index] { model_.ChooseFace(index); }); });
    }
  }
}

void WaybillWindow::Load() {
  model_.Load();
  Render();
}

void WaybillWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!first_show_) return;
  first_show_ = false;
  model_.MarkShown();
  waybill_picture_->setFocus(Qt::OtherFocusReason);
  if (std::shared_ptr<const Failure> failure = model_.TakeStartupFailure()) Report(*failure);
  TellOffsetsNotice();
}

// Asked after the event, so that a dialog of this window closing never has the list
// replaced under it; focus moving inside the window is no activation and reads nothing.
void WaybillWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, [this] { ReadPrintersAgain(); });
}

// Only the printers' part of the window is shown again: what the operator is typing stays
// as it is. Under a handler (a batch print lets events through) the list waits for it to end.
void WaybillWindow::ReadPrintersAgain() {
  if (running_ > 0) {
    read_printers_after_ = true;
    return;
  }
  read_printers_after_ = false;
  printer_list_.first->list_index = printer_list_.second->currentRow();
  try {
    model_.ReadPrintersAgain();
  } catch (const std::exception& caught) {
    // Nothing the operator did failed; the list stays as it was read before.
    std::fprintf(stderr, "hakobune-okurijo: the printer list could not be read again: %s\n", caught.what());
  }
  RenderPrinters();
}

void WaybillWindow::TellWhyNothingPrinted() {
  if (model_.chosen_printer != kNoPrinter || !report_failure) return;
  report_failure(WhyNothingPrinted(model_));
}

// The line goes to standard error always; it reaches the operator in a message only when
// saved offsets were lost to damage, since a file not yet saved is the usual state.
void WaybillWindow::TellOffsetsNotice() {
  const std::optional<WaybillForm::Notice> notice = model_.TakeOffsetsNotice();
  if (!notice) return;
  std::fprintf(stderr, "hakobune-okurijo: %s\n", ToQString(notice->text).toUtf8().constData());
  if (notice->must_be_seen && report_failure) report_failure(ToQString(notice->text));
}

// The operator hears of a failure once the window shows what the handler did before it.
// Anything a handler throws that is not a Failure is a programming error; the last resort
// names it to the operator and on standard error, and the window goes on, for no
// exception may leave a Qt slot.
void WaybillWindow::Run(const std::function<void()>& handler) {
  Collect();
  printed_.clear();
  ++running_;
  std::unique_ptr<Failure> failure;
  std::optional<QString> unexpected;
  try {
    handler();
  } catch (const Failure& caught) {
    failure = caught.Clone();
  } catch (const std::exception& caught) {
    unexpected = QString::fromUtf8(caught.what());
  } catch (...) {
    unexpected = QStringLiteral("不明なエラー");
  }
  --running_;
  if (unexpected) std::fprintf(stderr, "hakobune-okurijo: unexpected error: %s\n", unexpected->toUtf8().constData());
  if (const std::optional<std::u16string> printer = model_.TakePrintedOn()) printed_ = PrintedLine(*printer);
  Render();
  if (failure) Report(*failure);
  if (!first_show_) TellOffsetsNotice();
  if (const std::optional<std::u16string> printer = model_.TakePaperAssumedOn(); printer && report_failure)
    report_failure(PaperAssumedMessage(ToQString(*printer)));
  if (unexpected && report_failure) report_failure(QStringLiteral("予期しないエラーが発生しました: ") + *unexpected);
  if (read_printers_after_ && running_ == 0) ReadPrintersAgain();
}

void WaybillWindow::Report(const Failure& failure) {
  if (report_failure) report_failure(ToQString(SettingsFailureMessage(failure, model_.settings_file())));
}

void WaybillWindow::Collect() {
  for (auto& [model, widget] : boxes_) model->text = FromWidgetLines(BoxText(widget));
  for (auto& [model, widget] : options_) model->value = widget->isChecked();
  printer_list_.first->list_index = printer_list_.second->currentRow();
}

void WaybillWindow::Render() {
  const QList<QWidget*> all = findChildren<QWidget*>();
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  for (QWidget* widget : all) blockers.push_back(std::make_unique<QSignalBlocker>(widget));

  for (auto& [model, widget] : boxes_) RenderBox(*model, widget);
  for (auto& [model, widget] : labels_) RenderLabel(*model, widget);
  for (auto& [model, widget] : offset_captions_) {
    widget->setText(ToQString(model->caption));
    FitCaption(widget);
  }
  RenderOptions();
  RenderPrinters();
  ShowGlyphWarning(glyph_warning_, model_.characters_without_glyph);

  if (TextBox* focus = model_.TakeFocusRequest()) {
    for (auto& [model, widget] : boxes_)
      if (model == focus) widget->setFocus(Qt::OtherFocusReason);
  }
}

// The print button, the printer list and the line under it.
void WaybillWindow::RenderPrinters() {
  const QSignalBlocker button_blocker(print_button_.second);
  const QSignalBlocker list_blocker(printer_list_.second);
  print_button_.second->setText(ToQString(print_button_.first->caption));

  const auto& [printers, list] = printer_list_;
  QStringList entries;
  for (const std::u16string& entry : printers->entries) entries << ToQString(entry);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  if (shown != entries) {
    list->clear();
    list->addItems(entries);
  }
  if (printers->list_index < 0) {
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(printers->list_index);
  }
  ShowPrinterState(model_, printed_, printer_state_, print_button_.second, list);
}

// A group may have no selected button (the font buttons with another face), which
// exclusive radio buttons cannot show; exclusivity is lifted while the state is set.
void WaybillWindow::RenderOptions() {
  for (auto& [model, widget] : options_) widget->setAutoExclusive(false);
  for (auto& [model, widget] : options_) widget->setChecked(model->value);
  for (auto& [model, widget] : options_) widget->setAutoExclusive(true);
}

}  // namespace hakobune
