#pragma once
// The book a test's main window opens, chosen as the program's start chooses it.
#include <memory>
#include <optional>

#include "book_sql/book_opening.h"
#include "ui/waybill_window.h"

namespace hakobune {

inline std::shared_ptr<const BookShelf> ShelfOf(WaybillWindow& window,
                                                const std::optional<ServerAddress>& server = {}) {
  return ShelfFor({server, window.model().settings_file().parent_path()});
}

}  // namespace hakobune
