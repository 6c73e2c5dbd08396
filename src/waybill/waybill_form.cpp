#include "waybill/waybill_form.h"

#include <utility>

#include "waybill/face_set.h"
#include "waybill/option_groups.h"

namespace hakobune {

WaybillForm::WaybillForm(PrintingService& printing, DefaultPrinterProfile& default_printer,
                         std::filesystem::path settings_file)
    : printing_(printing), default_printer_(default_printer), settings_file_(std::move(settings_file)) {
  print_button.caption = u"印刷";
  offset_caption.caption = u"0";
  offset_down_caption.caption = u"0";
}

void WaybillForm::SetFocus(TextBox& box) {
  if (!shown_) throw Failure(FailureCode::InvalidArgument, "focus requested before the window is shown");
  focus_request_ = &box;
}

TextBox* WaybillForm::TakeFocusRequest() { return std::exchange(focus_request_, nullptr); }

void WaybillForm::SelectFace(std::int16_t index) {
  OptionButton& button = face.at(static_cast<std::size_t>(index));
  if (button.value) return;
  for (OptionButton& other : face) other.value = false;
  button.value = true;
  ChooseFace(index);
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
void WaybillForm::ResetPreview() {
  ForEachInFaceSet(
      *this,
      [this](Label& label) {
        label.caption.clear();
        label.font_face = face_name;
      },
      [this](TextBox& box) {
        box.text.clear();
        box.font_face = face_name;
      });
  ResetMark(preview.handling_mark);
  for (Label& mark : preview.time_band_marks) ResetMark(mark);
  ResetMark(preview.cool_mark);
  SelectOnly(handling, handling[2]);
  SelectOnly(time_band, time_band[6]);
  SelectOnly(cool, cool[2]);
}

std::optional<std::int64_t> WaybillForm::BookEntryShown() const {
  if (!destination_from_book) return std::nullopt;
  const AddressFields<std::u16string>& given = destination_from_book->texts;
  const bool unchanged = destination.postal_code.text == given.postal_code &&
                         destination.telephone.text == given.telephone && destination.address.text == given.address &&
                         destination.name.text == given.name;
  if (!unchanged) return std::nullopt;
  return destination_from_book->entry_id;
}

}  // namespace hakobune
