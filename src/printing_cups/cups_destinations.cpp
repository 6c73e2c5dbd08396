#include "printing_cups/cups_destinations.h"

namespace hakobune {

// libcups reports a connection that failed as the service being unavailable; a server that
// answered with no printers leaves no such error.
CupsDestinations::CupsDestinations() {
  count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_);
  reached_ = count_ > 0 || cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

CupsDestinations::~CupsDestinations() { cupsFreeDests(count_, dests_); }

cups_dest_t* CupsDestinations::FindQueue(const std::string& name) {
  return cupsGetDest(name.c_str(), nullptr, count_, dests_);
}

bool CupsDestinations::Save() { return cupsSetDests2(CUPS_HTTP_DEFAULT, count_, dests_) == 0; }

std::string DestinationOption(const cups_dest_t& dest, const char* option) {
  const char* value = cupsGetOption(option, dest.num_options, dest.options);
  return value ? value : "";
}

}  // namespace hakobune
