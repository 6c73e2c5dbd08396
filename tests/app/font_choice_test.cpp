/*
 * Checks that a font choice reaches the right controls and the right line of the settings file,
 * and leaves the rest alone. The first test sets face_name by hand and calls ApplyFace, with the
 * controls sorted into those that take the face and those that must not. The other tests write a
 * file, call ChooseFace and compare the file byte for byte, so they cover the choice, the name,
 * the controls and the saving together.
 */
#include <string>
#include <tuple>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

class FaceChoiceTest : public FormTest {};

// Leaves out font_face, the one field that ApplyFace may change. The result holds references into
// the label, so a caller that wants an earlier state must store it in a tuple of values, as
// looks_before does.
auto LabelLook(const Label& label) {
  return std::tie(label.caption, label.font_size, label.bold, label.back_style, label.back_colour);
}

// Every label and box with its own caption, size and face, so that a change to the wrong
// control or to anything but the face shows.
void GiveEveryControlItsOwnLook(std::vector<Label*>& labels, std::vector<TextBox*>& boxes) {
  int n = 0;
  for (Label* label : labels) {
    // The letter wraps after 26 labels, but the size goes on growing: label 0 is "LA" at 10 and
    // label 26 is "LA" at 36, so two labels still differ.
    label->caption = u"L" + std::u16string(1, static_cast<char16_t>(u'A' + n % 26));
    label->font_size = 10.0f + static_cast<float>(n++);
    // n has already gone up on the line before, so the first label sees 1 and is not bold, and the
    // second sees 2 and is bold.
    label->bold = n % 2 == 0;
    label->back_style = BackStyle::Opaque;
    label->back_colour = colour::kErrorColor;
    // A name that is neither of the two faces, so a control that was passed over can be told from
    // one that was set.
    label->font_face = u"before";
  }
  for (TextBox* box : boxes) {
    box->text = u"T" + std::u16string(1, static_cast<char16_t>(u'A' + n++ % 26));
    box->back_colour = colour::kLightCyan;
    box->font_face = u"before";
  }
}

TEST_F(FaceChoiceTest, ApplyFaceGivesTheFaceToExactlyTheFaceSet) {
  std::vector<Label*> face_labels, other_labels;
  std::vector<TextBox*> face_boxes, other_boxes;
  for (Label& label : form.preview.destination_postal_code) face_labels.push_back(&label);
  for (Label& label : form.preview.destination_telephone) face_labels.push_back(&label);
  for (Label& label : form.preview.destination_address) face_labels.push_back(&label);
  face_labels.push_back(&form.preview.destination_name);
  for (Label& label : form.preview.delivery_date) face_labels.push_back(&label);
  face_labels.push_back(&form.preview.item_name);
  for (Label& label : form.preview.sender_postal_code) face_labels.push_back(&label);
  for (Label& label : form.preview.sender_telephone) face_labels.push_back(&label);
  for (Label& label : form.preview.sender_address) face_labels.push_back(&label);
  face_labels.push_back(&form.preview.sender_name);
  face_boxes = {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                &form.destination.name,        &form.delivery_date,         &form.item_name};
  for (TextBox& box : form.sender.InOrder()) face_boxes.push_back(&box);
  // The marks and the offset caption keep their own face, as do the time band marks and the size
  // boxes added below. A new label or box on the form belongs in one of the two groups, or this
  // test does not see it.
  other_labels = {&form.preview.handling_mark, &form.preview.cool_mark, &form.offset_caption};
  for (Label& label : form.preview.time_band_marks) other_labels.push_back(&label);
  for (TextBox& box : form.destination_sizes.InOrder()) other_boxes.push_back(&box);
  for (TextBox& box : form.sender_sizes.InOrder()) other_boxes.push_back(&box);

  // The joined lists fix one order. looks_before and boxes_before are filled in that order, and
  // the last two loops pair old and new by index.
  std::vector<Label*> all_labels = face_labels;
  all_labels.insert(all_labels.end(), other_labels.begin(), other_labels.end());
  std::vector<TextBox*> all_boxes = face_boxes;
  all_boxes.insert(all_boxes.end(), other_boxes.begin(), other_boxes.end());
  GiveEveryControlItsOwnLook(all_labels, all_boxes);
  std::vector<std::tuple<std::u16string, float, bool, BackStyle, std::uint32_t>> looks_before;
  // Storing into a tuple of values copies what LabelLook refers to, so these looks stay as they
  // were when ApplyFace runs.
  for (Label* label : all_labels) looks_before.push_back(LabelLook(*label));
  std::vector<std::pair<std::u16string, std::uint32_t>> boxes_before;
  for (TextBox* box : all_boxes) boxes_before.emplace_back(box->text, box->back_colour);

  form.face_name = kMinchoFace;
  form.ApplyFace();

  for (Label* label : face_labels) EXPECT_EQ(label->font_face, kMinchoFace);
  for (TextBox* box : face_boxes) EXPECT_EQ(box->font_face, kMinchoFace);
  for (Label* label : other_labels) EXPECT_EQ(label->font_face, u"before");
  for (TextBox* box : other_boxes) EXPECT_EQ(box->font_face, u"before");
  for (std::size_t i = 0; i < all_labels.size(); ++i) EXPECT_EQ(LabelLook(*all_labels[i]), looks_before[i]);
  for (std::size_t i = 0; i < all_boxes.size(); ++i)
    EXPECT_EQ(std::make_pair(all_boxes[i]->text, all_boxes[i]->back_colour), boxes_before[i]);
}

// The font choice replaces line 3 and writes every other byte back as it was.
TEST_F(FaceChoiceTest, ChoosingAFontRewritesOnlyLineThree) {
  SettingsItems items = FirstRunItems();
  items[0] = u"Office \"A\", 2F";
  items[1] = u"-28";
  items[7] = u"一行目\r\n二行目";
  items[13] = u"";
  WriteSettingsFile(settings(), items);
  const std::string gothic_file = ReadBytes(settings());
  std::string mincho_file = gothic_file;
  // find gives the first match, which is the font line because no item before it holds that name.
  // If the name were absent, replace would throw instead of leaving the expected bytes unchanged.
  mincho_file.replace(mincho_file.find(kGothicBytes), kGothicBytes.size(), kMinchoBytes);

  form.ChooseFace(1);
  EXPECT_EQ(form.face_choice, 1);
  EXPECT_EQ(form.face_name, kMinchoFace);
  EXPECT_EQ(form.preview.destination_postal_code[0].font_face, kMinchoFace);
  EXPECT_EQ(ReadBytes(settings()), mincho_file);

  // Going back must give the first file again byte for byte, so two rewrites in a row lose
  // nothing.
  form.ChooseFace(0);
  EXPECT_EQ(form.face_name, kGothicFace);
  EXPECT_EQ(ReadBytes(settings()), gothic_file);

  // Mincho is chosen first so that the fall back to Gothic shows as a change in both the name and
  // the file.
  form.ChooseFace(1);
  form.ChooseFace(7);  // any index but 1 is the Gothic face
  EXPECT_EQ(form.face_name, kGothicFace);
  EXPECT_EQ(ReadBytes(settings()), gothic_file);
}

TEST_F(FaceChoiceTest, FirstRunFileWithTheMinchoFace) {
  WriteSettingsFile(settings(), FirstRunItems());
  form.ChooseFace(1);
  EXPECT_EQ(ReadBytes(settings()), FirstRunBytes(kMinchoBytes));
}

}  // namespace
}  // namespace hakobune::testing
