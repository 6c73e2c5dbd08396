#pragma once
// The controls that carry the window's face (face_name): the preview labels that show text
// and the data boxes, in this order. The marks, the size boxes and every caption keep
// their own face. ResetPreview and ApplyFace both walk this one list.
#include "app/waybill_form.h"

namespace hakobune {

template <typename LabelVisitor, typename BoxVisitor>
void ForEachInFaceSet(WaybillForm& form, LabelVisitor&& on_label, BoxVisitor&& on_box) {
  for (Label& label : form.preview.destination_postal_code) on_label(label);
  for (Label& label : form.preview.destination_telephone) on_label(label);
  for (Label& label : form.preview.destination_address) on_label(label);
  on_label(form.preview.destination_name);
  for (Label& label : form.preview.delivery_date) on_label(label);
  on_label(form.preview.item_name);
  for (TextBox* box : {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                       &form.destination.name, &form.delivery_date, &form.item_name})
    on_box(*box);
  for (Label& label : form.preview.sender_postal_code) on_label(label);
  for (Label& label : form.preview.sender_telephone) on_label(label);
  for (Label& label : form.preview.sender_address) on_label(label);
  on_label(form.preview.sender_name);
  for (TextBox& box : form.sender.InOrder()) on_box(box);
}

}  // namespace hakobune
