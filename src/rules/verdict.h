#pragma once
// What a field rule finds: a verdict that says whether the field passed, the text its box
// holds afterwards, the captions it puts over the picture and, for a failure, why and what
// the check does next. The rules only judge; the form applies a verdict to its controls,
// and the book, the CSV import and the batch read it as a value.
#include <string>
#include <vector>

#include "rules/field.h"

namespace hakobune {

enum class Reason {
  None,                  // the field passed
  NotASize,              // a size box that is no number from 10 to 30
  NotAPostalCode,        // not 1234567 or 123-4567
  NotATelephoneNumber,   // not three parts of digits between two hyphens
  ShortTelephoneNumber,  // five characters or fewer
  NotADate,              // no month and day as MMDD
  LineTooWide,           // an address line wider than the form's line
  TooWide,               // a one-line field wider than its box on the form
  InvisibleCharacter,    // holds a character that does not show (Verdict::hidden)
  NoName,                // the book keeps no destination without a name
};

struct Verdict {
  Reason reason = Reason::None;
  // What a failure does to the check: the cursor goes to the field, and the check ends here.
  bool focus = false;
  bool stop = false;
  // The box's text after the rule: narrowed, cut or filled out; emptied when a size fails.
  std::u16string text{};
  // One caption per label of the field, empty where nothing shows.
  std::vector<std::u16string> captions{};
  // For the rules that band their labels (address lines and one-line fields): per caption,
  // whether it is shown on the error band. Empty for the rules that leave the labels' backs.
  std::vector<bool> banded{};
  // The first character that does not show, for Reason::InvisibleCharacter.
  char32_t hidden = 0;

  bool ok() const { return reason == Reason::None; }
};

// The first field of a check that failed, and why.
struct FieldFailure {
  Field field;
  Reason reason;
  char32_t hidden = 0;
  friend bool operator==(const FieldFailure&, const FieldFailure&) = default;
};

}  // namespace hakobune
