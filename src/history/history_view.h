#pragma once
// What the history window asks of the records: the range of days the operator typed,
// the search over names, addresses, telephones and tracking numbers (the book's search:
// kana- and width-blind), and the words of an outcome.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "history/print_history.h"
#include "history/print_record.h"

namespace hakobune {

struct DayRangeReading {
  std::optional<DayRange> range;  // when both ends read
  std::u16string message;         // otherwise one line for the operator
};

// Each end as 2026-12-14, 2026/12/14 or 20261214 (full-width digits too), or empty for an
// open end. An end before the start, or a day that is not in the calendar, is refused.
DayRangeReading ReadDayRange(const std::u16string& first, const std::u16string& last);

// The record's searchable texts in the book's search form, kept apart so a search never
// matches across two of them.
std::u16string RecordSearchKey(const HistoryRow& row);

// The words of an outcome as the list shows them.
std::u16string OutcomeWord(PrintOutcome outcome);

}  // namespace hakobune
