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

  CheckAddress(Text5[2], Label8, Text9[2]);
  CheckOneLineField(Text5[3], Label9, Text9[3], kNameLimit);
}

void Form1::Command2_Click() { Test4(); }

}  // namespace hakobune
