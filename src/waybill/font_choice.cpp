#include "settings/settings_file.h"
#include "waybill/face_set.h"
#include "waybill/waybill_form.h"

namespace hakobune {

void WaybillForm::ApplyFace() {
  ForEachInFaceSet(
      *this, [this](Label& label) { label.font_face = face_name; },
      [this](TextBox& box) { box.font_face = face_name; });
}

// The face changes on the window first; the settings update comes last and may fail,
// leaving the file as it was.
void WaybillForm::ChooseFace(std::int16_t index) {
  face_choice = index;
  face_name = face_choice == 1 ? kMinchoFace : kGothicFace;
  ApplyFace();
  // Another face may draw other characters, and the preview has changed its face already.
  FindCharactersWithoutGlyph();
  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  items[2] = face_name;
  WriteSettingsFile(settings_file_, items);
}

}  // namespace hakobune
