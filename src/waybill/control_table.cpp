#include "waybill/control_table.h"

#include <array>
#include <cstddef>
#include <span>
#include <utility>

namespace hakobune {

namespace {

std::u16string Number(std::size_t n) { return std::u16string(1, static_cast<char16_t>(u'1' + n)); }

class ControlList {
 public:
  void Box(std::string name, std::u16string spoken, TextBox& box, std::string field, ControlKind kind,
           bool half_width) {
    Control control{std::move(name), std::move(spoken), kind, &box, std::move(field)};
    control.takes_face = true;
    control.half_width = half_width;
    list_.push_back(std::move(control));
  }

  void SizeBox(std::string name, std::u16string spoken, TextBox& box, std::string field) {
    Control control{std::move(name), spoken + u" フォントサイズ", ControlKind::LineBox, &box, std::move(field)};
    control.size_box = true;
    control.half_width = true;
    list_.push_back(std::move(control));
  }

  // A preview label that shows a checked text: it takes the window's face.
  void Preview(std::string name, std::u16string spoken, Label& label, std::string field) {
    Control control{std::move(name), u"送り状 " + spoken, ControlKind::PreviewLabel, &label, std::move(field)};
    control.takes_face = true;
    list_.push_back(std::move(control));
  }

  template <std::size_t N>
  void Previews(const std::string& name, const std::u16string& spoken, std::array<Label, N>& labels,
                const std::string& field, const std::u16string& unit = u"") {
    for (std::size_t i = 0; i < N; ++i)
      Preview(name + "[" + std::to_string(i) + "]", spoken + u" " + Number(i) + unit, labels[i], field);
  }

  // A mark keeps its own bold face; it is no text of the operator's.
  void Mark(std::string name, std::u16string spoken, Label& label) {
    list_.emplace_back(std::move(name), u"送り状 " + spoken, ControlKind::PreviewLabel, &label);
  }

  template <std::size_t N>
  void Options(const std::string& group, const std::u16string& spoken, std::array<OptionButton, N>& buttons,
               const std::array<const char16_t*, N>& captions) {
    for (std::size_t i = 0; i < N; ++i)
      list_.emplace_back(group + "[" + std::to_string(i) + "]", spoken + u" " + captions[i], ControlKind::Option,
                         &buttons[i]);
  }

  void Button(std::string name, std::u16string spoken, void (WaybillForm::*on_click)(),
              ControlTarget target = std::monostate{}) {
    Control control{std::move(name), std::move(spoken), ControlKind::Button, target};
    control.on_click = on_click;
    list_.push_back(std::move(control));
  }

  // One address block: each field's box, its size box and its preview labels.
  template <typename Sizes>
  void AddressBlock(const std::string& side, const std::u16string& spoken, AddressFields<TextBox>& boxes, Sizes& sizes,
                    const std::string& sizes_name, std::array<Label, 7>& postal_labels,
                    std::array<Label, 3>& telephone_labels, std::span<Label> address_labels, Label& name_label) {
    const std::string postal = side + ".postal_code";
    Box(postal, spoken + u" 郵便番号", boxes.postal_code, postal, ControlKind::LineBox, true);
    SizeBox(sizes_name + ".postal_code", spoken + u" 郵便番号", sizes.postal_code, postal);
    Previews("preview." + side + "_postal_code", spoken + u" 郵便番号", postal_labels, postal, u"桁目");

    const std::string telephone = side + ".telephone";
    Box(telephone, spoken + u" 電話番号", boxes.telephone, telephone, ControlKind::LineBox, true);
    SizeBox(sizes_name + ".telephone", spoken + u" 電話番号", sizes.telephone, telephone);
    Previews("preview." + side + "_telephone", spoken + u" 電話番号", telephone_labels, telephone);

    const std::string address = side + ".address";
    Box(address, spoken + u" 住所", boxes.address, address, ControlKind::LinesBox, false);
    SizeBox(sizes_name + ".address", spoken + u" 住所", sizes.address, address);
    for (std::size_t i = 0; i < address_labels.size(); ++i)
      Preview("preview." + side + "_address[" + std::to_string(i) + "]", spoken + u" 住所 " + Number(i) + u"行目",
              address_labels[i], address);

    const std::string name = side + ".name";
    Box(name, spoken + u" 氏名", boxes.name, name, ControlKind::LineBox, false);
    SizeBox(sizes_name + ".name", spoken + u" 氏名", sizes.name, name);
    Preview("preview." + side + "_name", spoken + u" 氏名", name_label, name);
  }

  void Add(Control control) { list_.push_back(std::move(control)); }

  std::vector<Control> Take() { return std::move(list_); }

 private:
  std::vector<Control> list_;
};

}  // namespace

std::vector<Control> ControlsOf(WaybillForm& form) {
  ControlList list;
  Preview<Label>& preview = form.preview;

  list.AddressBlock("destination", u"お届け先", form.destination, form.destination_sizes, "destination_sizes",
                    preview.destination_postal_code, preview.destination_telephone, preview.destination_address,
                    preview.destination_name);
  list.Box("delivery_date", u"お届け予定日", form.delivery_date, "delivery_date", ControlKind::LineBox, true);
  list.SizeBox("destination_sizes.delivery_date", u"お届け予定日", form.destination_sizes.delivery_date,
               "delivery_date");
  list.Preview("preview.delivery_date[0]", u"お届け予定日 月", preview.delivery_date[0], "delivery_date");
  list.Preview("preview.delivery_date[1]", u"お届け予定日 日", preview.delivery_date[1], "delivery_date");
  list.Box("item_name", u"品名", form.item_name, "item_name", ControlKind::LineBox, false);
  list.SizeBox("destination_sizes.item_name", u"品名", form.destination_sizes.item_name, "item_name");
  list.Preview("preview.item_name", u"品名", preview.item_name, "item_name");

  list.Options("time_band", kTimeBands.caption, form.time_band, kTimeBands.options);
  list.Options("handling", kHandlingMarks.caption, form.handling, kHandlingMarks.options);
  list.Options("cool", kCoolMarks.caption, form.cool, kCoolMarks.options);
  list.Mark("preview.handling_mark", kHandlingMarks.caption, preview.handling_mark);
  for (std::size_t i = 0; i < preview.time_band_marks.size(); ++i)
    list.Mark("preview.time_band_marks[" + std::to_string(i) + "]",
              kTimeBands.caption + std::u16string(u" ") + kTimeBands.options[i], preview.time_band_marks[i]);
  list.Mark("preview.cool_mark", kCoolMarks.caption, preview.cool_mark);

  list.AddressBlock("sender", u"ご依頼主", form.sender, form.sender_sizes, "sender_sizes", preview.sender_postal_code,
                    preview.sender_telephone, preview.sender_address, preview.sender_name);

  list.Button("check_destination_button", u"お届け先 送り状へ表示＆チェック", &WaybillForm::CheckDestination);
  list.Button("clear_destination_button", u"お届け先 削除", &WaybillForm::ClearDestination);
  list.Button("check_sender_button", u"ご依頼主 送り状へ表示＆チェック", &WaybillForm::CheckSender);
  list.Button("clear_sender_button", u"ご依頼主 削除", &WaybillForm::ClearSender);
  list.Button("register_sender_button", u"ご依頼主 登録", &WaybillForm::RegisterSender);
  list.Button("recall_sender_button", u"ご依頼主 呼び出し", &WaybillForm::RecallSender);
  list.Button("print_button", u"印刷", &WaybillForm::PrintWaybill, &form.print_button);
  list.Button("save_offset_button", u"印刷位置登録", &WaybillForm::SaveOffset);
  list.Button("offset_left_button", u"印刷位置 左へ", &WaybillForm::MoveOffsetLeft);
  list.Button("offset_right_button", u"印刷位置 右へ", &WaybillForm::MoveOffsetRight);
  list.Button("offset_up_button", u"印刷位置 上へ", &WaybillForm::MoveOffsetUp);
  list.Button("offset_down_button", u"印刷位置 下へ", &WaybillForm::MoveOffsetDown);
  list.Button("book_button", u"お届け先帳", nullptr);  // opens the book window, not a handler of the form
  list.Add(Control("offset_caption", u"印刷位置 (mm)", ControlKind::OffsetCaption, &form.offset_caption));
  list.Add(
      Control("offset_down_caption", u"印刷位置 下へ (mm)", ControlKind::OffsetCaption, &form.offset_down_caption));
  Control printers{"printer_list", u"プリンター選択", ControlKind::PrinterList, &form.printer_list};
  printers.on_click = &WaybillForm::ChoosePrinter;
  list.Add(std::move(printers));
  list.Options<2>("face", u"フォント", form.face, {kGothicFace, kMinchoFace});
  std::vector<Control> controls = list.Take();
  // The face buttons run ChooseFace with their index, as a click would.
  controls[controls.size() - 2].face_index = 0;
  controls[controls.size() - 1].face_index = 1;
  return controls;
}

std::vector<TextBox*> TextBoxesOf(WaybillForm& form) {
  std::vector<TextBox*> boxes;
  for (const Control& control : ControlsOf(form))
    if (TextBox* const* box = std::get_if<TextBox*>(&control.target)) boxes.push_back(*box);
  return boxes;
}

std::vector<Label*> PreviewLabelsOf(WaybillForm& form) {
  std::vector<Label*> labels;
  for (const Control& control : ControlsOf(form))
    if (control.kind == ControlKind::PreviewLabel) labels.push_back(std::get<Label*>(control.target));
  return labels;
}

}  // namespace hakobune
