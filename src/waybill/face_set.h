#pragma once
// The controls that carry the window's face (face_name): the preview labels that show text
// and the data boxes. The marks, the size boxes and every caption keep their own face.
// ResetPreview and ApplyFace both walk this one set, taken from the list of controls.
#include "waybill/control_table.h"

namespace hakobune {

template <typename LabelVisitor, typename BoxVisitor>
void ForEachInFaceSet(WaybillForm& form, LabelVisitor&& on_label, BoxVisitor&& on_box) {
  for (const Control& control : ControlsOf(form)) {
    if (!control.takes_face) continue;
    if (Label* const* label = std::get_if<Label*>(&control.target)) on_label(**label);
    if (TextBox* const* box = std::get_if<TextBox*>(&control.target)) on_box(**box);
  }
}

}  // namespace hakobune
