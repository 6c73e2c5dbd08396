// The sender check: the same field rules as the destination's, on the sender's four
// fields, with two address lines and a short telephone number that does not end it. It
// runs on the second "送り状へ表示　＆　チェック" button and once at start-up, before the
// window is shown; there the first focus request throws and ends it.
#include "rules/field_checks.h"
#include "waybill/applied_verdict.h"
#include "waybill/waybill_form.h"

namespace hakobune {

SenderTexts WaybillForm::SenderTextsOf() const {
  return {
      {sender_sizes.postal_code.text, sender_sizes.telephone.text, sender_sizes.address.text, sender_sizes.name.text},
      sender.postal_code.text,
      sender.telephone.text,
      sender.address.text,
      sender.name.text};
}

CheckSteps WaybillForm::RunSenderCheck() {
  const CheckSteps check = CheckSenderTexts(SenderTextsOf());
  for (const auto& [field, verdict] : check.steps) ApplyVerdict(*this, field, verdict);
  return check;
}

void WaybillForm::CheckSender() {
  RunSenderCheck();
  FindCharactersWithoutGlyph();
}

}  // namespace hakobune
