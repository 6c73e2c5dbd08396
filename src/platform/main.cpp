// ハコブネ送り状印刷: fills in freight-collect waybills on an office printer. Its state
// lives in kankyo.txt in the working directory.
#include <QApplication>

#include "app/waybill_form.h"
#include "platform/book_button.h"
#include "platform/cups_default_printer.h"
#include "platform/font_substitutions.h"
#include "platform/qt_printing_service.h"
#include "platform/waybill_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  hakobune::InstallFontSubstitutions();

  hakobune::QtPrintingService printing;
  hakobune::CupsDefaultPrinter default_printer;
  hakobune::WaybillForm model(printing, default_printer);
  hakobune::WaybillWindow window(model);
  hakobune::ConnectBookButton(window);
  window.Load();
  window.show();
  return application.exec();
}
