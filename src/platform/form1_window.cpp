/*
 * Shows the Form1 model in a window of fixed size and hands the operator's actions to the model's
 * handlers. The constructor builds the widgets and records model and widget pairs in boxes_ and
 * labels_; Collect and Render walk the boxes in opposite directions, while the labels are written
 * but not read back. The pairs hold plain addresses inside the model, so the model must outlive
 * the window. Load comes after construction and draws the started model; the first show then sets
 * the focus and reports a failure kept from start-up.
 */
#include "platform/form1_window.h"

#include <QIcon>
#include <QMessageBox>
#include <QSignalBlocker>

#include "platform/qt_text.h"
#include "settings/settings_file.h"

// The pictures are compiled into the platform library, whose resources a static link
// does not register by itself.
static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

namespace hakobune {

namespace {

// Both divisions by 15 come out even: 20370 / 15 = 1358 and 9810 / 15 = 654.
constexpr int kClientWidth = 1358;  // 20370 × 9810 twips
constexpr int kClientHeight = 654;

// Joins element i of one array to element i of the other. The shared N turns a difference in
// length into a compile error, and the models are not const because Collect writes through the
// stored addresses.
template <typename Model, typename Widget, std::size_t N>
void Pair(std::vector<std::pair<Model*, Widget*>>& pairs, std::array<Model, N>& models,
          const std::array<Widget*, N>& widgets) {
  for (std::size_t i = 0; i < N; ++i) pairs.emplace_back(&models[i], widgets[i]);
}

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
  // A label that turns transparent keeps its last colour in the palette, but it no longer shows
  // once auto-fill is off.
  if (opaque) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(model.back_colour, palette));
    widget->setPalette(palette);
  }
}

void RenderBox(const TextBox& model, QWidget* widget) {
  SetBoxText(widget, ToWidgetLines(model.text));
  QPalette palette = widget->palette();
  // The colour is worked out against a default palette, not the widget's own, whose Base still
  // holds the colour of the previous render.
  palette.setColor(QPalette::Base, ToQColor(model.back_colour, QPalette()));
  widget->setPalette(palette);
  QFont font(ToQString(model.font_face));
  font.setPointSizeF(kDefaultFontSize);
  widget->setFont(font);
}

}  // namespace

Form1Window::Form1Window(Form1& model, QWidget* parent) : QWidget(parent), model_(model) {
  // Must run before WindowIcon(), whose ":/assets/" paths resolve only once the resources are
  // registered.
  RegisterAssets();
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("ハコブネ送り状印刷"));
  setWindowIcon(WindowIcon());
  QFont font(QString::fromUtf16(kDefaultFace));
  font.setPointSizeF(kDefaultFontSize);
  setFont(font);
  setFixedSize(kClientWidth, kClientHeight);
  widgets_ = BuildForm1Widgets(this);

  Form1Widgets& w = widgets_;
  boxes_ = {{&model_.Text1, w.Text1}, {&model_.Text2, w.Text2}, {&model_.Text3, w.Text3},
            {&model_.Text4, w.Text4}, {&model_.Text6, w.Text6}, {&model_.Text7, w.Text7}};
  Pair(boxes_, model_.Text5, w.Text5);
  Pair(boxes_, model_.Text8, w.Text8);
  Pair(boxes_, model_.Text9, w.Text9);
  Pair(labels_, model_.Label2, w.Label2);
  Pair(labels_, model_.Label3, w.Label3);
  Pair(labels_, model_.Label4, w.Label4);
  Pair(labels_, model_.Label6, w.Label6);
  Pair(labels_, model_.Label7, w.Label7);
  Pair(labels_, model_.Label8, w.Label8);
  Pair(labels_, model_.Label12, w.Label12);
  Pair(labels_, model_.Label15, w.Label15);
  // Label44 has no pair: Render sets its caption alone, so its font and background stay as they
  // were built.
  labels_.insert(labels_.end(), {{&model_.Label5, w.Label5}, {&model_.Label9, w.Label9}, {&model_.Label13, w.Label13},
                                 {&model_.Label14, w.Label14}, {&model_.Label19, w.Label19}});

  report_failure = [this](const QString& message) {
    QMessageBox::warning(this, QStringLiteral("ハコブネ送り状印刷"), message);
  };
  Connect();
}

void Form1Window::Connect() {
  Form1Widgets& w = widgets_;
  // The handler is captured by value because the parameter is gone once Connect returns, long
  // before a click.
  auto on_click = [this](QPushButton* button, void (Form1::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Run([this, handler] { (model_.*handler)(); }); });
  };
  on_click(w.Command1, &Form1::Command1_Click);
  on_click(w.Command2, &Form1::Command2_Click);
  on_click(w.Command3, &Form1::Command3_Click);
  on_click(w.Command4, &Form1::Command4_Click);
  on_click(w.Command5, &Form1::Command5_Click);
  on_click(w.Command6, &Form1::Command6_Click);
  on_click(w.Command7, &Form1::Command7_Click);
  on_click(w.Command26, &Form1::Command26_Click);
  on_click(w.Command27, &Form1::Command27_Click);
  on_click(w.Command28, &Form1::Command28_Click);
  // Clicking and activating (Enter, for one) both count as choosing a printer. Moving through the
  // list with the arrow keys runs no handler; the new row reaches the model at the next Collect.
  auto on_printer = [this] { Run([this] { model_.prnlist_Click(); }); };
  connect(w.prnlist, &QListWidget::itemClicked, this, on_printer);
  connect(w.prnlist, &QListWidget::itemActivated, this, on_printer);
  for (std::int16_t i = 0; i < 2; ++i) {
    connect(w.Option4[i], &QRadioButton::clicked, this, [this, i] { Run([this, i] { model_.Option4_Click(i); }); });
  }
}

// Form_Load is called directly because Run would first Collect, copying the still unfilled widgets
// over the model.
void Form1Window::Load() {
  model_.Form_Load();
  Render();
}

void Form1Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events can come again, for instance after hide() and show(), and must not repeat the
  // start-up steps.
  if (!first_show_) return;
  first_show_ = false;
  model_.MarkShown();
  widgets_.Picture1->setFocus(Qt::OtherFocusReason);
  if (std::optional<Failure> failure = model_.TakeStartupFailure()) Report(*failure);
}

// The operator hears of a failure once the window shows what the handler did before it.
void Form1Window::Run(const std::function<void()>& handler) {
  // Render overwrites the boxes with the model's text, so anything typed and not collected first
  // would be lost.
  Collect();
  std::optional<Failure> failure;
  try {
    handler();
  } catch (const Failure& caught) {
    failure = caught;
  }
  Render();
  if (failure) Report(*failure);
}

void Form1Window::Report(const Failure& failure) {
  if (report_failure) report_failure(ToQString(SettingsFailureMessage(failure, model_.settings_file())));
}

void Form1Window::Collect() {
  for (auto& [model, widget] : boxes_) model->text = FromWidgetLines(BoxText(widget));
  auto collect_group = [](auto& models, const auto& widgets) {
    for (std::size_t i = 0; i < models.size(); ++i) models[i].value = widgets[i]->isChecked();
  };
  collect_group(model_.Option1, widgets_.Option1);
  collect_group(model_.Option2, widgets_.Option2);
  collect_group(model_.Option3, widgets_.Option3);
  collect_group(model_.Option4, widgets_.Option4);
  // currentRow() is -1 when no row is current, which Render takes as no choice when it reads
  // list_index back.
  model_.prnlist.list_index = widgets_.prnlist->currentRow();
}

void Form1Window::Render() {
  // The blockers last until the function returns, so the writes below send no widget signals to
  // connected code.
  const QList<QWidget*> all = findChildren<QWidget*>();
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  for (QWidget* widget : all) blockers.push_back(std::make_unique<QSignalBlocker>(widget));

  for (auto& [model, widget] : boxes_) RenderBox(*model, widget);
  for (auto& [model, widget] : labels_) RenderLabel(*model, widget);
  widgets_.Label44->setText(ToQString(model_.Label44.caption));
  widgets_.Command7->setText(ToQString(model_.Command7.caption));
  RenderOptions();

  QListWidget* list = widgets_.prnlist;
  QStringList entries;
  for (const std::u16string& entry : model_.prnlist.entries) entries << ToQString(entry);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  // Refilling only on a difference keeps the list's scroll position through clicks that leave the
  // printers alone.
  if (shown != entries) {
    list->clear();
    list->addItems(entries);
  }
  if (model_.prnlist.list_index < 0) {
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(model_.prnlist.list_index);
  }

  // The request is matched by address against the paired boxes; a null pointer means the focus
  // stays where it is.
  if (TextBox* focus = model_.TakeFocusRequest()) {
    for (auto& [model, widget] : boxes_)
      if (model == focus) widget->setFocus(Qt::OtherFocusReason);
  }
}

// A group may have no selected button (the font buttons with another face), which
// exclusive radio buttons cannot show; exclusivity is lifted while the state is set.
void Form1Window::RenderOptions() {
  // With exclusivity on, Qt ignores setChecked(false) on the checked button. If the first of two
  // buttons is checked and the model holds false for both, the first would stay checked; with it
  // off, both end up clear.
  auto render_group = [](const auto& models, const auto& widgets) {
    for (QRadioButton* button : widgets) button->setAutoExclusive(false);
    for (std::size_t i = 0; i < models.size(); ++i) widgets[i]->setChecked(models[i].value);
    for (QRadioButton* button : widgets) button->setAutoExclusive(true);
  };
  render_group(model_.Option1, widgets_.Option1);
  render_group(model_.Option2, widgets_.Option2);
  render_group(model_.Option3, widgets_.Option3);
  render_group(model_.Option4, widgets_.Option4);
}

}  // namespace hakobune
