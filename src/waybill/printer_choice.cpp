#include <optional>

#include "base/text_rules.h"
#include "settings/settings_file.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

// The sideways offset that line 2 of kankyo.txt holds, as start-up reads it; nothing when
// it holds no 16-bit number.
std::optional<std::int16_t> SavedSidewaysOffset(const std::u16string& item) {
  try {
    return NearestInteger(LeadingNumber(item));
  } catch (const Failure&) {
    return std::nullopt;
  }
}

}  // namespace

// Line 2 of kankyo.txt is about to follow another printer. The printer it named keeps its
// sideways offset in the printers' file, when only kankyo.txt held it so far (saved by a
// version that kept no other file), so that choosing it again brings the offset back.
void WaybillForm::KeepOffsetOfPrinterLeft(const PrinterOffsetsReading& saved, const std::u16string& left,
                                          std::optional<std::int16_t> offset) {
  if (!offset || *offset == 0 || left.empty() || saved.state == PrinterOffsetsReading::State::kUnreadable) return;
  if (saved.offsets.Holds(left)) return;
  PrinterOffsets offsets = saved.offsets;
  offsets.Set(left, {*offset, 0});
  WritePrinterOffsets(printer_offsets_file(), offsets);
}

// The caption, the index and the printer's own offsets change first; saving the name comes
// last and may fail, leaving the file as it was. kankyo.txt names one printer and holds its
// sideways offset, so its line 2 follows the choice; it is rewritten only when the chosen
// printer's offset differs from what it reads as, so that choosing the printer already
// named leaves the file's bytes as they were. The printer kankyo.txt names takes its
// sideways offset from there when the printers' file does not hold it yet, as after an
// update from a version that kept only kankyo.txt.
void WaybillForm::ChoosePrinter() {
  if (printer_list.list_index < 0 || printer_list.list_index >= static_cast<int>(printer_list.entries.size())) return;
  const std::u16string& name = printer_list.entries[static_cast<std::size_t>(printer_list.list_index)];
  print_button.caption = u"印刷→" + name;
  chosen_printer = static_cast<std::int16_t>(printer_list.list_index);
  const PrinterOffsetsReading saved = ReadSavedOffsets(false);
  const bool known = saved.offsets.Holds(name);
  const OffsetPair offset = saved.offsets.Of(name);
  print_offset_twips = offset.right;
  print_offset_down_twips = offset.down;
  ShowOffsetCaption();

  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  const std::optional<std::int16_t> line_two = SavedSidewaysOffset(items[1]);
  if (!known && TextEquals(items[0], name) && line_two) {
    print_offset_twips = *line_two;
    ShowOffsetCaption();
  }
  if (!TextEquals(items[0], name)) KeepOffsetOfPrinterLeft(saved, items[0], line_two);
  items[0] = name;
  if (line_two != print_offset_twips) items[1] = SignedNumberText(print_offset_twips);
  WriteSettingsFile(settings_file_, items);
}

}  // namespace hakobune
