#pragma once
// The print button's job for callers that go on to the next waybill only when this one
// reached the printer.
#include "waybill/print_witness.h"
#include "waybill/waybill_form.h"

namespace hakobune {

// Prints what the preview shows on the chosen printer, exactly as the print button does.
// False when no printer is chosen or the printer failed; a printer failure shows on the
// print button as it does after a click. The form's witness hears `source` with the page.
bool PrintShownWaybill(WaybillForm& form, const PrintSource& source = {});

}  // namespace hakobune
