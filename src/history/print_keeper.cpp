#include "history/print_keeper.h"

#include <algorithm>
#include <utility>

namespace hakobune {

PrintKeeper::PrintKeeper(HistoryOpener shared, WaitingOpener waiting, std::u16string waiting_place,
                         std::chrono::milliseconds rest)
    : open_shared_(std::move(shared)),
      open_waiting_(std::move(waiting)),
      waiting_place_(std::move(waiting_place)),
      rest_(rest) {}

void PrintKeeper::HandingOver(WaybillForm& form, const PrintSource& source) {
  handed_over_ = RecordOf(form, source);
  Write(*handed_over_);
}

void PrintKeeper::Taken() {
  if (!handed_over_) return;
  handed_over_->outcome = PrintOutcome::kPrinted;
  Write(*handed_over_);
  printed_.push_back(std::move(*handed_over_));
  handed_over_.reset();
}

void PrintKeeper::Refused(WaybillForm& form, const PrintSource& source) {
  // A printer that refused before the page was complete never saw it handed over; the
  // attempt is kept all the same, as failed.
  PrintRecord record = handed_over_ ? std::move(*handed_over_) : RecordOf(form, source);
  handed_over_.reset();
  record.outcome = PrintOutcome::kFailed;
  Write(record);
}

std::vector<PrintRecord> PrintKeeper::TakePrinted() { return std::exchange(printed_, {}); }

void PrintKeeper::SetTrackingNumber(const std::string& key, const std::u16string& number) {
  if (PrintHistory* shared = Shared()) {
    try {
      if (shared->SetTrackingNumber(key, number)) {
        notice_.clear();
        return;
      }
    } catch (const BookFailure&) {
      SharedFailed();
    }
  }
  // Not in the shared history (it waits on the desk) or the history is out of reach: the
  // number waits with the record, on the desk.
  try {
    std::unique_ptr<PrintHistory> waiting = open_waiting_(true);
    if (waiting->SetTrackingNumber(key, number)) {
      maybe_waiting_ = true;
      notice_ = u"お問合せ番号はこの端末の " + waiting_place_ + u" に残しました。お届け先帳に届きしだい送ります。";
      return;
    }
    notice_ = u"お問合せ番号を付ける発行履歴が見つかりません。";
  } catch (const BookFailure& failure) {
    notice_ = u"お問合せ番号を発行履歴に記録できませんでした。" + failure.message();
  }
}

PrintHistory* PrintKeeper::Shared() {
  if (std::chrono::steady_clock::now() < shared_again_) return nullptr;
  if (!shared_) {
    try {
      shared_ = open_shared_();
    } catch (const BookFailure&) {
      SharedFailed();
      return nullptr;
    }
  }
  return shared_.get();
}

void PrintKeeper::SharedFailed() {
  // Opened anew after the rest: a server back by then takes the next record.
  shared_.reset();
  shared_again_ = std::chrono::steady_clock::now() + rest_;
}

void PrintKeeper::Write(const PrintRecord& record) {
  if (PrintHistory* shared = Shared()) {
    try {
      shared->Keep(record);
      notice_.clear();
      if (maybe_waiting_) SendWaiting();
      return;
    } catch (const BookFailure&) {
      SharedFailed();
    }
  }
  try {
    open_waiting_(true)->Keep(record);
    maybe_waiting_ = true;
    notice_ = u"お届け先帳に届かないため、発行履歴をこの端末の " + waiting_place_ +
              u" に残しました。届くようになりしだい送ります。";
  } catch (const BookFailure& failure) {
    notice_ = u"発行履歴に記録できませんでした（印刷は続けています）。" + failure.message();
  }
}

std::size_t PrintKeeper::SendWaiting() {
  std::unique_ptr<PrintHistory> waiting;
  std::vector<PrintRecord> records;
  try {
    waiting = open_waiting_(false);
    if (!waiting) {
      maybe_waiting_ = false;
      return 0;
    }
    records = waiting->Records({});
  } catch (const BookFailure&) {
    return 0;
  }
  PrintHistory* shared = Shared();
  if (!shared) return records.size();
  // Oldest first, so that the shared history's numbers follow the order of printing.
  std::reverse(records.begin(), records.end());
  std::size_t left = records.size();
  try {
    for (const PrintRecord& record : records) {
      // Kept there before it is forgotten here: a desk ended between the two sends it
      // again, and the key keeps it once.
      shared->Keep(record);
      waiting->Forget(record.key);
      --left;
    }
  } catch (const BookFailure&) {
    SharedFailed();
    return left;
  }
  maybe_waiting_ = false;
  return 0;
}

}  // namespace hakobune
