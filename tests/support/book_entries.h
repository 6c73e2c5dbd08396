#pragma once
// A destination with every field of the book filled, for the tests that keep and read
// entries: a field the storage dropped or mixed up shows as a difference.
#include <string>

#include "book/book_entry.h"

namespace hakobune::testing {

inline BookEntry Entry(const std::u16string& name, const std::u16string& telephone = u"03-3211-4567") {
  BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = telephone;
  entry.address = u"東京都千代田区丸の内\r\n一丁目";
  entry.name = name;
  entry.item_name = u"花瓶";
  entry.handling = 1;
  entry.time_band = 3;
  entry.cool = 0;
  entry.company = u"総務部";
  entry.note = u"月曜着";
  return entry;
}

}  // namespace hakobune::testing
