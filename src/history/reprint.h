#pragma once
// 再印刷: a record's waybill printed again exactly as it was printed (its texts, marks,
// sizes and face), at the offset and on the printer chosen now, and kept as a new print
// that names the first. What the operator has on the form meanwhile is left as it was.
#include <cstdint>

#include "history/print_record.h"
#include "waybill/waybill_form.h"

namespace hakobune {

enum class ReprintResult {
  kPrinted,
  kNeedsPrinter,   // no printer is chosen, or the record's printer is gone: ask for one
  kPrinterFailed,  // shown on the print button as any print's failure
};

// Whether the record can go to the printer chosen now without asking: one is chosen, and
// the printer the record went to is still installed (when it is gone, the operator says
// where the copy goes rather than it going unseen to another printer).
bool ReprintNeedsPrinter(const WaybillForm& form, const PrintRecord& record);

// Prints the record on printer number `printer` of the form's list (the one chosen now
// unless the operator picked another for this copy).
ReprintResult Reprint(WaybillForm& form, const PrintRecord& record, std::int16_t printer);

}  // namespace hakobune
