#include "app/main_window.h"

#include <utility>

#include "app/face_set.h"
#include "app/option_groups.h"

namespace hakobune {

Form1::Form1(PrintingService& printing, DefaultPrinterProfile& default_printer,
             std::filesystem::path settings_file)
    : printing_(printing), default_printer_(default_printer), settings_file_(std::move(settings_file)) {
  Command7.caption = u"印刷";
  Label44.caption = u"0";
}

void Form1::SetFocus(TextBox& box) {
  if (!shown_) throw Failure(FailureCode::InvalidArgument, "focus requested before the window is shown");
  focus_request_ = &box;
}

TextBox* Form1::TakeFocusRequest() { return std::exchange(focus_request_, nullptr); }

void Form1::SelectOption4(std::int16_t index) {
  OptionButton& button = Option4.at(static_cast<std::size_t>(index));
  if (button.value) return;
  for (OptionButton& other : Option4) other.value = false;
  button.value = true;
  Option4_Click(index);
}

namespace {

void ResetMark(Label& mark) {
  mark.caption.clear();
  mark.font_size = 20.0f;
  mark.bold = true;
}

}  // namespace

// Resets the preview, the data boxes and the first three option groups. Size boxes, back
// colours, label sizes other than the marks, the printer list and the font buttons stay.
void Form1::Test1() {
  ForEachInFaceSet(
      *this,
      [this](Label& label) {
        label.caption.clear();
        label.font_face = FontName;
      },
      [this](TextBox& box) {
        box.text.clear();
        box.font_face = FontName;
      });
  ResetMark(Label13);
  for (Label& mark : Label15) ResetMark(mark);
  ResetMark(Label19);
  SelectOnly(Option2, Option2[2]);
  SelectOnly(Option1, Option1[6]);
  SelectOnly(Option3, Option3[2]);
}

}  // namespace hakobune
