#include "book/destination_transfer.h"

#include <array>
#include <cstddef>
#include <utility>

#include "base/text_rules.h"
#include "book/entry_check.h"
#include "book/reading.h"
#include "rules/failure_text.h"
#include "waybill/option_groups.h"
#include "waybill/option_vocabulary.h"

namespace hakobune {

namespace {

template <std::size_t N>
void Choose(std::array<OptionButton, N>& group, int index, std::size_t none) {
  SelectOnly(group, group[KnownOption(index, none)]);
}

template <std::size_t N>
int Chosen(const std::array<OptionButton, N>& group, std::size_t none) {
  for (std::size_t i = 0; i < N; ++i)
    if (group[i].value) return static_cast<int>(i);
  return static_cast<int>(none);
}

// The destination as the boxes and options hold it before the check.
BookEntry TypedEntry(const WaybillForm& form) {
  BookEntry entry;
  entry.postal_code = form.destination.postal_code.text;
  entry.telephone = form.destination.telephone.text;
  entry.address = form.destination.address.text;
  entry.name = form.destination.name.text;
  entry.item_name = form.item_name.text;
  entry.handling = Chosen(form.handling, kHandlingNone);
  entry.time_band = Chosen(form.time_band, kTimeBandNone);
  entry.cool = Chosen(form.cool, kCoolNone);
  return entry;
}

TakenDestination Taken(CheckedEntry checked) {
  TakenDestination taken{std::move(checked.entry), checked.failure, {}};
  if (taken.failure) taken.reason = MendBeforeSaving(*taken.failure);
  return taken;
}

}  // namespace

std::optional<FieldFailure> UseEntry(WaybillForm& form, const BookEntry& entry) {
  form.destination.postal_code.text = entry.postal_code;
  form.destination.telephone.text = entry.telephone;
  form.destination.address.text = entry.address;
  form.destination.name.text = entry.name;
  form.item_name.text = entry.item_name;
  Choose(form.handling, entry.handling, kHandlingNone);
  Choose(form.time_band, entry.time_band, kTimeBandNone);
  Choose(form.cool, entry.cool, kCoolNone);
  const std::optional<FieldFailure> failure = form.RunDestinationCheck().FirstFailure();
  // The entry is shown as the check button shows it, with a warning of what will print as
  // an empty box: a name kept in the book may hold a character no font here has.
  form.FindCharactersWithoutGlyph();
  form.destination_from_book.reset();
  if (entry.id != 0) {
    // As the check left the boxes, which is what a print will find in them.
    form.destination_from_book =
        WaybillForm::DestinationFromBook{entry.id,
                                         {form.destination.postal_code.text, form.destination.telephone.text,
                                          form.destination.address.text, form.destination.name.text}};
  }
  return failure;
}

TakenDestination TakeDestination(WaybillForm& form) {
  const BookEntry typed = TypedEntry(form);
  return Taken(CheckedFrom(typed, form.RunDestinationCheck()));
}

TakenDestination CheckEntry(const BookEntry& entry, const WaybillForm& sizes_from) {
  TakenDestination taken = Taken(CheckDestinationEntry(entry, sizes_from.DestinationTextsOf().sizes));
  if (taken.entry) {
    // Never printed, only shown and searched: a character nobody sees is dropped rather than
    // refused, so what is kept is what the operator sees and a search finds it.
    taken.entry->company = WithoutInvisibleCharacters(entry.company, LineBreaks::Refused);
    taken.entry->note = WithoutInvisibleCharacters(entry.note, LineBreaks::Kept);
    taken.entry->reading = KatakanaReading(entry.reading);
  }
  return taken;
}

std::u32string CharactersWithoutGlyph(const WaybillForm& form, const BookEntry& entry) {
  if (form.glyph_coverage == nullptr) return {};
  return form.glyph_coverage->CharactersWithoutGlyph(
      form.face_name, entry.postal_code + entry.telephone + entry.address + entry.name + entry.item_name);
}

}  // namespace hakobune
