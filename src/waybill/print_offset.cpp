// The print offset, right and down: four arrow buttons move it by 28 twips, the captions
// show it in millimetres, 印刷位置登録 saves it. kankyo.txt keeps the sideways offset of the
// chosen printer in its line 2 as it always has; the pair of every printer is kept in the
// printers' offsets file beside it (settings/printer_offsets.h).
#include <cstdlib>
#include <limits>
#include <utility>

#include "base/text_rules.h"
#include "settings/settings_file.h"
#include "waybill/printer_entries.h"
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

// The millimetres of an offset with one decimal at least and a digit before the point:
// 0.5mm, -0.5mm, 10.0mm. `twips` is an int so that the size of -32768 fits.
std::u16string CaptionOf(int twips) {
  const float millimetres = static_cast<float>(static_cast<double>(twips) / kCaptionTwipsPerMillimetre);
  const std::u16string number = TextTrim(SignedNumberText(millimetres));
  std::u16string caption = number + u"mm";
  if (number.starts_with(u".")) caption = u"0" + caption;
  if (number.starts_with(u"-.")) caption = u"-0" + TextTrim(SignedNumberText(-millimetres)) + u"mm";
  if (caption.find(u'.') == std::u16string::npos) caption = number + u".0mm";
  return caption;
}

}  // namespace

void WaybillForm::ShowOffsetCaption() {
  offset_caption.caption = CaptionOf(print_offset_twips);
  offset_down_caption.caption = CaptionOf(print_offset_down_twips);
}

std::u16string WaybillForm::OffsetPairCaption() const {
  const std::u16string across = print_offset_twips < 0 ? u"←" : u"→";
  const std::u16string upright = print_offset_down_twips < 0 ? u"↑" : u"↓";
  return across + CaptionOf(std::abs(static_cast<int>(print_offset_twips))) + u" " + upright +
         CaptionOf(std::abs(static_cast<int>(print_offset_down_twips)));
}

void WaybillForm::MoveOffsetLeft() {
  print_offset_twips = Stepped(print_offset_twips, -kOffsetStep);
  ShowOffsetCaption();
}

void WaybillForm::MoveOffsetRight() {
  print_offset_twips = Stepped(print_offset_twips, kOffsetStep);
  ShowOffsetCaption();
}

void WaybillForm::MoveOffsetUp() {
  print_offset_down_twips = Stepped(print_offset_down_twips, -kOffsetStep);
  ShowOffsetCaption();
}

void WaybillForm::MoveOffsetDown() {
  print_offset_down_twips = Stepped(print_offset_down_twips, kOffsetStep);
  ShowOffsetCaption();
}

// kankyo.txt first, exactly as before; then the chosen printer's pair. With no printer
// chosen there is nobody's pair to keep, and only kankyo.txt is written. A printers' file
// that exists but cannot be read is not written over, as that would lose the other
// printers' pairs.
void WaybillForm::SaveOffset() {
  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  items[1] = SignedNumberText(print_offset_twips);
  WriteSettingsFile(settings_file_, items);

  const std::optional<std::u16string> printer = ChosenPrinterName();
  if (!printer) return;
  PrinterOffsetsReading saved = ReadPrinterOffsets(printer_offsets_file());
  if (saved.state == PrinterOffsetsReading::State::kUnreadable)
    throw FailureInFile(Failure(FailureCode::NoAccess, "the printers' offsets cannot be read"), printer_offsets_file());
  saved.offsets.Set(*printer, {print_offset_twips, print_offset_down_twips});
  WritePrinterOffsets(printer_offsets_file(), saved.offsets);
}

// A printer that is away keeps its offsets: kankyo.txt names it and holds its sideways
// offset, so the pair saved or shown meanwhile is its own.
std::optional<std::u16string> WaybillForm::ChosenPrinterName() const {
  if (std::optional<std::u16string> chosen = PrinterEntryAt(printer_list.entries, chosen_printer)) return chosen;
  if (!wanted_printer.empty()) return wanted_printer;
  return std::nullopt;
}

std::filesystem::path WaybillForm::printer_offsets_file() const { return PrinterOffsetsFileBeside(settings_file_); }

PrinterOffsetsReading WaybillForm::ReadSavedOffsets(bool tell_when_missing) {
  PrinterOffsetsReading saved = ReadPrinterOffsets(printer_offsets_file());
  const bool missing = saved.state == PrinterOffsetsReading::State::kMissing;
  if (missing && !tell_when_missing) return saved;
  const std::u16string notice = saved.Notice(printer_offsets_file());
  if (!notice.empty()) offsets_notice_ = Notice{notice, !missing};
  return saved;
}

std::optional<WaybillForm::Notice> WaybillForm::TakeOffsetsNotice() {
  return std::exchange(offsets_notice_, std::nullopt);
}

}  // namespace hakobune
