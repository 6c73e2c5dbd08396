// The sender check: the same field rules as the destination's, on the sender's four
// fields, with two address lines and a short telephone number that does not end it. It
// runs on the second "送り状へ表示　＆　チェック" button and once at start-up, before the
// window is shown; there the first focus request throws and ends it.
#include "app/main_window.h"
#include "check/field_rules.h"
#include "text/text_rules.h"

namespace hakobune {

void Form1::Test4() {
  for (TextBox& size_box : Text9)
    if (ApplySizeBoxRule(*this, size_box) == Outcome::Stop) return;

  PrepareLabels(Label6, Text9[0]);
  if (ApplyPostalCodeRule(*this, Text5[0], Label6) == Outcome::Stop) return;

  PrepareLabels(Label7, Text9[1]);
  if (ApplyTelephoneRule(*this, Text5[1], Label7, ShortTelephone::GoOn) == Outcome::Stop) return;

  const float address_points = TextToSingle(Text9[2].text);
  for (Label& line : Label8) line.font_size = address_points;
  ApplyAddressSplit(Text5[2], Label8);
  Text5[2].back_colour = colour::kWindowBackground;
  for (Label& line : Label8) ClearWidthMark(line);
  for (Label& line : Label8) ApplyWidthRule(Text5[2], line, Text9[2], kAddressLineLimit);

  Label9.font_size = TextToSingle(Text9[3].text);
  Label9.caption = Text5[3].text;
  Text5[3].back_colour = colour::kWindowBackground;
  ClearWidthMark(Label9);
  ApplyWidthRule(Text5[3], Label9, Text9[3], kNameLimit);
}

void Form1::Command2_Click() { Test4(); }

}  // namespace hakobune
