#pragma once
// The controls that carry the window's face FontName: the preview labels that show text
// and the data boxes, in this order. The marks, the size boxes and every caption keep
// their own face. Test1 and Fonthenkan both walk this one list.
#include "app/main_window.h"

namespace hakobune {

template <typename LabelVisitor, typename BoxVisitor>
void ForEachInFaceSet(Form1& form, LabelVisitor&& on_label, BoxVisitor&& on_box) {
  for (Label& label : form.Label2) on_label(label);
  for (Label& label : form.Label3) on_label(label);
  for (Label& label : form.Label4) on_label(label);
  on_label(form.Label5);
  for (Label& label : form.Label12) on_label(label);
  on_label(form.Label14);
  for (TextBox* box : {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7})
    on_box(*box);
  for (Label& label : form.Label6) on_label(label);
  for (Label& label : form.Label7) on_label(label);
  for (Label& label : form.Label8) on_label(label);
  on_label(form.Label9);
  for (TextBox& box : form.Text5) on_box(box);
}

}  // namespace hakobune
