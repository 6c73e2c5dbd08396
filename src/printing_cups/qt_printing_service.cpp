#include "printing_cups/qt_printing_service.h"

#include <cups/cups.h>

#include <cstdlib>

#include <QDateTime>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QString>

#include "printing_cups/cups_printers.h"
#include "printing_cups/font_substitutions.h"
#include "printing_cups/pdf_page_box.h"

namespace hakobune {
namespace {

constexpr int kResolution = 1200;  // device units per inch
// No character taller than an A4 page can be printed on it.
constexpr Fixed4 kLargestFontSize{8420000};

// Plain ASCII with the time it was sent: a Japanese title comes out garbled from some
// backends, and a PDF printer names its file after the title.
std::string JobTitle() {
  return "okurijo-" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
}

[[noreturn]] void ThrowPrinterFailure(const std::string& why) { throw Failure(FailureCode::PrinterFailure, why); }

void CheckQueueTakesJobs(const std::string& queue) {
  const CupsQueueState state = QueryCupsQueue(queue);
  if (!state.exists) ThrowPrinterFailure("the printer " + queue + " is no longer installed");
  if (!state.accepting_jobs) ThrowPrinterFailure("the printer " + queue + " does not accept jobs");
}

// The user's default destination, as lpoptions and CUPS name it; "" for none.
std::string UserDefaultQueue() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  const std::string name = dest ? dest->name : "";
  cupsFreeDests(dest ? 1 : 0, dest);
  return name;
}

double DevicePerPoint() { return kResolution / kPointsPerInch; }

// Where the page is spooled: TMPDIR, as libcups takes it, else /tmp. Qt's QDir::tempPath()
// turns a TMPDIR that does not exist into "", which would put the file in "/".
QString SpoolFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? QString::fromLocal8Bit(folder) : QStringLiteral("/tmp");
}

}  // namespace

QtPrintingService::QtPrintingService() { InstallFontSubstitutions(); }

QtPrintingService::~QtPrintingService() {
  if (painter_.isActive()) painter_.end();
}

std::vector<PrinterInfo> QtPrintingService::Printers() {
  if (!printers_) printers_ = ListCupsPrinters().printers;
  return *printers_;
}

PrinterListing QtPrintingService::ReadPrinters() {
  PrinterListing listing = ListCupsPrinters();
  printers_ = listing.printers;
  return listing;
}

void QtPrintingService::SelectPrinter(int index) {
  const std::vector<PrinterInfo> printers = Printers();
  if (index < 0 || index >= static_cast<int>(printers.size()))
    throw Failure(FailureCode::InvalidArgument, "no printer number " + std::to_string(index));
  if (painter_.isActive()) EndDoc();

  const std::string name =
      QString::fromStdU16String(printers[static_cast<std::size_t>(index)].device_name).toStdString();
  if (!QueryCupsQueue(name).exists) ThrowPrinterFailure("the printer " + name + " is no longer installed");
  queue_ = name;
}

void QtPrintingService::EndDoc() {
  if (!painter_.isActive()) return;
  // The spooled page goes whatever happens next: a failed job is not sent again.
  if (!painter_.end()) {
    spool_.reset();
    writer_.reset();
    ThrowPrinterFailure("the page could not be written");
  }
  SendDocument();
}

void QtPrintingService::SetDrawWidth(int device_units) {
  draw_width_ = device_units;
  if (painter_.isActive()) painter_.setPen(QPen(Qt::black, draw_width_));
}

void QtPrintingService::SetFaceName(const std::u16string& face) { font_ = FaceFont(face); }

void QtPrintingService::SetFontSize(Fixed4 points) {
  if (points.ten_thousandths <= 0 || points.ten_thousandths > kLargestFontSize.ten_thousandths)
    throw Failure(FailureCode::InvalidArgument, "invalid font size");
  font_size_ = points;
}

Fixed4 QtPrintingService::FontSize() const { return font_size_; }

void QtPrintingService::PrintText(const std::u16string& text, Position top_left) {
  if (!painter_.isActive()) BeginDocument();
  if (text.empty()) return;

  QFont font = font_;
  font.setPointSizeF(font_size_.ToDouble());
  painter_.setFont(font);
  // The page's own metrics: the screen's would put the baseline elsewhere, and
  // painter_.fontMetrics() rounds to whole device pixels.
  const double ascent = QFontMetricsF(font, writer_.get()).ascent();
  const QPointF cell = DevicePosition(top_left);
  painter_.drawText(QPointF(cell.x(), cell.y() + ascent), QString::fromStdU16String(text));
}

void QtPrintingService::DrawLine(Position from, Position to) {
  if (!painter_.isActive()) BeginDocument();
  painter_.drawLine(DevicePosition(from), DevicePosition(to));
}

bool QtPrintingService::LastPaperAssumed() const { return !paper_.described; }

std::u16string QtPrintingService::OutputPrinterName() const { return QString::fromStdString(queue_).toStdU16String(); }

void QtPrintingService::BeginDocument() {
  // Before a printer is chosen the page goes to the user's default printer.
  if (queue_.empty()) queue_ = UserDefaultQueue();
  if (queue_.empty()) ThrowPrinterFailure("no printer is installed");
  CheckQueueTakesJobs(queue_);
  paper_ = DefaultPaper(queue_);

  auto spool = std::make_unique<QTemporaryFile>(SpoolFolder() + QStringLiteral("/hakobune-XXXXXX.pdf"));
  if (!spool->open()) ThrowPrinterFailure("the page could not be spooled");
  auto writer = std::make_unique<QPdfWriter>(spool.get());
  writer->setResolution(kResolution);
  writer->setCreator(QStringLiteral("ハコブネ送り状印刷"));
  writer->setPageLayout(QPageLayout(QPageSize(QSizeF(paper_.width, paper_.height), QPageSize::Point),
                                    QPageLayout::Portrait, QMarginsF()));
  if (!painter_.begin(writer.get())) ThrowPrinterFailure("the printer could not begin a document");
  spool_ = std::move(spool);
  writer_ = std::move(writer);

  // Qt's PDF engine hangs the drawing from the top of its whole-point page; the page box
  // is set to the paper's exact height when the document is sent, which moves that top
  // by the difference. Drawing that much lower keeps every position on the paper.
  const double qt_page_height = writer_->pageLayout().fullRectPoints().height();
  page_origin_ =
      QPointF(paper_.printable_left, paper_.printable_top + (qt_page_height - paper_.height)) * DevicePerPoint();
  painter_.setPen(QPen(Qt::black, draw_width_));
}

void QtPrintingService::SendDocument() {
  const std::unique_ptr<QTemporaryFile> spool = std::move(spool_);
  const std::unique_ptr<QPdfWriter> writer = std::move(writer_);
  if (!QueryCupsQueue(queue_).exists) ThrowPrinterFailure("the printer is no longer installed");

  spool->seek(0);
  QByteArray pdf = spool->readAll();
  if (!SetPageBox(pdf, writer->pageLayout().fullRectPoints().size(), QSizeF(paper_.width, paper_.height)))
    ThrowPrinterFailure("the page could not be given the paper's size");
  if (!spool->seek(0) || spool->write(pdf) != pdf.size() || !spool->flush())
    ThrowPrinterFailure("the page could not be spooled");

  cups_option_t* options = nullptr;
  int option_count = 0;
  if (!paper_.media.empty()) option_count = cupsAddOption("media", paper_.media.c_str(), option_count, &options);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue_.c_str(), spool->fileName().toLocal8Bit().constData(),
                                 JobTitle().c_str(), option_count, options);
  cupsFreeOptions(option_count, options);
  if (job == 0) ThrowPrinterFailure(std::string("the printer refused the job: ") + cupsLastErrorString());
}

QPointF QtPrintingService::DevicePosition(Position position) const {
  return page_origin_ + QPointF(position.x.AsPrinterHoldsIt().DeviceUnits(kResolution),
                                position.y.AsPrinterHoldsIt().DeviceUnits(kResolution));
}

}  // namespace hakobune
