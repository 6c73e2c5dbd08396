#include "platform/qt_printing_service.h"

#include <cups/cups.h>

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QString>

#include "platform/cups_printers.h"
#include "platform/font_substitutions.h"

namespace hakobune {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kPointsPerInch = 72.0;
// No character taller than an A4 page can be printed on it.
constexpr Fixed4 kLargestFontSize{8420000};

[[noreturn]] void ThrowPrinterFailure(const std::string& why) { throw Failure(FailureCode::PrinterFailure, why); }

double PointsPerUnit(QPageLayout::Unit unit) {
  switch (unit) {
    case QPageLayout::Millimeter:
      return kPointsPerInch / 25.4;
    case QPageLayout::Point:
      return 1.0;
    case QPageLayout::Inch:
      return kPointsPerInch;
    case QPageLayout::Pica:
      return 12.0;
    case QPageLayout::Didot:
      return 1.065826771;
    case QPageLayout::Cicero:
      return 12.789921252;
  }
  return 1.0;
}

// Where the printable area starts, in device units from the page corner. Qt keeps the
// printer's own margins unrounded as the layout's minimum margins.
QPointF PrintableOrigin(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QMarginsF margins = layout.minimumMargins();
  const double device_per_unit = PointsPerUnit(layout.units()) * printer.resolution() / kPointsPerInch;
  return {margins.left() * device_per_unit, margins.top() * device_per_unit};
}

void CheckQueueTakesJobs(const std::string& queue) {
  const CupsQueueState state = QueryCupsQueue(queue);
  if (!state.exists) ThrowPrinterFailure("the printer " + queue + " is no longer installed");
  if (!state.accepting_jobs) ThrowPrinterFailure("the printer " + queue + " does not accept jobs");
}

}  // namespace

QtPrintingService::QtPrintingService() { InstallFontSubstitutions(); }

QtPrintingService::~QtPrintingService() {
  if (painter_.isActive()) painter_.end();
}

std::vector<PrinterInfo> QtPrintingService::Printers() {
  if (!printers_) printers_ = ListCupsPrinters();
  return *printers_;
}

void QtPrintingService::SelectPrinter(int index) {
  const std::vector<PrinterInfo> printers = Printers();
  if (index < 0 || index >= static_cast<int>(printers.size()))
    throw Failure(FailureCode::InvalidArgument, "no printer number " + std::to_string(index));
  if (painter_.isActive()) EndDoc();

  const QString name = QString::fromStdU16String(printers[static_cast<std::size_t>(index)].device_name);
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPrinterName(name);
  // For a name it does not know, Qt quietly keeps the default printer or turns to PDF
  // file output; either would print somewhere the operator did not choose.
  if (printer->printerName() != name || printer->outputFormat() != QPrinter::NativeFormat)
    ThrowPrinterFailure("the printer " + name.toStdString() + " is no longer installed");
  printer_ = std::move(printer);
}

void QtPrintingService::EndDoc() {
  if (!painter_.isActive()) return;
  // Asking CUPS here also leaves this thread's last CUPS status at success, so the status
  // read after end() is that of the submission, which Qt makes inside end() with
  // cupsPrintFile and whose result it drops.
  const CupsQueueState state = QueryCupsQueue(OutputPrinter().printerName().toStdString());
  const bool ended = painter_.end();
  const ipp_status_t submission = cupsLastError();
  if (!state.exists) ThrowPrinterFailure("the printer is no longer installed");
  if (!ended || OutputPrinter().printerState() == QPrinter::Error)
    ThrowPrinterFailure("the document could not be sent to the printer");
  if (submission > IPP_STATUS_OK_EVENTS_COMPLETE)
    ThrowPrinterFailure(std::string("the printer refused the job: ") + cupsLastErrorString());
}

void QtPrintingService::SetScaleModeTwips() {}

void QtPrintingService::SetDrawWidth(int device_units) {
  draw_width_ = device_units;
  if (painter_.isActive()) painter_.setPen(QPen(Qt::black, draw_width_));
}

void QtPrintingService::SetFaceName(const std::u16string& face) { font_.setFamily(QString::fromStdU16String(face)); }

void QtPrintingService::SetFontSize(Fixed4 points) {
  if (points.ten_thousandths <= 0 || points.ten_thousandths > kLargestFontSize.ten_thousandths)
    throw Failure(FailureCode::InvalidArgument, "invalid font size");
  font_size_ = points;
}

Fixed4 QtPrintingService::FontSize() const { return font_size_; }

void QtPrintingService::SetCurrentX(float twips) { current_x_ = twips; }

void QtPrintingService::SetCurrentY(float twips) { current_y_ = twips; }

void QtPrintingService::Print(const std::u16string& text) {
  if (!painter_.isActive()) BeginDocument();
  if (text.empty()) return;

  QFont font = font_;
  font.setPointSizeF(font_size_.ToDouble());
  painter_.setFont(font);
  // The printer's own metrics: the screen's would put the baseline elsewhere, and
  // painter_.fontMetrics() rounds to whole device pixels.
  const double ascent = QFontMetricsF(font, printer_.get()).ascent();
  const QPointF top_left = DevicePosition();
  painter_.drawText(QPointF(top_left.x(), top_left.y() + ascent), QString::fromStdU16String(text));
}

std::u16string QtPrintingService::OutputPrinterName() const {
  return printer_ ? printer_->printerName().toStdU16String() : std::u16string();
}

QPrinter& QtPrintingService::OutputPrinter() {
  // Before a printer is chosen the page goes to the user's default printer.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void QtPrintingService::BeginDocument() {
  QPrinter& printer = OutputPrinter();
  if (printer.outputFormat() != QPrinter::NativeFormat) ThrowPrinterFailure("no printer is installed");
  CheckQueueTakesJobs(printer.printerName().toStdString());

  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  if (!painter_.begin(&printer)) ThrowPrinterFailure("the printer could not begin a document");
  printable_origin_ = PrintableOrigin(printer);
  painter_.setPen(QPen(Qt::black, draw_width_));
}

QPointF QtPrintingService::DevicePosition() const {
  const double device_per_twip = printer_->resolution() / kTwipsPerInch;
  return printable_origin_ + QPointF(current_x_ * device_per_twip, current_y_ * device_per_twip);
}

}  // namespace hakobune
