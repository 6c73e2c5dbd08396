#pragma once
// What moves between the book and the main window: an entry fills the destination boxes
// and options, and the boxes become an entry. Both run the destination check, so what the
// book holds is always what the check accepted, normalised as the check left it.
#include <optional>
#include <string>

#include "book/book_entry.h"
#include "waybill/waybill_form.h"

namespace hakobune {

// Fills the destination boxes, the item name and the three option groups from `entry`,
// then runs the destination check, so the preview shows it and a failing field is marked
// as a typed one would be. The delivery date, the sender and the sizes stay as they are.
void UseEntry(WaybillForm& form, const BookEntry& entry);

// The boxes of the destination after the check ran on them.
struct TakenDestination {
  std::optional<BookEntry> entry;   // the destination as the check normalised it, when it passed
  std::u16string failed_field;      // otherwise the name of the first field that failed, as the window labels it
  std::u16string reason;            // and what the operator is told
  std::u16string hidden_character;  // "U+202E" when the failed field holds a character that does not show
};

// Runs the destination check and takes the destination boxes, item name and options as an
// entry (without id, company, note or dates); refuses a destination that fails the check.
TakenDestination TakeDestination(WaybillForm& form);

// An entry typed in the book (new or edited) checked as the main window would check it, on
// a form of its own with the sizes of `sizes_from`: the entry normalised, keeping its id,
// company line and note, or the reason it is refused. The company line and the note are
// kept without their invisible characters. The main window is not touched.
TakenDestination CheckEntry(const BookEntry& entry, const WaybillForm& sizes_from);

// The name of the first destination box that the last check marked, or empty when none is.
std::u16string FirstFailedField(const WaybillForm& form);

// The same for the sender's boxes after the sender check, each named with ご依頼主の.
std::u16string FirstFailedSenderField(const WaybillForm& form);

}  // namespace hakobune
