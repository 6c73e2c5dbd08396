#include "book/book_storage.h"

#include <algorithm>

#include "book/reading.h"

namespace hakobune {

const std::u16string& ColumnText(const BookEntry& entry, ListColumn column) {
  switch (column) {
    case ListColumn::kName:
      return entry.name;
    case ListColumn::kReading:
      return entry.reading;
    case ListColumn::kCompany:
      return entry.company;
    case ListColumn::kPostalCode:
      return entry.postal_code;
    case ListColumn::kTelephone:
      return entry.telephone;
    case ListColumn::kAddress:
      return entry.address;
    case ListColumn::kItemName:
      return entry.item_name;
    case ListColumn::kNote:
      return entry.note;
    case ListColumn::kCreated:
      return entry.created;
    case ListColumn::kChanged:
      return entry.changed;
    case ListColumn::kLastPrinted:
    default:
      return entry.last_printed;
  }
}

std::u16string SortText(const BookEntry& entry, ListColumn column) {
  if (column == ListColumn::kName || column == ListColumn::kReading) return NameOrderKey(entry);
  return ColumnText(entry, column);
}

bool SortsBefore(const std::u16string& a, const std::u16string& b) {
  // Surrogates moved above U+E000..U+FFFF, which moves down to make room.
  auto order = [](char16_t c) -> std::uint32_t {
    if (c >= 0xE000) return c - 0x800u;
    if (c >= 0xD800) return c + 0x2000u;
    return c;
  };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&order](char16_t x, char16_t y) { return order(x) < order(y); });
}

}  // namespace hakobune
