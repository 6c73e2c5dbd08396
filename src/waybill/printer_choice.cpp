#include "settings/settings_file.h"
#include "waybill/waybill_form.h"

namespace hakobune {

// The caption and the index change first; saving the name comes last and may fail,
// leaving the file as it was.
void WaybillForm::ChoosePrinter() {
  if (printer_list.list_index < 0 || printer_list.list_index >= static_cast<int>(printer_list.entries.size())) return;
  const std::u16string& name = printer_list.entries[static_cast<std::size_t>(printer_list.list_index)];
  print_button.caption = u"印刷→" + name;
  chosen_printer = static_cast<std::int16_t>(printer_list.list_index);
  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  items[0] = name;
  WriteSettingsFile(settings_file_, items);
}

}  // namespace hakobune
