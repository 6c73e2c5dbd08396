#pragma once
// A destination is printed or used as the book holds it at that moment, not as a window
// showed it minutes before: another desk may have moved or removed it since.
#include <span>
#include <vector>

#include "book/book_entry.h"
#include "book/book_storage.h"

namespace hakobune {

enum class EntryNow {
  kAsShown,  // at the version the window showed
  kChanged,  // changed elsewhere since; `entry` is its content now
  kRemoved,  // gone from the book; `entry` is what the window showed
};

struct RereadEntry {
  BookEntry entry;
  EntryNow now = EntryNow::kAsShown;
};

// Reads `shown` again from `book` in one reading, in the same order; throws BookFailure when
// the book cannot be read, since printing what the window remembers could be a stale address.
std::vector<RereadEntry> ReadAgain(BookStorage& book, std::span<const BookEntry> shown);

}  // namespace hakobune
