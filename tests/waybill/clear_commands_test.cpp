/*
 * Checks what the two clear commands empty and, above all, what they leave alone. The test fills
 * the form and its preview by hand, takes a snapshot with Untouched, then runs ClearDestination
 * and ClearSender in turn and looks at the inputs after each. A second snapshot at the end must
 * equal the first, so one comparison covers both clears. The input texts and the time band,
 * handling and cool choices stay out of the snapshot, because a clear may change them, and are
 * checked one by one.
 */
#include <tuple>
#include <vector>

#include "support/form_fixture.h"

namespace hakobune::testing {
namespace {

class ClearCommandsTest : public FormTest {};

// Everything a clear must leave alone: labels whole, the look of every box, the size
// boxes' texts and the font buttons.
auto Untouched(WaybillForm& form) {
  // Captions and faces are held by value, so later changes to the form do not reach a snapshot
  // already taken.
  std::vector<std::tuple<std::u16string, float, bool, BackStyle, std::uint32_t, std::u16string>> labels;
  auto add_label = [&](const Label& l) {
    labels.emplace_back(l.caption, l.font_size, l.bold, l.back_style, l.back_colour, l.font_face);
  };
  for (const Label& l : form.preview.destination_postal_code) add_label(l);
  for (const Label& l : form.preview.destination_telephone) add_label(l);
  for (const Label& l : form.preview.destination_address) add_label(l);
  add_label(form.preview.destination_name);
  for (const Label& l : form.preview.sender_postal_code) add_label(l);
  for (const Label& l : form.preview.sender_telephone) add_label(l);
  for (const Label& l : form.preview.sender_address) add_label(l);
  add_label(form.preview.sender_name);
  for (const Label& l : form.preview.delivery_date) add_label(l);
  add_label(form.preview.handling_mark);
  add_label(form.preview.item_name);
  for (const Label& l : form.preview.time_band_marks) add_label(l);
  add_label(form.preview.cool_mark);
  std::vector<std::tuple<std::u16string, std::uint32_t, std::u16string>> boxes;
  // The text goes in as empty because a clear is expected to change it; the box's colour and face
  // still count.
  for (TextBox* box : {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                       &form.destination.name, &form.delivery_date, &form.item_name})
    boxes.emplace_back(u"", box->back_colour, box->font_face);
  for (const TextBox& box : form.sender.InOrder()) boxes.emplace_back(u"", box.back_colour, box.font_face);
  for (const TextBox& box : form.destination_sizes.InOrder())
    boxes.emplace_back(box.text, box.back_colour, box.font_face);
  for (const TextBox& box : form.sender_sizes.InOrder()) boxes.emplace_back(box.text, box.back_colour, box.font_face);
  return std::make_tuple(labels, boxes, form.face[0].value, form.face[1].value, form.face_name);
}

TEST_F(ClearCommandsTest, ClearingEmptiesInputsAndLeavesPreviewMarksColoursAndSizes) {
  // A checked destination and sender on the preview, some fields marked as failed.
  const char16_t* digits[] = {u"1", u"0", u"0", u"0", u"0", u"0", u"1"};
  for (std::size_t i = 0; i < 7; ++i)
    form.preview.destination_postal_code[i].caption = form.preview.sender_postal_code[i].caption = digits[i];
  form.preview.destination_address[0].caption = u"東京都";
  form.preview.destination_name.caption = form.preview.sender_name.caption = u"山田";
  form.preview.delivery_date[0].caption = u"12";
  form.preview.handling_mark.caption = u"〇";
  form.preview.time_band_marks[2].caption = u"〇";
  form.preview.cool_mark.caption = u"〇";
  form.preview.item_name.caption = u"書籍";
  form.preview.destination_address[1].back_style = BackStyle::Opaque;
  form.preview.destination_address[1].back_colour = colour::kErrorColor;
  // An error mark has to outlive the clear: the box loses its text but keeps its colour.
  form.destination.telephone.back_colour = colour::kErrorColor;
  form.sender.telephone.back_colour = colour::kErrorColor;
  form.destination_sizes.address.text = u"25";
  // Not a number, so a clear that parsed or tidied the size boxes would show up in the comparison.
  form.sender_sizes.name.text = u"abc";
  form.destination_sizes.delivery_date.back_colour = colour::kErrorColor;
  // Set directly, not through ChooseFace, which rewrites the settings file that the last check
  // expects to be absent.
  form.face[1].value = true;
  form.face_name = kMinchoFace;
  for (TextBox* box : {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                       &form.destination.name, &form.delivery_date, &form.item_name})
    box->text = u"入力";
  for (TextBox& box : form.sender.InOrder()) box.text = u"入力";
  // Two bands are on at once, so the check below sees both that 0 goes off and that 6 ends up on.
  form.time_band[0].value = form.time_band[6].value = true;
  form.handling[1].value = true;
  form.cool[0].value = true;
  // Has to come after all the setup and before the first clear, or the comparison would miss a
  // change.
  const auto before = Untouched(form);

  form.ClearDestination();
  for (TextBox* box : {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                       &form.destination.name, &form.delivery_date, &form.item_name})
    EXPECT_TRUE(box->text.empty());
  // The sender's texts survive the destination's clear, while the date and item name go with the
  // destination.
  for (const TextBox& box : form.sender.InOrder()) EXPECT_EQ(box.text, u"入力");
  for (std::size_t i = 0; i < form.time_band.size(); ++i) EXPECT_EQ(form.time_band[i].value, i == 6);
  // Button 1 was on before; afterwards exactly button 2 is on, and the same holds for the cool
  // choice, which started at 0.
  for (std::size_t i = 0; i < form.handling.size(); ++i) EXPECT_EQ(form.handling[i].value, i == 2);
  for (std::size_t i = 0; i < form.cool.size(); ++i) EXPECT_EQ(form.cool[i].value, i == 2);

  form.ClearSender();
  for (const TextBox& box : form.sender.InOrder()) EXPECT_TRUE(box.text.empty());

  EXPECT_EQ(Untouched(form), before);
  // Neither clear may write the settings file.
  EXPECT_FALSE(std::filesystem::exists(settings()));
}

}  // namespace
}  // namespace hakobune::testing
