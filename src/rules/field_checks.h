#pragma once
// The destination check and the sender check as sequences of field rules: which rule each
// field takes, in which order, and where a failure ends the check. The form applies the
// verdicts to its controls; the book, the CSV import and the batch read them directly.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rules/field.h"
#include "rules/verdict.h"

namespace hakobune {

inline constexpr std::size_t kDestinationAddressLines = 3;
inline constexpr std::size_t kSenderAddressLines = 2;

// The destination's texts as typed. The sizes are in the order the check reads them:
// postal code, telephone, address, name, delivery date, item name.
struct DestinationTexts {
  std::array<std::u16string, 6> sizes;
  std::u16string postal_code;
  std::u16string telephone;
  std::u16string address;
  std::u16string name;
  std::u16string delivery_date;
  std::u16string item_name;
};

// The sender's texts as typed; sizes for postal code, telephone, address and name.
struct SenderTexts {
  std::array<std::u16string, 4> sizes;
  std::u16string postal_code;
  std::u16string telephone;
  std::u16string address;
  std::u16string name;
};

struct FieldVerdict {
  Field field;
  Verdict verdict;
};

// The verdicts of one check, in the order it visited the fields, up to where it ended.
struct CheckSteps {
  std::vector<FieldVerdict> steps;
  bool stopped = false;  // a failure ended the check before its last field

  // The first field that failed, if any did.
  std::optional<FieldFailure> FirstFailure() const;
  // The verdict on `field`, or nullptr when the check did not come to it.
  const Verdict* Find(Field field) const;
};

CheckSteps CheckDestinationTexts(const DestinationTexts& texts);
CheckSteps CheckSenderTexts(const SenderTexts& texts);

}  // namespace hakobune
