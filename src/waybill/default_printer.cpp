// Each print job first makes its printer the user's default printer, so that other
// programs print to the same printer afterwards.
#include <string>

#include "waybill/waybill_form.h"

namespace hakobune {

// The job selects its output printer by number anyway, so a default that could not be
// set changes nothing for the page: the failure is neither checked nor reported. Anything
// that is not a Failure is a programming error and goes on to the caller.
void WaybillForm::MakeSystemDefault(std::u16string printer_name, std::u16string driver_name, std::u16string port) {
  try {
    default_printer_.SetDefaultPrinter(printer_name, driver_name, port);
  } catch (const Failure&) {
  }
}

}  // namespace hakobune
