#pragma once
// One saved destination of the book: everything a destination is at the main window, plus
// a company/department line, a note and the name's reading that are searched but never
// printed, and the dates the storage keeps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "waybill/waybill_fields.h"

namespace hakobune {

struct BookEntry {
  std::int64_t id = 0;  // 0 until the storage has kept it

  std::u16string postal_code;
  std::u16string telephone;
  std::u16string address;  // up to three lines, CR LF between them
  std::u16string name;
  std::u16string item_name;
  // The selected button of each option group, as the window numbers them.
  int handling = static_cast<int>(kHandlingNone);
  int time_band = static_cast<int>(kTimeBandNone);
  int cool = static_cast<int>(kCoolNone);

  std::u16string company;  // company or department line
  std::u16string note;
  std::u16string reading;  // フリガナ, in full-width katakana; empty when not known

  // "YYYY-MM-DD HH:MM:SS" in local time, set by the storage; last_printed is empty until
  // the entry has printed once.
  std::u16string created;
  std::u16string changed;
  std::u16string last_printed;
  // Moves up by one with every change of the entry's fields, so that a change based on an
  // entry as it was before someone else's change can be refused instead of overwriting it.
  std::int64_t version = 0;

  friend bool operator==(const BookEntry&, const BookEntry&) = default;
};

// Two entries are the same destination when name and telephone agree.
inline bool SameDestination(const BookEntry& a, const BookEntry& b) {
  return a.name == b.name && a.telephone == b.telephone;
}

// Of two copies of one destination, the one changed last; the dates' text sorts as time does.
inline bool ChangedLater(const BookEntry& a, const BookEntry& b) { return a.changed > b.changed; }

}  // namespace hakobune
