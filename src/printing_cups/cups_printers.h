#pragma once
// The installed printers as CUPS lists them, and what CUPS says of one queue right now.
#include <string>
#include <vector>

#include "waybill/printing_service.h"

namespace hakobune {

// Every queue in CUPS's own order (instances from lpoptions left out): the queue name as
// device name, "printer-make-and-model" as driver, "device-uri" as port; and whether the
// server could be reached at all.
PrinterListing ListCupsPrinters();

struct CupsQueueState {
  bool exists = false;
  bool accepting_jobs = false;
};

CupsQueueState QueryCupsQueue(const std::string& name);

}  // namespace hakobune
