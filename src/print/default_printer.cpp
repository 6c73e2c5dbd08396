// Each print job first makes its printer the user's default printer, so that other
// programs print to the same printer afterwards.
#include <string>

#include "app/main_window.h"

namespace hakobune {

// The job selects its output printer by number anyway, so a default that could not be
// set changes nothing for the page: the outcome is neither checked nor reported.
void Form1::SetWindowsDefaultPrinter(std::u16string strPrinterName, std::u16string strDriverName,
                                     std::u16string strPort) {
  try {
    default_printer_.SetDefaultPrinter(strPrinterName, strDriverName, strPort);
  } catch (...) {
  }
}

}  // namespace hakobune
