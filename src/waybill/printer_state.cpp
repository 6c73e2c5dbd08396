#include "waybill/printer_state.h"

namespace hakobune {

// A service out of reach comes first: its empty list says nothing of the printer wanted,
// nor lets the operator choose one.
PrinterState JudgePrinter(const std::u16string& wanted, bool listed, bool service_reached) {
  if (!service_reached) return PrinterState::kServiceUnreachable;
  if (wanted.empty()) return PrinterState::kNoneChosen;
  return listed ? PrinterState::kReady : PrinterState::kGone;
}

}  // namespace hakobune
