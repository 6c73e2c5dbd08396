// The destination check behind the first "送り状へ表示　＆　チェック" button: checks the
// destination fields one by one, rewrites some boxes in their normalised form and lays
// the accepted texts and the three marks over the waybill picture.
#include <cstddef>

#include "base/text_rules.h"
#include "waybill/field_rules.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

// The spaces put the circle over the first or the second word printed on the form
// (ワレモノ or なまもの, 冷凍 or 冷蔵).
constexpr char16_t kFirstWordMark[] = u" ○      　";
constexpr char16_t kSecondWordMark[] = u"  　　○   ";
constexpr char16_t kTimeBandMark[] = u"○";

void SetMark(Label& mark, const std::array<OptionButton, 3>& choice) {
  mark.bold = true;
  if (choice[0].value) mark.caption = kFirstWordMark;
  if (choice[1].value) mark.caption = kSecondWordMark;
  if (choice[2].value) mark.caption.clear();
}

}  // namespace

void WaybillForm::CheckDestination() {
  for (TextBox& size_box : destination_sizes.InOrder())
    if (ApplySizeBoxRule(*this, size_box) == Outcome::Stop) return;

  PrepareLabels(preview.destination_postal_code, destination_sizes.postal_code);
  if (ApplyPostalCodeRule(*this, destination.postal_code, preview.destination_postal_code) == Outcome::Stop) return;

  PrepareLabels(preview.destination_telephone, destination_sizes.telephone);
  if (ApplyTelephoneRule(*this, destination.telephone, preview.destination_telephone, ShortTelephone::Stop) ==
      Outcome::Stop)
    return;

  CheckAddress(destination.address, preview.destination_address, destination_sizes.address);
  CheckOneLineField(destination.name, preview.destination_name, destination_sizes.name, kNameLimit);

  PrepareLabels(preview.delivery_date, destination_sizes.delivery_date);
  delivery_date.back_colour = colour::kWindowBackground;
  if (ApplyDateRule(*this, delivery_date, preview.delivery_date) == Outcome::Stop) return;

  CheckOneLineField(item_name, preview.item_name, destination_sizes.item_name, kItemNameLimit);

  SetMark(preview.handling_mark, handling);

  for (Label& band : preview.time_band_marks) band.caption.clear();
  for (std::size_t k = 0; k < preview.time_band_marks.size(); ++k)
    if (time_band[k].value) preview.time_band_marks[k].caption = kTimeBandMark;

  SetMark(preview.cool_mark, cool);
}

}  // namespace hakobune
