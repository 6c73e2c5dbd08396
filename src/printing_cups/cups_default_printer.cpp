/*
 * Makes a named CUPS queue the default by moving the mark within a freshly fetched list and saving
 * it.
 */
#include "printing_cups/cups_default_printer.h"

#include <QString>

#include "printing_cups/cups_destinations.h"

namespace hakobune {

void CupsDefaultPrinter::SetDefaultPrinter(const std::u16string& device_name, const std::u16string&,
                                           const std::u16string&) {
  CupsDestinations destinations;
  const cups_dest_t* chosen = destinations.FindQueue(QString::fromStdU16String(device_name).toStdString());
  if (!chosen) return;
  // The chosen entry lies in this same list, so comparing addresses marks it and clears the
  // others.
  for (cups_dest_t& dest : destinations.All()) dest.is_default = (&dest == chosen) ? 1 : 0;
  destinations.Save();
}

}  // namespace hakobune
