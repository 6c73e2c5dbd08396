#pragma once
// A field rule's verdict laid onto the form: the box takes its text and its colour, the
// labels their captions, size and band, and a failure that asks for it takes the focus.
#include <span>

#include "rules/field.h"
#include "rules/verdict.h"
#include "waybill/waybill_form.h"

namespace hakobune {

// The controls of one checked field: its box, the labels that show it over the picture
// and the size box that sizes them (none for a size box itself).
struct FieldControls {
  TextBox& box;
  std::span<Label> labels;
  const TextBox* size_box;
};

FieldControls ControlsOfField(WaybillForm& form, Field field);

// Focusing throws a Failure (InvalidArgument) while the window is not yet shown, after the
// rest of the verdict is applied; it is let through, so at start-up the check ends at the
// first field it focuses.
void ApplyVerdict(WaybillForm& form, Field field, const Verdict& verdict);

}  // namespace hakobune
