#pragma once
// Where the records of printed waybills are kept: in the same database as the destination
// book, so that an office that shares a book shares one history. Every write is one
// statement or one transaction, and failures are BookFailure as the book's are.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "book/book_storage.h"
#include "history/print_record.h"

namespace hakobune {

// Days as YYYY-MM-DD, both included; an empty end is open.
struct DayRange {
  std::u16string first;
  std::u16string last;
};

class PrintHistory {
 public:
  virtual ~PrintHistory() = default;
  // Keeps the record. One already kept under its key is the same print sent again: it
  // only moves on to the outcome and the tracking number given (an empty number leaves
  // the kept one), so a record sent twice is kept once.
  virtual void Keep(const PrintRecord& record) = 0;
  // False when no record has this key.
  virtual bool SetOutcome(const std::string& key, PrintOutcome outcome) = 0;
  virtual bool SetTrackingNumber(const std::string& key, const std::u16string& number) = 0;
  // The records printed on the days of `range`, newest first; the first `limit` of them
  // when one is given.
  virtual std::vector<PrintRecord> Records(const DayRange& range, std::size_t limit = 0) = 0;
  // The same as the list shows them, without the snapshots.
  virtual std::vector<HistoryRow> Rows(const DayRange& range, std::size_t limit = 0) = 0;
  // The whole record with this key, or nothing when none has it.
  virtual std::optional<PrintRecord> Find(const std::string& key) = 0;
  virtual std::size_t Count(const DayRange& range) = 0;
  // The days of `range` with how many waybills went out on each, newest first; failed
  // prints are not counted.
  virtual std::vector<std::pair<std::u16string, std::size_t>> PrintedPerDay(const DayRange& range) = 0;
  // Removes the records of the days of `range` in one transaction; gives how many went.
  virtual std::size_t Remove(const DayRange& range) = 0;
  // Removes the one record with this key (a record sent on from a desk's waiting file).
  virtual void Forget(const std::string& key) = 0;
};

using HistoryOpener = std::function<std::unique_ptr<PrintHistory>()>;

}  // namespace hakobune
