#pragma once
// The user's CUPS default printer, the one that lp, lpstat -d and other programs take when
// no printer is named: kept in $HOME/.cups/lpoptions, the same place lpoptions -d writes.
#include "waybill/printing_service.h"

namespace hakobune {

class CupsDefaultPrinter : public DefaultPrinterProfile {
 public:
  // Only the device name identifies a CUPS queue; driver and port are not needed. A name
  // that CUPS does not know, or a server that cannot be reached, leaves the default as it
  // was, unreported.
  void SetDefaultPrinter(const std::u16string& device_name, const std::u16string& driver_name,
                         const std::u16string& port) override;
};

}  // namespace hakobune
