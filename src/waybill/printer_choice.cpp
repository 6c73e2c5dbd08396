#include <optional>
#include <utility>

#include "base/text_rules.h"
#include "settings/settings_file.h"
#include "waybill/printer_entries.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

// The print button's caption for each state; 印刷→ with the printer's name when it is at
// hand. The longer ones take two lines, as the button is sized for the short ones.
std::u16string PrintButtonCaption(PrinterState state, const std::u16string& printer) {
  switch (state) {
    case PrinterState::kReady:
      return u"印刷→" + printer;
    case PrinterState::kNoneChosen:
      return u"プリンターの登録ナシ";
    case PrinterState::kGone:
      return u"プリンターが\n見つかりません";
    case PrinterState::kServiceUnreachable:
      return u"印刷サービスに\n接続できません";
  }
  return {};
}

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
  const std::optional<std::u16string> chosen = PrinterEntryAt(printer_list.entries, printer_list.list_index);
  if (!chosen) return;
  const std::u16string& name = *chosen;
  chosen_printer = static_cast<std::int16_t>(printer_list.list_index);
  wanted_printer = name;
  printer_state = PrinterState::kReady;
  print_button.caption = PrintButtonCaption(printer_state, name);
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

void WaybillForm::ListPrinters() {
  const PrinterListing listing = printing_.ReadPrinters();
  service_reached_ = listing.service_reached;
  printer_list.entries.clear();
  for (const PrinterInfo& printer : listing.printers) printer_list.entries.push_back(printer.device_name);
}

// The first entry of the wanted name is taken, as start-up always took it.
void WaybillForm::ShowPrinterState() {
  chosen_printer = kNoPrinter;
  if (!wanted_printer.empty()) {
    if (const std::optional<std::size_t> found = FirstPrinterEntryNamed(printer_list.entries, wanted_printer))
      chosen_printer = static_cast<std::int16_t>(*found);
  }
  printer_state = JudgePrinter(wanted_printer, chosen_printer != kNoPrinter, service_reached_);
  print_button.caption = PrintButtonCaption(printer_state, wanted_printer);
}

// Nothing is written: the wanted printer stays wanted however the list turns out, and its
// offsets stay as the window shows them.
void WaybillForm::ReadPrintersAgain() {
  const std::optional<std::u16string> selected = PrinterEntryAt(printer_list.entries, printer_list.list_index);
  ListPrinters();
  printer_list.list_index = -1;
  if (selected) {
    if (const std::optional<std::size_t> found = FirstPrinterEntryNamed(printer_list.entries, *selected))
      printer_list.list_index = static_cast<int>(*found);
  }
  ShowPrinterState();
}

std::optional<std::u16string> WaybillForm::TakePrintedOn() { return std::exchange(printed_on_, std::nullopt); }

void WaybillForm::NotePaperAssumedOn(const std::u16string& printer) {
  if (paper_assumed_told_.insert(printer).second) paper_assumed_on_ = printer;
}

std::optional<std::u16string> WaybillForm::TakePaperAssumedOn() {
  return std::exchange(paper_assumed_on_, std::nullopt);
}

}  // namespace hakobune
