// ハコブネ送り状印刷: fills in freight-collect waybills on an office printer. Its state
// lives in kankyo.txt in the working directory, or in the folder named on the command line.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <filesystem>
#include <variant>

#include "book_sql/book_opening.h"
#include "history/print_keeper.h"
#include "printing_cups/cups_default_printer.h"
#include "printing_cups/font_substitutions.h"
#include "printing_cups/qt_glyph_coverage.h"
#include "printing_cups/qt_printing_service.h"
#include "shell/after_first_paint.h"
#include "shell/command_line.h"
#include "shell/first_paint_exit.h"
#include "shell/single_instance.h"
#include "ui/book_button.h"
#include "ui/qt_translations.h"
#include "ui/waybill_window.h"
#include "waybill/waybill_form.h"

namespace {

// The folder that is to hold kankyo.txt and the book's server, or the exit code when the
// command line ends the run. Read before the window system is reached, so that --help and --version also work
// without a display.
std::variant<hakobune::StartOptions, int> ReadOptions(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  hakobune::InstallQtTranslations(application);
  return hakobune::ReadCommandLine(application.arguments());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("hakobune-okurijo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(HAKOBUNE_VERSION));
  const std::variant<hakobune::StartOptions, int> read = ReadOptions(argc, argv);
  if (const int* exit_code = std::get_if<int>(&read)) return *exit_code;
  const hakobune::StartOptions& options = std::get<hakobune::StartOptions>(read);
  // The named folder becomes the working folder, so the program keeps everything there
  // exactly as when started in that folder from a terminal.
  if (!QDir::setCurrent(QFile::decodeName(options.settings_folder.c_str()))) return 1;

  QApplication application(argc, argv);
  // Names the menu entry the window belongs to (its icon and name on Wayland).
  QGuiApplication::setDesktopFileName(QStringLiteral(HAKOBUNE_APP_ID));
  hakobune::InstallQtTranslations(application);
  hakobune::SingleInstance instance(QDir::currentPath());
  switch (instance.ClaimFolder()) {
    case hakobune::SingleInstance::Claim::kOwner:
    case hakobune::SingleInstance::Claim::kUnguarded:
      break;
    case hakobune::SingleInstance::Claim::kRaisedOther:
      return 0;
    case hakobune::SingleInstance::Claim::kBusy:
      return hakobune::ReportFolderInUse(QDir::currentPath());
  }
  hakobune::InstallFontSubstitutions();

  hakobune::QtPrintingService printing;
  hakobune::QtGlyphCoverage glyph_coverage;
  hakobune::CupsDefaultPrinter default_printer;
  hakobune::WaybillForm model(printing, default_printer);
  model.glyph_coverage = &glyph_coverage;
  hakobune::WaybillWindow window(model);
  instance.OnRaiseRequest([&window] { hakobune::RaiseWindow(window); });
  const hakobune::BookChoice book{options.book_server, model.settings_file().parent_path()};
  hakobune::ConnectBookButton(window, hakobune::ShelfFor(book));
  // Every waybill printed is kept in the book's history; while the book cannot be written
  // the records wait in a file beside kankyo.txt.
  hakobune::PrintKeeper keeper([book] { return hakobune::OpenHistory(book); },
                               [book](bool create) { return hakobune::OpenWaitingHistory(book, create); },
                               QDir::current().absoluteFilePath(hakobune::kWaitingHistoryFileName).toStdU16String());
  model.print_witness = &keeper;
  window.print_keeper = &keeper;
  window.open_history = [book] { return hakobune::OpenHistory(book); };
  window.Load();
  hakobune::ExitAfterFirstPaintIfAsked(window);
  // Records left waiting on the desk by an earlier run go on once the operator sees the
  // window: sending them may wait for the book's server. A window that is never painted
  // (one shown on another desktop) sends them a second after the start.
  hakobune::AfterFirstPaint(
      window, [&keeper] { keeper.SendWaiting(); }, std::chrono::seconds(1));
  window.show();
  return application.exec();
}
