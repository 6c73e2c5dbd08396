#pragma once
// Verdicts and reasons as a failed expectation shows them.
#include <ostream>
#include <string>
#include <vector>

#include "rules/field.h"
#include "rules/verdict.h"
#include "support/unicode_text.h"

namespace hakobune {

inline const char* ReasonName(Reason reason) {
  switch (reason) {
    case Reason::None:
      return "None";
    case Reason::NotASize:
      return "NotASize";
    case Reason::NotAPostalCode:
      return "NotAPostalCode";
    case Reason::NotATelephoneNumber:
      return "NotATelephoneNumber";
    case Reason::ShortTelephoneNumber:
      return "ShortTelephoneNumber";
    case Reason::NotADate:
      return "NotADate";
    case Reason::LineTooWide:
      return "LineTooWide";
    case Reason::TooWide:
      return "TooWide";
    case Reason::InvisibleCharacter:
      return "InvisibleCharacter";
    case Reason::NoName:
      return "NoName";
  }
  return "?";
}

inline void PrintTo(Reason reason, std::ostream* os) { *os << ReasonName(reason); }
inline void PrintTo(Field field, std::ostream* os) { *os << testing::Utf8(FieldName(field)); }
inline void PrintTo(const FieldFailure& failure, std::ostream* os) {
  *os << "{" << testing::Utf8(FieldName(failure.field)) << ", " << ReasonName(failure.reason) << ", U+" << std::hex
      << static_cast<unsigned>(failure.hidden) << std::dec << "}";
}

// The captions of a verdict in one line: "03|1234|5678".
inline std::u16string Joined(const std::vector<std::u16string>& captions) {
  std::u16string joined;
  for (std::size_t i = 0; i < captions.size(); ++i) joined += (i ? u"|" : u"") + captions[i];
  return joined;
}

}  // namespace hakobune
