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

#include "app/waybill_form.h"
#include "book/book_entry.h"
#include "book/book_storage.h"

namespace hakobune {

struct FailedEntry {
  BookEntry entry;
  std::u16string field;  // the first field that failed, as the window labels it
};

struct BatchSummary {
  // Why nothing was tried at all (no printer chosen, a sender that fails its check);
  // empty when the run went over the entries.
  std::u16string refused;
  std::vector<BookEntry> printed;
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

// Runs the batch over `entries` in their order and keeps the last-printed date of the
// printed ones in `book`. A sender that fails its check stops the batch before anything
// prints: every waybill would carry the same faulty sender.
BatchSummary PrintBatch(WaybillForm& form, std::span<const BookEntry> entries, BookStorage& book,
                        const GoOnAsking& go_on);

// The summary as the operator reads it: a first line that counts, then the lists.
std::u16string SummaryText(const BatchSummary& summary);

}  // namespace hakobune
