#include "printing_cups/cups_printers.h"

#include <QString>

#include "printing_cups/cups_destinations.h"

namespace hakobune {
namespace {

std::u16string FromUtf8(const std::string& text) { return QString::fromStdString(text).toStdU16String(); }

}  // namespace

PrinterListing ListCupsPrinters() {
  CupsDestinations destinations;
  PrinterListing listing;
  listing.service_reached = destinations.Reached();
  for (const cups_dest_t& dest : destinations.All()) {
    if (dest.instance) continue;
    listing.printers.push_back({FromUtf8(dest.name), FromUtf8(DestinationOption(dest, "printer-make-and-model")),
                                FromUtf8(DestinationOption(dest, "device-uri"))});
  }
  return listing;
}

CupsQueueState QueryCupsQueue(const std::string& name) {
  CupsDestinations destinations;
  const cups_dest_t* queue = destinations.FindQueue(name);
  if (!queue) return {};
  return {true, DestinationOption(*queue, "printer-is-accepting-jobs") == "true"};
}

}  // namespace hakobune
