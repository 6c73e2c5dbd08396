#include "app/main_window.h"
#include "settings/settings_file.h"

namespace hakobune {

// The caption and the index change first; saving the name comes last and may fail,
// leaving the file as it was.
void Form1::prnlist_Click() {
  if (prnlist.list_index < 0 || prnlist.list_index >= static_cast<int>(prnlist.entries.size())) return;
  const std::u16string& name = prnlist.entries[static_cast<std::size_t>(prnlist.list_index)];
  Command7.caption = u"印刷→" + name;
  PrinterIndex = static_cast<std::int16_t>(prnlist.list_index);
  SettingsItems items = ReadSettingsItems(settings_file_, kSettingsItemCount);
  items[0] = name;
  WriteSettingsFile(settings_file_, items);
}

}  // namespace hakobune
