#pragma once
// A book entry checked as the main window checks a destination, by the field rules alone:
// no form, no labels, no focus. What passes is the entry as the check normalises it.
#include <array>
#include <optional>
#include <string>

#include "book/book_entry.h"
#include "rules/field_checks.h"

namespace hakobune {

struct CheckedEntry {
  // The entry normalised (postal code and telephone narrowed, the address cut to its lines,
  // an option out of range made なし), when it passed.
  std::optional<BookEntry> entry;
  // Otherwise the first field that failed, and why.
  std::optional<FieldFailure> failure;
};

// The destination texts of `entry`, with the destination's size boxes and delivery date.
DestinationTexts DestinationTextsOf(const BookEntry& entry, const std::array<std::u16string, 6>& sizes,
                                    const std::u16string& delivery_date);

// `typed` as the check of it left it, from that check's verdicts. The check lets an empty
// name through, but a book entry is found and told apart by it, so it fails here.
CheckedEntry CheckedFrom(const BookEntry& typed, const CheckSteps& check);

// Checks `entry` with the sizes of the destination's size boxes and a delivery date.
CheckedEntry CheckDestinationEntry(const BookEntry& entry, const std::array<std::u16string, 6>& sizes,
                                   const std::u16string& delivery_date = {});

}  // namespace hakobune
