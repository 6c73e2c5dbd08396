#pragma once
// The printer list's entries looked up by number and by name, as the form looks them up.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/text_rules.h"

namespace hakobune {

// The entry numbered `index`; nothing for a number the list does not reach (kNoPrinter).
inline std::optional<std::u16string> PrinterEntryAt(const std::vector<std::u16string>& entries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return std::nullopt;
  return entries[static_cast<std::size_t>(index)];
}

// The number of the first entry with this name, compared as the operator's texts are.
inline std::optional<std::size_t> FirstPrinterEntryNamed(const std::vector<std::u16string>& entries,
                                                         const std::u16string& name) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (TextEquals(entries[i], name)) return i;
  return std::nullopt;
}

}  // namespace hakobune
