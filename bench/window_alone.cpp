// The second yardstick of start_bench: the main window's widgets as the program builds them
// (every control, caption, frame and the waybill picture, in the window's fonts), shown with
// nothing behind them: no settings, no printers, no book, no single-instance check. Between
// the bare window and the program, it tells what the window itself costs from what the
// program's services add.
#include <QApplication>
#include <QFont>
#include <QString>
#include <QWidget>

#include "printing_cups/font_substitutions.h"
#include "shell/first_paint_exit.h"
#include "ui/waybill_widgets.h"
#include "waybill/controls.h"

static void RegisterAssets() { Q_INIT_RESOURCE(assets); }

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  RegisterAssets();
  hakobune::InstallFontSubstitutions();
  QWidget window;
  QFont font(QString::fromUtf16(hakobune::kDefaultFace));
  font.setPointSizeF(hakobune::kDefaultFontSize);
  window.setFont(font);
  window.setFixedSize(1358, 654);
  hakobune::BuildWaybillWidgets(&window);
  hakobune::ExitAfterFirstPaintIfAsked(window);
  window.show();
  return application.exec();
}
