// The two 削除 buttons: they empty the inputs of one block and nothing else. Preview
// labels, marks, colours, size boxes and the settings file stay as they are.
#include "waybill/option_groups.h"
#include "waybill/waybill_form.h"

namespace hakobune {

void WaybillForm::EmptyDestination() {
  for (TextBox* box : {&destination.postal_code, &destination.telephone, &destination.address, &destination.name,
                       &delivery_date, &item_name})
    box->text.clear();
  SelectOnly(handling, handling[2]);
  SelectOnly(time_band, time_band[6]);
  SelectOnly(cool, cool[2]);
}

void WaybillForm::EmptySender() {
  for (TextBox& box : sender.InOrder()) box.text.clear();
}

void WaybillForm::ClearDestination() { EmptyDestination(); }
void WaybillForm::ClearSender() { EmptySender(); }

}  // namespace hakobune
