// The destination check behind the first "送り状へ表示　＆　チェック" button: the rules'
// verdicts on the destination fields, applied one by one, rewrite some boxes in their
// normalised form and lay the accepted texts and the three marks over the waybill picture.
#include <cstddef>

#include "rules/field_checks.h"
#include "waybill/applied_verdict.h"
#include "waybill/mark_captions.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

void SetMark(Label& mark, const std::array<OptionButton, 3>& choice) {
  mark.bold = true;
  if (choice[0].value) mark.caption = kFirstWordMark;
  if (choice[1].value) mark.caption = kSecondWordMark;
  if (choice[2].value) mark.caption.clear();
}

}  // namespace

DestinationTexts WaybillForm::DestinationTextsOf() const {
  return {{destination_sizes.postal_code.text, destination_sizes.telephone.text, destination_sizes.address.text,
           destination_sizes.name.text, destination_sizes.delivery_date.text, destination_sizes.item_name.text},
          destination.postal_code.text,
          destination.telephone.text,
          destination.address.text,
          destination.name.text,
          delivery_date.text,
          item_name.text};
}

CheckSteps WaybillForm::RunDestinationCheck() {
  const CheckSteps check = CheckDestinationTexts(DestinationTextsOf());
  for (const auto& [field, verdict] : check.steps) ApplyVerdict(*this, field, verdict);
  if (check.stopped) return check;

  SetMark(preview.handling_mark, handling);

  for (Label& band : preview.time_band_marks) band.caption.clear();
  for (std::size_t k = 0; k < preview.time_band_marks.size(); ++k)
    if (time_band[k].value) preview.time_band_marks[k].caption = kTimeBandMark;

  SetMark(preview.cool_mark, cool);
  return check;
}

void WaybillForm::CheckDestination() {
  RunDestinationCheck();
  FindCharactersWithoutGlyph();
}

}  // namespace hakobune
