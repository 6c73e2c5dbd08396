// A desk that prints one waybill and is killed the moment the printer has taken it, for the
// test that the record of that waybill survives: print_kill_child FOLDER QUEUE. FOLDER holds
// kankyo.txt and the desk's book; the waybill goes to the CUPS queue QUEUE. The process
// kills itself (SIGKILL, nothing runs after it) right after CUPS has accepted the job.
#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "book_sql/book_opening.h"
#include "history/print_keeper.h"
#include "printing_cups/cups_default_printer.h"
#include "printing_cups/qt_printing_service.h"
#include "ui/qt_text.h"
#include "waybill/waybill_form.h"

namespace hakobune {
namespace {

// Qt's printing onto CUPS, ended by a kill once the document handed over has been taken.
class KilledAfterTheJob : public QtPrintingService {
 public:
  void EndDoc() override {
    QtPrintingService::EndDoc();
    // The job's first EndDoc closes what an earlier job left open; the second sends.
    if (++ends_ == 2) std::raise(SIGKILL);
  }

 private:
  int ends_ = 0;
};

}  // namespace
}  // namespace hakobune

int main(int argc, char** argv) {
  using namespace hakobune;
  QApplication application(argc, argv);
  if (argc != 3) return 2;
  const std::filesystem::path folder = argv[1];
  KilledAfterTheJob printing;
  CupsDefaultPrinter default_printer;
  WaybillForm form(printing, default_printer, folder / "kankyo.txt");
  form.Load();
  form.MarkShown();
  const BookChoice choice{std::nullopt, folder};
  PrintKeeper keeper([&] { return OpenHistory(choice); },
                     [&](bool create) { return OpenWaitingHistory(choice, create); }, u"");
  form.print_witness = &keeper;
  const auto& printers = form.printer_list.entries;
  const auto queue = std::find(printers.begin(), printers.end(), FromQString(QString::fromUtf8(argv[2])));
  if (queue == printers.end()) return 3;
  form.printer_list.list_index = static_cast<int>(queue - printers.begin());
  form.ChoosePrinter();
  form.destination.postal_code.text = u"100-0005";
  form.destination.telephone.text = u"03-3211-4561";
  form.destination.address.text = u"東京都千代田区丸の内\r\n一丁目９番２号";
  form.destination.name.text = u"青木　花子";
  form.item_name.text = u"書類";
  form.CheckDestination();
  form.PrintWaybill();
  return 4;  // not reached: the kill comes first
}
