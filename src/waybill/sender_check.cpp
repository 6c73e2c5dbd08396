// The sender check: the same field rules as the destination's, on the sender's four
// fields, with two address lines and a short telephone number that does not end it. It
// runs on the second "送り状へ表示　＆　チェック" button and once at start-up, before the
// window is shown; there the first focus request throws and ends it.
#include "base/text_rules.h"
#include "waybill/field_rules.h"
#include "waybill/waybill_form.h"

namespace hakobune {

void WaybillForm::RunSenderCheck() {
  for (TextBox& size_box : sender_sizes.InOrder())
    if (ApplySizeBoxRule(*this, size_box) == Outcome::Stop) return;

  PrepareLabels(preview.sender_postal_code, sender_sizes.postal_code);
  if (ApplyPostalCodeRule(*this, sender.postal_code, preview.sender_postal_code) == Outcome::Stop) return;

  PrepareLabels(preview.sender_telephone, sender_sizes.telephone);
  if (ApplyTelephoneRule(*this, sender.telephone, preview.sender_telephone, ShortTelephone::GoOn) == Outcome::Stop)
    return;

  CheckAddress(sender.address, preview.sender_address, sender_sizes.address);
  CheckOneLineField(sender.name, preview.sender_name, sender_sizes.name, kNameLimit);
}

void WaybillForm::CheckSender() { RunSenderCheck(); }

}  // namespace hakobune
