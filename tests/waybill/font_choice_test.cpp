// The font choice: the face set from the design's own list, and line 3 of kankyo.txt.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_test_support.h"
#include "support/window_design.h"
#include "waybill/control_table.h"

namespace hakobune::testing {
namespace {

class FaceChoiceTest : public FormTest {};

auto LabelLook(const Label& label) {
  return std::tie(label.caption, label.font_size, label.bold, label.back_style, label.back_colour);
}

// Every label and box of the model under its object name, from the list of controls, so
// that the face set can be read from the design's own list of names.
struct NamedControl {
  std::string name;
  Label* label = nullptr;
  TextBox* box = nullptr;
};

std::vector<NamedControl> EveryLabelAndBox(WaybillForm& form) {
  std::vector<NamedControl> all;
  for (const Control& control : ControlsOf(form)) {
    if (Label* const* label = std::get_if<Label*>(&control.target)) all.push_back({control.object_name, *label});
    if (TextBox* const* box = std::get_if<TextBox*>(&control.target))
      all.push_back({control.object_name, nullptr, *box});
  }
  return all;
}

bool InFaceSet(const std::string& name) {
  for (const char* member : design::kFaceSet)
    if (name == member) return true;
  return false;
}

TEST(FaceSetNames, AreEachALabelOrBoxOfTheModel) {
  RecordingPrinter printer;
  RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer);
  const std::vector<NamedControl> all = EveryLabelAndBox(form);
  for (const char* member : design::kFaceSet) {
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const NamedControl& c) { return c.name == member; }), 1)
        << member;
  }
}

// Every label and box with its own caption, size and face, so that a change to the wrong
// control or to anything but the face shows.
void GiveEveryControlItsOwnLook(const std::vector<NamedControl>& all) {
  int n = 0;
  for (const NamedControl& c : all) {
    if (Label* label = c.label) {
      label->caption = u"L" + std::u16string(1, static_cast<char16_t>(u'A' + n % 26));
      label->font_size = 10.0f + static_cast<float>(n++);
      label->bold = n % 2 == 0;
      label->back_style = BackStyle::Opaque;
      label->back_colour = colour::kErrorColor;
      label->font_face = u"before";
    } else {
      c.box->text = u"T" + std::u16string(1, static_cast<char16_t>(u'A' + n++ % 26));
      c.box->back_colour = colour::kLightCyan;
      c.box->font_face = u"before";
    }
  }
}

TEST_F(FaceChoiceTest, ApplyFaceGivesTheFaceToExactlyTheFaceSet) {
  const std::vector<NamedControl> all = EveryLabelAndBox(form);
  GiveEveryControlItsOwnLook(all);
  std::vector<std::tuple<std::u16string, float, bool, BackStyle, std::uint32_t>> looks_before;
  std::vector<std::pair<std::u16string, std::uint32_t>> boxes_before;
  for (const NamedControl& c : all) {
    if (c.label) looks_before.push_back(LabelLook(*c.label));
    if (c.box) boxes_before.emplace_back(c.box->text, c.box->back_colour);
  }

  form.face_name = kMinchoFace;
  form.ApplyFace();

  std::size_t label_index = 0, box_index = 0;
  for (const NamedControl& c : all) {
    const std::u16string expected_face = InFaceSet(c.name) ? std::u16string(kMinchoFace) : u"before";
    if (c.label) {
      EXPECT_EQ(c.label->font_face, expected_face) << c.name;
      EXPECT_EQ(LabelLook(*c.label), looks_before[label_index++]) << c.name;
    } else {
      EXPECT_EQ(c.box->font_face, expected_face) << c.name;
      EXPECT_EQ(std::make_pair(c.box->text, c.box->back_colour), boxes_before[box_index++]) << c.name;
    }
  }
}

// The reset at start-up gives the face to the same set.
TEST_F(FaceChoiceTest, TheResetGivesTheFaceToTheSameSet) {
  const std::vector<NamedControl> all = EveryLabelAndBox(form);
  for (const NamedControl& c : all) (c.label ? c.label->font_face : c.box->font_face) = u"before";
  form.face_name = kMinchoFace;
  form.ResetPreview();
  for (const NamedControl& c : all) {
    const std::u16string& face = c.label ? c.label->font_face : c.box->font_face;
    EXPECT_EQ(face, InFaceSet(c.name) ? std::u16string(kMinchoFace) : u"before") << c.name;
  }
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
  mincho_file.replace(mincho_file.find(kGothicBytes), kGothicBytes.size(), kMinchoBytes);

  form.ChooseFace(1);
  EXPECT_EQ(form.face_choice, 1);
  EXPECT_EQ(form.face_name, kMinchoFace);
  EXPECT_EQ(form.preview.destination_postal_code[0].font_face, kMinchoFace);
  EXPECT_EQ(ReadBytes(settings()), mincho_file);

  form.ChooseFace(0);
  EXPECT_EQ(form.face_name, kGothicFace);
  EXPECT_EQ(ReadBytes(settings()), gothic_file);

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
