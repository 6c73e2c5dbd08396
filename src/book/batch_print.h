#pragma once
// 一括印刷: one waybill for each of several book entries, on the main window's model. Each
// entry goes through the boxes and the destination check as if the operator had used it,
// and the ones that pass print through the print button's own job with the current
// sender, offset, face and printer. What the operator had typed as the destination comes
// back afterwards, however the run ended.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "book/book_entry.h"
#include "book/book_storage.h"
#include "rules/field.h"
#include "rules/verdict.h"
#include "waybill/waybill_form.h"

namespace hakobune {

struct FailedEntry {
  BookEntry entry;
  FieldFailure failure;  // the first field that failed, and why
  std::u16string size;   // the character size that field was checked at
};

struct BatchSummary {
  // Why nothing was tried at all (no printer chosen, a sender that fails its check);
  // empty when the run went over the entries.
  std::u16string refused;
  std::vector<BookEntry> printed;
  // Of the printed ones, those another desk had changed since the window showed them: they
  // printed as the book holds them now.
  std::vector<BookEntry> printed_changed;
  // Entries gone from the book when the run read them again; not printed.
  std::vector<BookEntry> removed;
  // Printed, but changed elsewhere while the run went on, so their date is not kept: it
  // would date a content that was never printed.
  std::vector<BookEntry> changed_while_printing;
  std::vector<FailedEntry> failed_check;
  // The entry whose waybill the printer did not take; the run stopped there.
  std::optional<BookEntry> printer_failed;
  bool cancelled = false;
  // The entries the run did not come to, after 中止 or a printer failure.
  std::vector<BookEntry> not_reached;
  // The book could not keep the last-printed dates (the waybills did print).
  std::u16string dates_not_kept;
};

// Asked before each entry with how many entries are done; false stops the run there (中止).
using GoOnAsking = std::function<bool(std::size_t done, std::size_t total)>;

// Runs the batch over `entries` in their order, each as `book` holds it when the run
// starts, and keeps the last-printed date of each as soon as its job is taken, so that a
// run killed half way still dates what went out. A sender that fails its check, or a book
// that cannot be read, stops the batch before anything prints.
BatchSummary PrintBatch(WaybillForm& form, std::span<const BookEntry> entries, BookStorage& book,
                        const GoOnAsking& go_on);

// The summary as the operator reads it: a first line that counts, then the lists.
std::u16string SummaryText(const BatchSummary& summary);

}  // namespace hakobune
