#pragma once
// What stands between the operator and a print, as the window tells it: no printer chosen,
// the chosen printer at hand, the chosen printer no longer in the list, or a printing
// service that could not be reached at all (when nothing can be said of the printer).
#include <string>

namespace hakobune {

enum class PrinterState { kNoneChosen, kReady, kGone, kServiceUnreachable };

// `wanted`: the printer the operator chose, or the one kankyo.txt names ("" for none);
// `listed`: whether the list just read holds it.
PrinterState JudgePrinter(const std::u16string& wanted, bool listed, bool service_reached);

}  // namespace hakobune
