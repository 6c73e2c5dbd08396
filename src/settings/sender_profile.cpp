// The sender profile: items 3 to 17 of kankyo.txt, that is the font name, the sender's four
// boxes each followed by its size box, and the six destination size boxes.
#include "app/main_window.h"
#include "settings/settings_file.h"
#include "text/text_rules.h"

namespace hakobune {

namespace {

constexpr int kFontNameItem = 2;      // 0-based item numbers
constexpr int kSenderFirstItem = 3;   // Text5(0), Text9(0), Text5(1), ... Text9(3)
constexpr int kSizesFirstItem = 11;   // Text8(0) to Text8(5)

// The box whose text became item `item`, or none for the items that do not come from a
// box (the printer, the offset and the font name).
TextBox* BoxOfItem(Form1& form, int item) {
  if (item >= kSenderFirstItem && item < kSizesFirstItem) {
    const int sender = item - kSenderFirstItem;
    auto field = static_cast<std::size_t>(sender / 2);
    return sender % 2 == 0 ? &form.Text5[field] : &form.Text9[field];
  }
  if (item >= kSizesFirstItem && item < kSettingsItemCount)
    return &form.Text8[static_cast<std::size_t>(item - kSizesFirstItem)];
  return nullptr;
}

}  // namespace

// Registering keeps the printer and the offset that the file holds and writes the rest
// from the window, so it also completes a file that holds only those two items. A
// character that the file cannot store writes nothing: its box is marked so the operator
// sees which, and the failure goes on to the window's message.
void Form1::Command5_Click() {
  SettingsItems items = ReadSettingsItems(settings_file_, 2);
  items.push_back(FontName);
  for (std::size_t field = 0; field < Text5.size(); ++field) {
    items.push_back(Text5[field].text);
    items.push_back(Text9[field].text);
  }
  for (const TextBox& size : Text8) items.push_back(size.text);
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
void Form1::Command6_Click() {
  const SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  FontName = items[kFontNameItem];
  for (int item = kSenderFirstItem; item < kSettingsItemCount; ++item)
    BoxOfItem(*this, item)->text = items[static_cast<std::size_t>(item)];
  if (TextEquals(FontName, kGothicFace)) {
    SelectOption4(0);
  } else if (TextEquals(FontName, kMinchoFace)) {
    SelectOption4(1);
  }
  Fonthenkan();
}

}  // namespace hakobune
