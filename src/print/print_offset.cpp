// The sideways print offset: two arrow buttons move it by 28 twips (half a millimetre at
// the 56 twips per millimetre the display uses), Label44 shows it, 印刷位置登録 saves it.
#include <limits>

#include "app/main_window.h"
#include "settings/settings_file.h"
#include "text/text_rules.h"

namespace hakobune {

namespace {

constexpr std::int16_t kOffsetStep = 28;

// The offset is a 16-bit number; a step that would leave its range is refused, so the
// offset stays at the last value that fits and nothing overflows.
std::int16_t Stepped(std::int16_t offset, int step) {
  const int next = offset + step;
  if (next < std::numeric_limits<std::int16_t>::min() || next > std::numeric_limits<std::int16_t>::max())
    return offset;
  return static_cast<std::int16_t>(next);
}

}  // namespace

void Form1::ShowOffsetCaption() {
  const float millimetres = static_cast<float>(static_cast<double>(PrintOffset) / 56.0);
  const std::u16string number = TextTrim(SignedNumberText(millimetres));
  Label44.caption = number + u"mm";
  if (number.starts_with(u".")) Label44.caption = u"0" + Label44.caption;
  if (number.starts_with(u"-.")) Label44.caption = u"-0" + TextTrim(SignedNumberText(-millimetres)) + u"mm";
  if (Label44.caption.find(u'.') == std::u16string::npos) Label44.caption = number + u".0mm";
}

void Form1::Command26_Click() {
  PrintOffset = Stepped(PrintOffset, -kOffsetStep);
  ShowOffsetCaption();
}

void Form1::Command27_Click() {
  PrintOffset = Stepped(PrintOffset, kOffsetStep);
  ShowOffsetCaption();
}

void Form1::Command28_Click() {
  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  items[1] = SignedNumberText(PrintOffset);
  WriteSettingsFile(settings_file_, items);
}

}  // namespace hakobune
