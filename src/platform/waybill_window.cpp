/*
 * Ties a WaybillForm model to the widgets that show it. A click or a printer choice goes through
 * Run, which collects the typed text and the selections into the model, calls one model method and
 * renders the whole model back. Which field belongs to which widget is settled once, in the
 * constructor, as address pairs in boxes_ and labels_; the radio groups, the printer list and two
 * captions are handled by hand. The model has to outlive the window, and Load is meant to come
 * before the first show, whose event reports a start-up failure.
 */
#include "platform/waybill_window.h"

#include <QIcon>
#include <QMessageBox>
#include <QSignalBlocker>

#include "platform/qt_text.h"
#include "platform/test_print_button.h"
#include "print/test_sheet.h"
#include "settings/settings_file.h"

// The pictures are compiled into the platform library, whose resources a static link
// does not register by itself.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace hakobune {

namespace {

constexpr int kClientWidth = 1358;  // 20370 × 9810 twips
constexpr int kClientHeight = 654;

// Pairs two plain arrays by index and appends to what is already there, so one list can gather
// several groups of fields.
template <typename Model, typename Widget, std::size_t N>
void Pair(std::vector<std::pair<Model*, Widget*>>& pairs, std::array<Model, N>& models,
          const std::array<Widget*, N>& widgets) {
  for (std::size_t i = 0; i < N; ++i) pairs.emplace_back(&models[i], widgets[i]);
}
// Does the same for arrays of references, as InOrder() gives them. Only the address of the model
// referred to and a copy of the widget pointer are kept, so the arrays themselves may be
// temporaries.
template <typename Model, typename Widget, std::size_t N>
void Pair(std::vector<std::pair<Model*, Widget*>>& pairs, const std::array<std::reference_wrapper<Model>, N>& models,
          const std::array<std::reference_wrapper<Widget*>, N>& widgets) {
  for (std::size_t i = 0; i < N; ++i) pairs.emplace_back(&models[i].get(), widgets[i].get());
}

// One icon holds four sizes, so that Qt can pick a fitting picture for the title bar or the task
// switcher instead of scaling a single one.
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
  // Without auto-fill a plain label lets its parent show through, so the Window colour set below
  // would not be painted.
  widget->setAutoFillBackground(opaque);
  if (opaque) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(model.back_colour, palette));
    widget->setPalette(palette);
  }
}

// The face follows the model but the size is always the default one, unlike a label, which takes
// its size from the model as well.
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
  // The widgets become children of the window, which deletes them with itself. The pairs below
  // copy pointers out of widgets_, so it has to be filled first.
  widgets_ = BuildWaybillWidgets(this);

  WaybillWidgets& w = widgets_;
  boxes_ = {{&model_.destination.postal_code, w.destination.postal_code},
            {&model_.destination.telephone, w.destination.telephone},
            {&model_.destination.address, w.destination.address},
            {&model_.destination.name, w.destination.name},
            {&model_.delivery_date, w.delivery_date},
            {&model_.item_name, w.item_name}};
  // Pairing goes by position: both InOrder() lists must name their fields in the same order, or
  // text would land in the wrong box without an error.
  Pair(boxes_, model_.sender.InOrder(), w.sender.InOrder());
  Pair(boxes_, model_.destination_sizes.InOrder(), w.destination_sizes.InOrder());
  Pair(boxes_, model_.sender_sizes.InOrder(), w.sender_sizes.InOrder());
  Pair(labels_, model_.preview.destination_postal_code, w.preview.destination_postal_code);
  Pair(labels_, model_.preview.destination_telephone, w.preview.destination_telephone);
  Pair(labels_, model_.preview.destination_address, w.preview.destination_address);
  Pair(labels_, model_.preview.sender_postal_code, w.preview.sender_postal_code);
  Pair(labels_, model_.preview.sender_telephone, w.preview.sender_telephone);
  Pair(labels_, model_.preview.sender_address, w.preview.sender_address);
  Pair(labels_, model_.preview.delivery_date, w.preview.delivery_date);
  Pair(labels_, model_.preview.time_band_marks, w.preview.time_band_marks);
  labels_.insert(labels_.end(), {{&model_.preview.destination_name, w.preview.destination_name},
                                 {&model_.preview.sender_name, w.preview.sender_name},
                                 {&model_.preview.handling_mark, w.preview.handling_mark},
                                 {&model_.preview.item_name, w.preview.item_name},
                                 {&model_.preview.cool_mark, w.preview.cool_mark}});

  // The default can be replaced after construction. The lambda is stored in the window itself, so
  // the captured pointer is valid for as long as the lambda is.
  report_failure = [this](const QString& message) {
    QMessageBox::warning(this, QStringLiteral("ハコブネ送り状印刷"), message);
  };
  Connect();
  // The test print button lives in its own file; it runs like every other click.
  AddTestPrintButton(this, [this] { Run([this] { PrintTestSheet(model_); }); });
}

void WaybillWindow::Connect() {
  WaybillWidgets& w = widgets_;
  // Passing this as the context object makes Qt drop the connection when the window is destroyed.
  auto on_click = [this](QPushButton* button, void (WaybillForm::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Run([this, handler] { (model_.*handler)(); }); });
  };
  on_click(w.check_destination_button, &WaybillForm::CheckDestination);
  on_click(w.check_sender_button, &WaybillForm::CheckSender);
  on_click(w.clear_destination_button, &WaybillForm::ClearDestination);
  on_click(w.clear_sender_button, &WaybillForm::ClearSender);
  on_click(w.register_sender_button, &WaybillForm::RegisterSender);
  on_click(w.recall_sender_button, &WaybillForm::RecallSender);
  on_click(w.print_button, &WaybillForm::PrintWaybill);
  on_click(w.offset_left_button, &WaybillForm::MoveOffsetLeft);
  on_click(w.offset_right_button, &WaybillForm::MoveOffsetRight);
  on_click(w.save_offset_button, &WaybillForm::SaveOffset);
  auto on_printer = [this] { Run([this] { model_.ChoosePrinter(); }); };
  connect(w.printer_list, &QListWidget::itemClicked, this, on_printer);
  connect(w.printer_list, &QListWidget::itemActivated, this, on_printer);
  // The loop index is captured by value, since each click comes after the loop has ended. The
  // signal is clicked, which setChecked() does not emit, so rendering does not choose a face. The
  // other radio groups have no handler; their state is read by the next Collect.
  for (std::int16_t i = 0; i < 2; ++i) {
    connect(w.face[i], &QRadioButton::clicked, this, [this, i] { Run([this, i] { model_.ChooseFace(i); }); });
  }
}

// There is no Collect here: the widgets hold nothing of the operator's yet and would overwrite the
// model.
void WaybillWindow::Load() {
  model_.Load();
  Render();
}

void WaybillWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!first_show_) return;
  // Cleared before the report, because a message box runs its own event loop, in which another
  // show event could arrive.
  first_show_ = false;
  model_.MarkShown();
  widgets_.waybill_picture->setFocus(Qt::OtherFocusReason);
  if (std::optional<Failure> failure = model_.TakeStartupFailure()) Report(*failure);
}

// The operator hears of a failure once the window shows what the handler did before it.
void WaybillWindow::Run(const std::function<void()>& handler) {
  Collect();
  std::optional<Failure> failure;
  try {
    handler();
  } catch (const Failure& caught) {
    // The failure is copied so that rendering and reporting happen after the catch block, with the
    // handler's partial changes already on screen.
    failure = caught;
  }
  Render();
  if (failure) Report(*failure);
}

void WaybillWindow::Report(const Failure& failure) {
  // An empty report_failure drops the message.
  if (report_failure) report_failure(ToQString(SettingsFailureMessage(failure, model_.settings_file())));
}

void WaybillWindow::Collect() {
  // FromWidgetLines undoes the line form that RenderBox writes with ToWidgetLines, so the model
  // keeps its own line ends.
  for (auto& [model, widget] : boxes_) model->text = FromWidgetLines(BoxText(widget));
  auto collect_group = [](auto& models, const auto& widgets) {
    for (std::size_t i = 0; i < models.size(); ++i) models[i].value = widgets[i]->isChecked();
  };
  collect_group(model_.time_band, widgets_.time_band);
  collect_group(model_.handling, widgets_.handling);
  collect_group(model_.cool, widgets_.cool);
  collect_group(model_.face, widgets_.face);
  model_.printer_list.list_index = widgets_.printer_list->currentRow();
}

void WaybillWindow::Render() {
  const QList<QWidget*> all = findChildren<QWidget*>();
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  // Setting texts, rows and check marks would otherwise emit change signals while the window is
  // half updated. The blockers are released together on return.
  for (QWidget* widget : all) blockers.push_back(std::make_unique<QSignalBlocker>(widget));

  for (auto& [model, widget] : boxes_) RenderBox(*model, widget);
  for (auto& [model, widget] : labels_) RenderLabel(*model, widget);
  widgets_.offset_caption->setText(ToQString(model_.offset_caption.caption));
  widgets_.print_button->setText(ToQString(model_.print_button.caption));
  RenderOptions();

  QListWidget* list = widgets_.printer_list;
  QStringList entries;
  for (const std::u16string& entry : model_.printer_list.entries) entries << ToQString(entry);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  // The texts are compared in order, so a renamed, added or moved printer refills the list. This
  // comes before the row is set, since clear() drops the current row.
  if (shown != entries) {
    list->clear();
    list->addItems(entries);
  }
  // Both the current row and the highlight are removed, so the next Collect reads -1 again and the
  // model still has no choice.
  if (model_.printer_list.list_index < 0) {
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(model_.printer_list.list_index);
  }

  if (TextBox* focus = model_.TakeFocusRequest()) {
    // The focus moves after the boxes are filled. A requested box that has no pair matches
    // nothing, and the focus stays.
    for (auto& [model, widget] : boxes_)
      if (model == focus) widget->setFocus(Qt::OtherFocusReason);
  }
}

// A group may have no selected button (the font buttons with another face), which
// exclusive radio buttons cannot show; exclusivity is lifted while the state is set.
void WaybillWindow::RenderOptions() {
  // Each group goes through three passes: lift exclusivity on all its buttons, set the states,
  // restore it. Restoring checks no button, so a group whose values are all false stays empty
  // until the operator clicks one.
  auto render_group = [](const auto& models, const auto& widgets) {
    for (QRadioButton* button : widgets) button->setAutoExclusive(false);
    for (std::size_t i = 0; i < models.size(); ++i) widgets[i]->setChecked(models[i].value);
    for (QRadioButton* button : widgets) button->setAutoExclusive(true);
  };
  render_group(model_.time_band, widgets_.time_band);
  render_group(model_.handling, widgets_.handling);
  render_group(model_.cool, widgets_.cool);
  render_group(model_.face, widgets_.face);
}

}  // namespace hakobune
