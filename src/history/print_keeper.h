#pragma once
// The witness of every waybill printed on this desk: it keeps a record of each in the
// history of the book the desk works on, as the page is handed to the printer and again
// with the printer's answer. When that history cannot be written (the office's server is
// out of reach, the file is locked), the record waits in a file on this desk and is sent
// on once the history takes writes again; a record sent twice is kept once, by its key.
// The printing never waits for the history: a record that cannot be kept anywhere is told
// to the operator, and the waybill still prints.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/print_history.h"
#include "history/print_record.h"
#include "waybill/print_witness.h"

namespace hakobune {

// Opens the desk's waiting file; with `create` false, nothing when there is no such file.
using WaitingOpener = std::function<std::unique_ptr<PrintHistory>(bool create)>;

class PrintKeeper : public PrintWitness {
 public:
  // `waiting_place`: where the waiting file is, as the operator is told. `rest`: how long
  // records go straight to the desk after the shared history failed.
  PrintKeeper(HistoryOpener shared, WaitingOpener waiting, std::u16string waiting_place,
              std::chrono::milliseconds rest = std::chrono::seconds(30));

  void HandingOver(WaybillForm& form, const PrintSource& source) override;
  void Taken() override;
  void Refused(WaybillForm& form, const PrintSource& source) override;

  // The records of the waybills printed since the last call, in their order.
  std::vector<PrintRecord> TakePrinted();
  // Gives a record of this desk its tracking number (already checked); kept as the
  // record's other changes are, waiting on the desk when it must.
  void SetTrackingNumber(const std::string& key, const std::u16string& number);

  // Sends on the records waiting on this desk; gives how many still wait.
  std::size_t SendWaiting();

  // What the operator should hear of the last record written: empty when it went where
  // it belongs; otherwise where it waits, or that it could not be kept.
  const std::u16string& notice() const { return notice_; }

 private:
  // Writes the whole record: to the shared history, else to the waiting file.
  void Write(const PrintRecord& record);
  PrintHistory* Shared();
  void SharedFailed();

  HistoryOpener open_shared_;
  WaitingOpener open_waiting_;
  std::u16string waiting_place_;
  std::unique_ptr<PrintHistory> shared_;
  // After the shared history failed, records go straight to the desk for a while: each
  // try would hold the printing up for the server's whole connection timeout.
  std::chrono::milliseconds rest_;
  std::chrono::steady_clock::time_point shared_again_;
  // Records may wait on the desk: true at the start, until a sending finds none.
  bool maybe_waiting_ = true;
  std::optional<PrintRecord> handed_over_;
  std::vector<PrintRecord> printed_;
  std::u16string notice_;
};

}  // namespace hakobune
