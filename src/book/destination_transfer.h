#pragma once
// What moves between the book and the main window: an entry fills the destination boxes
// and options, and the boxes become an entry. Both go through the destination check, so
// what the book holds is always what the check accepted, normalised as the check left it.
#include <optional>
#include <string>

#include "book/book_entry.h"
#include "rules/verdict.h"
#include "waybill/waybill_form.h"

namespace hakobune {

// Fills the destination boxes, the item name and the three option groups from `entry`,
// then runs the destination check, so the preview shows it and a failing field is marked
// as a typed one would be. The delivery date, the sender and the sizes stay as they are.
// The form remembers the entry, so that a waybill printed from it names it in its record.
// Gives the first field that failed, if any did.
std::optional<FieldFailure> UseEntry(WaybillForm& form, const BookEntry& entry);

// A destination checked for the book.
struct TakenDestination {
  std::optional<BookEntry> entry;       // the destination as the check normalised it, when it passed
  std::optional<FieldFailure> failure;  // otherwise the first field that failed, and why
  std::u16string reason;                // and what the operator is told
};

// Runs the destination check and takes the destination boxes, item name and options as an
// entry (without id, company, note or dates); refuses a destination that fails the check.
TakenDestination TakeDestination(WaybillForm& form);

// An entry typed in the book (new or edited) checked as the main window would check it,
// with the size boxes of `sizes_from` and no delivery date: the entry normalised, keeping
// its id, version, company line and note, or the reason it is refused. The company line and
// the note are kept without their invisible characters. The main window is not touched.
TakenDestination CheckEntry(const BookEntry& entry, const WaybillForm& sizes_from);

// The characters of what `entry` prints (postal code, telephone, address, name, item) that
// no font draws in the form's face, each once; empty when the form has no one to ask.
std::u32string CharactersWithoutGlyph(const WaybillForm& form, const BookEntry& entry);

}  // namespace hakobune
