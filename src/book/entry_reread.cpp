#include "book/entry_reread.h"

#include <cstdint>
#include <unordered_map>

namespace hakobune {

std::vector<RereadEntry> ReadAgain(BookStorage& book, std::span<const BookEntry> shown) {
  std::vector<std::int64_t> ids;
  ids.reserve(shown.size());
  for (const BookEntry& entry : shown) ids.push_back(entry.id);
  std::unordered_map<std::int64_t, BookEntry> now;
  for (BookEntry& entry : book.Current(ids)) now.emplace(entry.id, std::move(entry));

  std::vector<RereadEntry> reread;
  reread.reserve(shown.size());
  for (const BookEntry& entry : shown) {
    const auto found = now.find(entry.id);
    if (found == now.end())
      reread.push_back({entry, EntryNow::kRemoved});
    else
      reread.push_back(
          {found->second, found->second.version == entry.version ? EntryNow::kAsShown : EntryNow::kChanged});
  }
  return reread;
}

}  // namespace hakobune
