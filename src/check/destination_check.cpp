// The destination check behind the first "送り状へ表示　＆　チェック" button: checks the
// destination fields one by one, rewrites some boxes in their normalised form and lays
// the accepted texts and the three marks over the waybill picture.
#include <cstddef>

#include "app/main_window.h"
#include "check/field_rules.h"
#include "text/text_rules.h"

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

void Form1::Command1_Click() {
  for (TextBox& size_box : Text8)
    if (ApplySizeBoxRule(*this, size_box) == Outcome::Stop) return;

  PrepareLabels(Label2, Text8[0]);
  if (ApplyPostalCodeRule(*this, Text1, Label2) == Outcome::Stop) return;

  PrepareLabels(Label3, Text8[1]);
  if (ApplyTelephoneRule(*this, Text2, Label3, ShortTelephone::Stop) == Outcome::Stop) return;

  CheckAddress(Text3, Label4, Text8[2]);
  CheckOneLineField(Text4, Label5, Text8[3], kNameLimit);

  PrepareLabels(Label12, Text8[4]);
  Text6.back_colour = colour::kWindowBackground;
  if (ApplyDateRule(*this, Text6, Label12) == Outcome::Stop) return;

  CheckOneLineField(Text7, Label14, Text8[5], kItemNameLimit);

  SetMark(Label13, Option2);

  for (Label& band : Label15) band.caption.clear();
  for (std::size_t k = 0; k < Label15.size(); ++k)
    if (Option1[k].value) Label15[k].caption = kTimeBandMark;

  SetMark(Label19, Option3);
}

}  // namespace hakobune
