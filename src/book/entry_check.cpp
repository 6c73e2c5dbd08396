#include "book/entry_check.h"

#include <cstddef>
#include <utility>

#include "waybill/option_vocabulary.h"

namespace hakobune {

DestinationTexts DestinationTextsOf(const BookEntry& entry, const std::array<std::u16string, 6>& sizes,
                                    const std::u16string& delivery_date) {
  return {sizes, entry.postal_code, entry.telephone, entry.address, entry.name, delivery_date, entry.item_name};
}

CheckedEntry CheckedFrom(const BookEntry& typed, const CheckSteps& check) {
  if (std::optional<FieldFailure> failure = check.FirstFailure()) return {std::nullopt, failure};
  if (typed.name.empty()) return {std::nullopt, FieldFailure{Field::DestinationName, Reason::NoName}};
  BookEntry entry = typed;
  // Every field was reached: the check stops only on a failure.
  entry.postal_code = check.Find(Field::DestinationPostalCode)->text;
  entry.telephone = check.Find(Field::DestinationTelephone)->text;
  entry.address = check.Find(Field::DestinationAddress)->text;
  entry.handling = static_cast<int>(KnownOption(typed.handling, kHandlingNone));
  entry.time_band = static_cast<int>(KnownOption(typed.time_band, kTimeBandNone));
  entry.cool = static_cast<int>(KnownOption(typed.cool, kCoolNone));
  return {std::move(entry), std::nullopt};
}

CheckedEntry CheckDestinationEntry(const BookEntry& entry, const std::array<std::u16string, 6>& sizes,
                                   const std::u16string& delivery_date) {
  return CheckedFrom(entry, CheckDestinationTexts(DestinationTextsOf(entry, sizes, delivery_date)));
}

}  // namespace hakobune
