#pragma once
// お問合せ番号, the tracking number pre-printed on every form: digits only, 10 to 14 of
// them, hyphens and spaces ignored (carriers print it in groups of four), full-width
// digits taken as digits. A twelve-digit number carries a check digit as ヤマト運輸's and
// 佐川急便's do: its last digit is the other eleven, read as one number, modulo 7. Other
// lengths (西濃運輸, 福山通運 and others) have no check digit we know of and are taken as
// they are.
#include <cstddef>
#include <optional>
#include <string>

namespace hakobune {

enum class TrackingFault {
  kNone,
  kEmpty,
  kNotDigits,   // a letter or another sign
  kLength,      // fewer than 10 or more than 14 digits
  kCheckDigit,  // twelve digits whose last is not the check digit
};

struct TrackingCheck {
  TrackingFault fault = TrackingFault::kNone;
  std::u16string digits;  // the number as kept: its digits alone, half-width
  bool ok() const { return fault == TrackingFault::kNone; }
};

TrackingCheck CheckTrackingNumber(const std::u16string& typed);

// One line for the operator; empty for kNone.
std::u16string TrackingMessage(TrackingFault fault);

// The number on the form `steps` after `first` on a pad of consecutive forms: the number
// without its check digit counts on, and a twelve-digit number gets its check digit anew.
// Nothing when `first` is no valid number or the count runs past its digits.
std::optional<std::u16string> CountedOn(const std::u16string& first, std::size_t steps);

}  // namespace hakobune
