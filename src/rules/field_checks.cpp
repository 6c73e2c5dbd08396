#include "rules/field_checks.h"

#include <utility>

#include "rules/field_rules.h"

namespace hakobune {

namespace {

// Adds a verdict and says whether the check goes on after it.
bool Take(CheckSteps& check, Field field, Verdict verdict) {
  const bool ends = !verdict.ok() && verdict.stop;
  check.steps.push_back({field, std::move(verdict)});
  check.stopped = ends;
  return !ends;
}

// The size boxes come first: a failing one ends the check before any field.
template <std::size_t N>
bool TakeSizes(CheckSteps& check, const std::array<std::u16string, N>& sizes, const std::array<Field, N>& fields) {
  for (std::size_t i = 0; i < N; ++i)
    if (!Take(check, fields[i], SizeVerdict(sizes[i]))) return false;
  return true;
}

}  // namespace

std::optional<FieldFailure> CheckSteps::FirstFailure() const {
  for (const FieldVerdict& step : steps)
    if (!step.verdict.ok()) return FieldFailure{step.field, step.verdict.reason, step.verdict.hidden};
  return std::nullopt;
}

const Verdict* CheckSteps::Find(Field field) const {
  for (const FieldVerdict& step : steps)
    if (step.field == field) return &step.verdict;
  return nullptr;
}

CheckSteps CheckDestinationTexts(const DestinationTexts& texts) {
  using enum Field;
  CheckSteps check;
  const auto& sizes = texts.sizes;
  if (!TakeSizes(check, sizes,
                 {DestinationPostalCodeSize, DestinationTelephoneSize, DestinationAddressSize, DestinationNameSize,
                  DeliveryDateSize, ItemNameSize}))
    return check;
  if (!Take(check, DestinationPostalCode, PostalCodeVerdict(texts.postal_code))) return check;
  if (!Take(check, DestinationTelephone, TelephoneVerdict(texts.telephone, ShortTelephone::Stop))) return check;
  Take(check, DestinationAddress, AddressVerdict(texts.address, kDestinationAddressLines, sizes[2]));
  Take(check, DestinationName, OneLineVerdict(texts.name, sizes[3], kNameLimit));
  if (!Take(check, DeliveryDate, DateVerdict(texts.delivery_date))) return check;
  Take(check, ItemName, OneLineVerdict(texts.item_name, sizes[5], kItemNameLimit));
  return check;
}

CheckSteps CheckSenderTexts(const SenderTexts& texts) {
  using enum Field;
  CheckSteps check;
  const auto& sizes = texts.sizes;
  if (!TakeSizes(check, sizes, {SenderPostalCodeSize, SenderTelephoneSize, SenderAddressSize, SenderNameSize}))
    return check;
  if (!Take(check, SenderPostalCode, PostalCodeVerdict(texts.postal_code))) return check;
  if (!Take(check, SenderTelephone, TelephoneVerdict(texts.telephone, ShortTelephone::GoOn))) return check;
  Take(check, SenderAddress, AddressVerdict(texts.address, kSenderAddressLines, sizes[2]));
  Take(check, SenderName, OneLineVerdict(texts.name, sizes[3], kNameLimit));
  return check;
}

}  // namespace hakobune
