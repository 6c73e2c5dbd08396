#include <string>
#include <tuple>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

class FontChoiceTest : public FormTest {};

auto LabelLook(const Label& label) {
  return std::tie(label.caption, label.font_size, label.bold, label.back_style, label.back_colour);
}

// Every label and box with its own caption, size and face, so that a change to the wrong
// control or to anything but the face shows.
void GiveEveryControlItsOwnLook(std::vector<Label*>& labels, std::vector<TextBox*>& boxes) {
  int n = 0;
  for (Label* label : labels) {
    label->caption = u"L" + std::u16string(1, static_cast<char16_t>(u'A' + n % 26));
    label->font_size = 10.0f + static_cast<float>(n++);
    label->bold = n % 2 == 0;
    label->back_style = BackStyle::Opaque;
    label->back_colour = colour::kErrorColor;
    label->font_face = u"before";
  }
  for (TextBox* box : boxes) {
    box->text = u"T" + std::u16string(1, static_cast<char16_t>(u'A' + n++ % 26));
    box->back_colour = colour::kLightCyan;
    box->font_face = u"before";
  }
}

TEST_F(FontChoiceTest, FonthenkanGivesTheFaceToExactlyTheFaceSet) {
  std::vector<Label*> face_labels, other_labels;
  std::vector<TextBox*> face_boxes, other_boxes;
  for (Label& label : form.Label2) face_labels.push_back(&label);
  for (Label& label : form.Label3) face_labels.push_back(&label);
  for (Label& label : form.Label4) face_labels.push_back(&label);
  face_labels.push_back(&form.Label5);
  for (Label& label : form.Label12) face_labels.push_back(&label);
  face_labels.push_back(&form.Label14);
  for (Label& label : form.Label6) face_labels.push_back(&label);
  for (Label& label : form.Label7) face_labels.push_back(&label);
  for (Label& label : form.Label8) face_labels.push_back(&label);
  face_labels.push_back(&form.Label9);
  face_boxes = {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7};
  for (TextBox& box : form.Text5) face_boxes.push_back(&box);
  other_labels = {&form.Label13, &form.Label19, &form.Label44};
  for (Label& label : form.Label15) other_labels.push_back(&label);
  for (TextBox& box : form.Text8) other_boxes.push_back(&box);
  for (TextBox& box : form.Text9) other_boxes.push_back(&box);

  std::vector<Label*> all_labels = face_labels;
  all_labels.insert(all_labels.end(), other_labels.begin(), other_labels.end());
  std::vector<TextBox*> all_boxes = face_boxes;
  all_boxes.insert(all_boxes.end(), other_boxes.begin(), other_boxes.end());
  GiveEveryControlItsOwnLook(all_labels, all_boxes);
  std::vector<std::tuple<std::u16string, float, bool, BackStyle, std::uint32_t>> looks_before;
  for (Label* label : all_labels) looks_before.push_back(LabelLook(*label));
  std::vector<std::pair<std::u16string, std::uint32_t>> boxes_before;
  for (TextBox* box : all_boxes) boxes_before.emplace_back(box->text, box->back_colour);

  form.FontName = kMinchoFace;
  form.Fonthenkan();

  for (Label* label : face_labels) EXPECT_EQ(label->font_face, kMinchoFace);
  for (TextBox* box : face_boxes) EXPECT_EQ(box->font_face, kMinchoFace);
  for (Label* label : other_labels) EXPECT_EQ(label->font_face, u"before");
  for (TextBox* box : other_boxes) EXPECT_EQ(box->font_face, u"before");
  for (std::size_t i = 0; i < all_labels.size(); ++i) EXPECT_EQ(LabelLook(*all_labels[i]), looks_before[i]);
  for (std::size_t i = 0; i < all_boxes.size(); ++i)
    EXPECT_EQ(std::make_pair(all_boxes[i]->text, all_boxes[i]->back_colour), boxes_before[i]);
}

// The font choice replaces line 3 and writes every other byte back as it was.
TEST_F(FontChoiceTest, ChoosingAFontRewritesOnlyLineThree) {
  SettingsItems items = FirstRunItems();
  items[0] = u"Office \"A\", 2F";
  items[1] = u"-28";
  items[7] = u"一行目\r\n二行目";
  items[13] = u"";
  WriteSettingsFile(settings(), items);
  const std::string gothic_file = ReadBytes(settings());
  std::string mincho_file = gothic_file;
  mincho_file.replace(mincho_file.find(kGothicBytes), kGothicBytes.size(), kMinchoBytes);

  form.Option4_Click(1);
  EXPECT_EQ(form.FontChoice, 1);
  EXPECT_EQ(form.FontName, kMinchoFace);
  EXPECT_EQ(form.Label2[0].font_face, kMinchoFace);
  EXPECT_EQ(ReadBytes(settings()), mincho_file);

  form.Option4_Click(0);
  EXPECT_EQ(form.FontName, kGothicFace);
  EXPECT_EQ(ReadBytes(settings()), gothic_file);

  form.Option4_Click(1);
  form.Option4_Click(7);  // any index but 1 is the Gothic face
  EXPECT_EQ(form.FontName, kGothicFace);
  EXPECT_EQ(ReadBytes(settings()), gothic_file);
}

TEST_F(FontChoiceTest, FirstRunFileWithTheMinchoFace) {
  WriteSettingsFile(settings(), FirstRunItems());
  form.Option4_Click(1);
  EXPECT_EQ(ReadBytes(settings()), FirstRunBytes(kMinchoBytes));
}

}  // namespace
}  // namespace hakobune::testing
