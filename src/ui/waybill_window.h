#pragma once
// The main window: it mirrors the WaybillForm model. Every click goes through one path: copy
// what the operator typed and selected into the model, run the model's handler, then
// render the model back into the widgets (with their signals blocked).
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "history/print_history.h"
#include "history/print_keeper.h"
#include "ui/waybill_widgets.h"
#include "waybill/waybill_form.h"

namespace hakobune {

class WaybillWindow : public QWidget {
 public:
  explicit WaybillWindow(WaybillForm& model, QWidget* parent = nullptr);

  // Runs the model's start-up and shows its result; call once, before show().
  void Load();

  WaybillForm& model() { return model_; }

  // How a failure of a handler, or any other error a handler throws, reaches the operator
  // (a message box unless replaced).
  std::function<void(const QString&)> report_failure;

  // The witness of this desk's prints, for the お問合せ番号 given after them, and the
  // history it keeps them in; none where the program keeps no history (some tests).
  PrintKeeper* print_keeper = nullptr;
  HistoryOpener open_history;

  // Collect → handler → Render, as a click does; for windows that work on this model.
  void Run(const std::function<void()>& handler);

 protected:
  void showEvent(QShowEvent* event) override;
  // Coming back to the window, the printer list is read again.
  void changeEvent(QEvent* event) override;

 private:
  void Bind();
  void Collect();
  void Render();
  void RenderPrinters();
  void ReadPrintersAgain();
  void TellWhyNothingPrinted();
  void RenderOptions();
  void Report(const Failure& failure);
  void TellOffsetsNotice();

  WaybillForm& model_;
  // Each control of the model with the widget that shows it, from the list of controls.
  std::vector<std::pair<TextBox*, QWidget*>> boxes_;
  std::vector<std::pair<Label*, QLabel*>> labels_;
  std::vector<std::pair<OptionButton*, QRadioButton*>> options_;
  std::vector<std::pair<Label*, QLabel*>> offset_captions_;
  std::pair<CommandButton*, QPushButton*> print_button_{};
  std::pair<ListBox*, QListWidget*> printer_list_{};
  QWidget* waybill_picture_ = nullptr;
  QLabel* printer_state_ = nullptr;
  QLabel* glyph_warning_ = nullptr;  // characters that print as an empty box
  QString printed_;  // what the line under the printer list says of the last print, until the next click
  int running_ = 0;  // handlers under way; the list is not read again under them
  bool read_printers_after_ = false;
  bool first_show_ = true;
};

}  // namespace hakobune
