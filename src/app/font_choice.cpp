#include "app/face_set.h"
#include "app/main_window.h"
#include "settings/settings_file.h"

namespace hakobune {

void Form1::Fonthenkan() {
  ForEachInFaceSet(
      *this, [this](Label& label) { label.font_face = FontName; },
      [this](TextBox& box) { box.font_face = FontName; });
}

// The face changes on the window first; the settings update comes last and may fail,
// leaving the file as it was.
void Form1::Option4_Click(std::int16_t Index) {
  FontChoice = Index;
  FontName = FontChoice == 1 ? kMinchoFace : kGothicFace;
  Fonthenkan();
  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  items[2] = FontName;
  WriteSettingsFile(settings_file_, items);
}

}  // namespace hakobune
