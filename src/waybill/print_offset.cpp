// The sideways print offset: two arrow buttons move it by 28 twips, offset_caption shows it
// in millimetres, 印刷位置登録 saves it.
#include <limits>

#include "base/text_rules.h"
#include "settings/settings_file.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

constexpr std::int16_t kOffsetStep = 28;
// The caption counts 56 twips to the millimetre, not the exact 56.69...: the figures the
// operator has always been shown, in which a step of 28 twips is 0.5mm.
constexpr double kCaptionTwipsPerMillimetre = 56.0;

// The offset is a 16-bit number; a step that would leave its range is refused, so the
// offset stays at the last value that fits and nothing overflows.
std::int16_t Stepped(std::int16_t offset, int step) {
  const int next = offset + step;
  if (next < std::numeric_limits<std::int16_t>::min() || next > std::numeric_limits<std::int16_t>::max()) return offset;
  return static_cast<std::int16_t>(next);
}

}  // namespace

void WaybillForm::ShowOffsetCaption() {
  const float millimetres = static_cast<float>(static_cast<double>(print_offset_twips) / kCaptionTwipsPerMillimetre);
  const std::u16string number = TextTrim(SignedNumberText(millimetres));
  offset_caption.caption = number + u"mm";
  if (number.starts_with(u".")) offset_caption.caption = u"0" + offset_caption.caption;
  if (number.starts_with(u"-.")) offset_caption.caption = u"-0" + TextTrim(SignedNumberText(-millimetres)) + u"mm";
  if (offset_caption.caption.find(u'.') == std::u16string::npos) offset_caption.caption = number + u".0mm";
}

void WaybillForm::MoveOffsetLeft() {
  print_offset_twips = Stepped(print_offset_twips, -kOffsetStep);
  ShowOffsetCaption();
}

void WaybillForm::MoveOffsetRight() {
  print_offset_twips = Stepped(print_offset_twips, kOffsetStep);
  ShowOffsetCaption();
}

void WaybillForm::SaveOffset() {
  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  items[1] = SignedNumberText(print_offset_twips);
  WriteSettingsFile(settings_file_, items);
}

}  // namespace hakobune
