/*
 * Checks what the form's two clear commands empty or reset, and what they must leave as it was.
 * One test puts telling values into labels, boxes and option buttons, takes a snapshot with
 * Untouched, runs Command3_Click and then Command4_Click, and compares a second snapshot with the
 * first. The order of the two calls matters: the texts in Text5 must outlive the first command and
 * go with the second.
 */
#include <tuple>
#include <vector>

#include "support/form_fixture.h"

namespace hakobune::testing {
namespace {

class ClearCommandsTest : public FormTest {};

// Everything a clear must leave alone: labels whole, the look of every box, the size
// boxes' texts and the font buttons.
auto Untouched(Form1& form) {
  std::vector<std::tuple<std::u16string, float, bool, BackStyle, std::uint32_t, std::u16string>> labels;
  auto add_label = [&](const Label& l) {
    labels.emplace_back(l.caption, l.font_size, l.bold, l.back_style, l.back_colour, l.font_face);
  };
  for (const Label& l : form.Label2) add_label(l);
  for (const Label& l : form.Label3) add_label(l);
  for (const Label& l : form.Label4) add_label(l);
  add_label(form.Label5);
  for (const Label& l : form.Label6) add_label(l);
  for (const Label& l : form.Label7) add_label(l);
  for (const Label& l : form.Label8) add_label(l);
  add_label(form.Label9);
  for (const Label& l : form.Label12) add_label(l);
  add_label(form.Label13);
  add_label(form.Label14);
  for (const Label& l : form.Label15) add_label(l);
  add_label(form.Label19);
  std::vector<std::tuple<std::u16string, std::uint32_t, std::u16string>> boxes;
  // These boxes are meant to lose their text, so an empty string stands in for it and the
  // comparison covers just their colour and face. Text8 and Text9 below keep their real text in
  // the tuple.
  for (TextBox* box : {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7})
    boxes.emplace_back(u"", box->back_colour, box->font_face);
  for (const TextBox& box : form.Text5) boxes.emplace_back(u"", box.back_colour, box.font_face);
  for (const TextBox& box : form.Text8) boxes.emplace_back(box.text, box.back_colour, box.font_face);
  for (const TextBox& box : form.Text9) boxes.emplace_back(box.text, box.back_colour, box.font_face);
  // make_tuple stores copies. References into the form would change along with it, and the before
  // and after snapshots would then be equal whatever a command did.
  return std::make_tuple(labels, boxes, form.Option4[0].value, form.Option4[1].value, form.FontName);
}

TEST_F(ClearCommandsTest, ClearingEmptiesInputsAndLeavesPreviewMarksColoursAndSizes) {
  // A checked destination and sender on the preview, some fields marked as failed.
  const char16_t* digits[] = {u"1", u"0", u"0", u"0", u"0", u"0", u"1"};
  for (std::size_t i = 0; i < 7; ++i) form.Label2[i].caption = form.Label6[i].caption = digits[i];
  form.Label4[0].caption = u"東京都";
  form.Label5.caption = form.Label9.caption = u"山田";
  form.Label12[0].caption = u"12";
  form.Label13.caption = u"〇";
  form.Label15[2].caption = u"〇";
  form.Label19.caption = u"〇";
  form.Label14.caption = u"書籍";
  form.Label4[1].back_style = BackStyle::Opaque;
  form.Label4[1].back_colour = colour::kErrorColor;
  form.Text2.back_colour = colour::kErrorColor;
  form.Text5[1].back_colour = colour::kErrorColor;
  form.Text8[2].text = u"25";
  form.Text9[3].text = u"abc";
  form.Text8[4].back_colour = colour::kErrorColor;
  form.Option4[1].value = true;
  form.FontName = kMinchoFace;
  for (TextBox* box : {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7})
    box->text = u"入力";
  for (TextBox& box : form.Text5) box.text = u"入力";
  // Option1[6] is the button that the clear must leave chosen. Setting button 0 as well shows that
  // the command switches the others off rather than merely setting its own. Option2 and Option3
  // start on a button other than 2, the one expected after the clear.
  form.Option1[0].value = form.Option1[6].value = true;
  form.Option2[1].value = true;
  form.Option3[0].value = true;
  const auto before = Untouched(form);

  form.Command3_Click();
  for (TextBox* box : {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7})
    EXPECT_TRUE(box->text.empty());
  // Text5 still holds its text here, which separates the two commands.
  for (const TextBox& box : form.Text5) EXPECT_EQ(box.text, u"入力");
  for (std::size_t i = 0; i < form.Option1.size(); ++i) EXPECT_EQ(form.Option1[i].value, i == 6);
  for (std::size_t i = 0; i < form.Option2.size(); ++i) EXPECT_EQ(form.Option2[i].value, i == 2);
  for (std::size_t i = 0; i < form.Option3.size(); ++i) EXPECT_EQ(form.Option3[i].value, i == 2);

  form.Command4_Click();
  for (const TextBox& box : form.Text5) EXPECT_TRUE(box.text.empty());

  // One comparison covers both commands, since the first snapshot was taken before either ran.
  EXPECT_EQ(Untouched(form), before);
  // This test places no settings file, so one found here would have been written by a clear.
  EXPECT_FALSE(std::filesystem::exists(settings()));
}

}  // namespace
}  // namespace hakobune::testing
