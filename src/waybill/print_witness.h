#pragma once
// Who is told of each waybill the print job hands to the printer, so that what went out on
// a real form is kept (the plain-paper test sheet is no waybill and is never told). The
// print job calls it at the moment of the hand-over and once more with the outcome.
#include <cstdint>
#include <optional>
#include <string>

namespace hakobune {

class WaybillForm;

// Where the waybill being printed came from, beyond what the form shows.
struct PrintSource {
  std::optional<std::int64_t> book_entry;  // the book's entry printed by 一括印刷
  std::string reprint_of;                  // the key of the record printed again by 再印刷
};

class PrintWitness {
 public:
  virtual ~PrintWitness() = default;
  // The page is complete and is about to be handed to the printer: the witness keeps what
  // it holds now, before the printer can take it, so that a program ended right after the
  // printer took it still knows the page went out. Must not throw.
  virtual void HandingOver(WaybillForm& form, const PrintSource& source) = 0;
  // The printer took the page handed over.
  virtual void Taken() = 0;
  // The printer failed: after a hand-over, the page handed over; before one, a page that
  // never left. Must not throw.
  virtual void Refused(WaybillForm& form, const PrintSource& source) = 0;
};

}  // namespace hakobune
