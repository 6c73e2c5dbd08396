#pragma once
// The printing service on Linux: Qt's PDF engine draws the page and libcups sends it to a
// CUPS queue; the printer list comes from libcups too.
//
// The page is the paper the queue is set to (its default media), to the hundredth of a
// point, so that CUPS's pdftopdf neither scales nor moves it. Positions are measured from
// the top-left corner of that paper's printable area; the printable area's offset is
// added here, exactly.
//
// What counts as the printer failure (FailureCode::PrinterFailure), the failure that ends
// a print job, is everything that means the page will not reach this printer:
//   - the queue chosen has gone: CUPS no longer lists it, or Qt would not take it as its
//     output printer (Qt silently falls back to the default printer for a name it does
//     not know);
//   - the queue refuses jobs (cupsreject, or a printer that stopped accepting), checked
//     before a document is begun and through the submission's result when it is sent;
//   - the document cannot be begun (the spool file cannot be written, or QPainter::begin
//     fails) or no printer at all is available;
//   - the page cannot be given the paper's size.
// A queue that is merely disabled (paused) still takes the job and prints it once it is
// enabled again, so it is no failure. Everything else is an ordinary failure of one step
// (FailureCode::InvalidArgument): a printer number outside the list, a font size of 0 or
// below, or one no page could hold.
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QTemporaryFile>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing_cups/cups_paper.h"
#include "waybill/printing_service.h"

namespace hakobune {

class QtPrintingService : public PrintingService {
 public:
  // Needs a QApplication.
  QtPrintingService();
  ~QtPrintingService() override;

  // The list taken at the first call or by the last ReadPrinters: numbers keep meaning the
  // printers they meant then.
  std::vector<PrinterInfo> Printers() override;
  PrinterListing ReadPrinters() override;
  void EndDoc() override;
  void SelectPrinter(int index) override;
  void SetDrawWidth(int device_units) override;
  void SetFaceName(const std::u16string& face) override;
  void SetFontSize(Fixed4 points) override;
  Fixed4 FontSize() const override;
  void PrintText(const std::u16string& text, Position top_left) override;
  void DrawLine(Position from, Position to) override;
  bool LastPaperAssumed() const override;

  // The CUPS queue that output goes to; "" until a printer is chosen or a document is
  // begun on the user's default printer.
  std::u16string OutputPrinterName() const;

 private:
  void BeginDocument();
  void SendDocument();
  QPointF DevicePosition(Position position) const;

  std::optional<std::vector<PrinterInfo>> printers_;
  std::string queue_;  // "" until chosen or first needed
  QueuePaper paper_;
  std::unique_ptr<QTemporaryFile> spool_;  // the PDF while a document is open
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  QPointF page_origin_;  // device units from the paper's top-left corner to position (0, 0)
  QFont font_;
  Fixed4 font_size_{120000};
  int draw_width_ = 1;
};

}  // namespace hakobune
