// The sender profile: items 3 to 17 of kankyo.txt, that is the font name, the sender's four
// boxes each followed by its size box, and the six destination size boxes.
#include <algorithm>
#include <array>

#include "base/text_rules.h"
#include "settings/settings_file.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

constexpr int kFaceNameItem = 2;  // 0-based item numbers
constexpr int kFirstBoxItem = 3;  // items 4 to 17 come from boxes
constexpr std::size_t kBoxItems = kSettingsItemCount - kFirstBoxItem;

// The boxes of items 4 to 17, in item order: the sender record, then the destination sizes.
std::array<TextBox*, kBoxItems> ProfileBoxes(WaybillForm& form) {
  std::array<TextBox*, kBoxItems> boxes{};
  const std::array<TextBox*, 8> sender = form.SenderRecordBoxes();
  std::copy(sender.begin(), sender.end(), boxes.begin());
  for (std::size_t i = 0; i < form.destination_sizes.size(); ++i) boxes[sender.size() + i] = &form.destination_sizes[i];
  return boxes;
}

// The box whose text became item `item`, or none for the items that do not come from a
// box (the printer, the offset and the font name).
TextBox* BoxOfItem(WaybillForm& form, int item) {
  if (item < kFirstBoxItem || item >= kSettingsItemCount) return nullptr;
  return ProfileBoxes(form)[static_cast<std::size_t>(item - kFirstBoxItem)];
}

}  // namespace

// Registering keeps the printer and the offset that the file holds and writes the rest
// from the window, so it also completes a file that holds only those two items. A
// character that the file cannot store writes nothing: its box is marked so the operator
// sees which, and the failure goes on to the window's message.
void WaybillForm::RegisterSender() {
  SettingsItems items = ReadSettingsItems(settings_file_, 2);
  items.push_back(face_name);
  for (const TextBox* box : ProfileBoxes(*this)) items.push_back(box->text);
  try {
    WriteSettingsFile(settings_file_, items);
  } catch (const UnencodableItem& failure) {
    if (TextBox* box = BoxOfItem(*this, failure.item_index())) box->back_colour = colour::kErrorColor;
    throw;
  }
}

// Recalling puts the stored texts back exactly as they were, without any check. Choosing
// the stored face's button runs the font choice when that button was not chosen yet; the
// face is then applied once more for a name that neither button carries.
void WaybillForm::RecallSender() {
  const SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  face_name = items[kFaceNameItem];
  const std::array<TextBox*, kBoxItems> boxes = ProfileBoxes(*this);
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->text = items[kFirstBoxItem + i];
  if (TextEquals(face_name, kGothicFace)) {
    SelectFace(0);
  } else if (TextEquals(face_name, kMinchoFace)) {
    SelectFace(1);
  }
  ApplyFace();
}

}  // namespace hakobune
