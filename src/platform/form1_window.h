#pragma once
// The main window: it mirrors the Form1 model. Every click goes through one path: copy
// what the operator typed and selected into the model, run the model's handler, then
// render the model back into the widgets (with their signals blocked).
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "platform/form1_widgets.h"

namespace hakobune {

class Form1Window : public QWidget {
 public:
  explicit Form1Window(Form1& model, QWidget* parent = nullptr);

  // Runs the model's start-up and shows its result; call once, before show().
  void Load();

  const Form1Widgets& widgets() const { return widgets_; }
  Form1& model() { return model_; }

  // How a failure of a handler reaches the operator (a message box unless replaced).
  std::function<void(const QString&)> report_failure;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Connect();
  void Run(const std::function<void()>& handler);
  void Collect();
  void Render();
  void RenderOptions();
  void Report(const Failure& failure);

  Form1& model_;
  Form1Widgets widgets_;
  std::vector<std::pair<TextBox*, QWidget*>> boxes_;
  std::vector<std::pair<Label*, QLabel*>> labels_;
  bool first_show_ = true;
};

}  // namespace hakobune
