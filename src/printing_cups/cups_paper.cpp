#include "printing_cups/cups_paper.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "base/length.h"
#include "printing_cups/cups_destinations.h"

namespace hakobune {
namespace {

constexpr double kPointsPerMillimetre = kPointsPerInch / kMillimetresPerInch;

double PointsFromHundredthsOfMm(int hundredths) { return hundredths / 100.0 * kPointsPerMillimetre; }

// The PPD interface is marked deprecated, but only a queue's PPD holds the exact
// PaperDimension and ImageableArea that pdftopdf lays the page out with; the IPP media
// attributes round them to hundredths of a millimetre.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

struct PpdCloser {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
using PpdFile = std::unique_ptr<ppd_file_t, PpdCloser>;

// The copy of the queue's PPD that cupsGetPPD3 writes, removed when done with.
class DownloadedPpd {
 public:
  explicit DownloadedPpd(const std::string& queue) {
    time_t modified = 0;
    if (cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &modified, path_, sizeof path_) != HTTP_STATUS_OK) path_[0] = 0;
  }
  ~DownloadedPpd() {
    if (path_[0]) unlink(path_);
  }
  DownloadedPpd(const DownloadedPpd&) = delete;
  DownloadedPpd& operator=(const DownloadedPpd&) = delete;

  PpdFile Open() const { return PpdFile(path_[0] ? ppdOpenFile(path_) : nullptr); }

 private:
  char path_[1024] = "";
};

std::optional<QueuePaper> PaperFromPpd(const std::string& queue) {
  const PpdFile ppd = DownloadedPpd(queue).Open();
  if (!ppd) return std::nullopt;
  ppdMarkDefaults(ppd.get());
  const ppd_size_t* size = ppdPageSize(ppd.get(), nullptr);
  if (!size || size->width <= 0 || size->length <= 0) return std::nullopt;
  return QueuePaper{size->name, size->width, size->length, size->left, size->length - size->top};
}

#pragma GCC diagnostic pop

struct DestInfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

std::optional<QueuePaper> PaperFromMediaDefault(const std::string& queue) {
  CupsDestinations destinations;
  cups_dest_t* dest = destinations.FindQueue(queue);
  if (!dest) return std::nullopt;
  const std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
  if (!info) return std::nullopt;
  cups_size_t size{};
  if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.get(), 0, &size) || size.width <= 0 || size.length <= 0)
    return std::nullopt;
  return QueuePaper{size.media, PointsFromHundredthsOfMm(size.width), PointsFromHundredthsOfMm(size.length),
                    PointsFromHundredthsOfMm(size.left), PointsFromHundredthsOfMm(size.top)};
}

}  // namespace

QueuePaper FallbackPaper() {
  return {"iso_a4_210x297mm", 210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre, 0, 0, false};
}

QueuePaper DefaultPaper(const std::string& queue) {
  if (std::optional<QueuePaper> paper = PaperFromPpd(queue)) return *paper;
  if (std::optional<QueuePaper> paper = PaperFromMediaDefault(queue)) return *paper;
  return FallbackPaper();
}

}  // namespace hakobune
