#pragma once
// One waybill the office printed, as it was printed: a snapshot of the texts and marks over
// the picture, the size boxes and the face, never a link to a book entry that may change
// later; with the offset, the printer, when, by whom and on which machine, and the
// お問合せ番号 pre-printed on the form once the operator has given it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "waybill/print_witness.h"
#include "waybill/waybill_form.h"

namespace hakobune {

enum class PrintOutcome {
  kHandedOver = 0,  // kept as the page was handed over; the program ended before it heard more
  kPrinted = 1,     // the printer took the page
  kFailed = 2,      // the printer refused it: nothing went out
};

// A control of the form by its object name, with the text it held.
struct NamedText {
  std::string name;
  std::u16string text;
  bool operator==(const NamedText&) const = default;
};

struct PrintRecord {
  std::int64_t id = 0;  // the storage's own number
  // The record's name on every desk and server: a record sent again is the same record.
  std::string key;
  std::u16string printed_at;  // the desk's local time, YYYY-MM-DD HH:MM:SS
  PrintOutcome outcome = PrintOutcome::kHandedOver;
  std::vector<NamedText> captions;  // every label over the picture
  std::vector<NamedText> sizes;     // every size box
  std::u16string face;
  std::int16_t offset_twips = 0;       // right
  std::int16_t offset_down_twips = 0;  // down
  std::u16string printer;
  std::u16string user;
  std::u16string host;
  std::optional<std::int64_t> book_entry;
  std::string reprint_of;  // the key of the record this one printed again
  std::u16string tracking_number;
};

// What a record shows in the history's list and its CSV, read from its captions.
struct RecordSummary {
  std::u16string destination_postal_code;  // the boxes' characters, as printed
  std::u16string destination_telephone;    // the three parts joined by "-"
  std::u16string destination_address;      // the lines one after another
  std::u16string destination_name;
  std::u16string sender_name;
  std::u16string delivery_date;  // month/day as printed, "7/25"
  std::u16string item_name;
  std::size_t time_band = 0;  // indices into the vocabularies; the last is なし
  std::size_t handling = 0;
  std::size_t cool = 0;
};

// What the history's list, its search and its CSV show of a record: the fields written out
// beside the snapshot, read without the snapshot, so that a long history lists quickly.
struct HistoryRow {
  std::int64_t id = 0;
  std::string key;
  std::u16string printed_at;
  PrintOutcome outcome = PrintOutcome::kHandedOver;
  RecordSummary summary;
  std::u16string user;
  std::u16string host;
  std::string reprint_of;
  std::u16string tracking_number;
};

// The record of what `form` prints now, dated now by this desk and user, with a new key.
PrintRecord RecordOf(WaybillForm& form, const PrintSource& source);
RecordSummary Summarise(const PrintRecord& record);
HistoryRow RowOf(const PrintRecord& record);
// The words of the marks ("12-14", "ワレモノ", "冷蔵"), empty for なし.
std::u16string TimeBandWord(const RecordSummary& summary);
std::u16string HandlingWord(const RecordSummary& summary);
std::u16string CoolWord(const RecordSummary& summary);

// Puts the record's captions, size boxes and face onto `form`, as they were printed.
void ShowRecord(WaybillForm& form, const PrintRecord& record);

// The named texts as one text and back, for the storage: each text preceded by its length
// and a colon. An encoding that does not read back gives nothing rather than a guess.
std::u16string EncodeNamedTexts(const std::vector<NamedText>& texts);
std::optional<std::vector<NamedText>> DecodeNamedTexts(const std::u16string& encoded);

// A key no other record on any desk has: 128 random bits in hexadecimal.
std::string NewRecordKey();
// This desk's local time, YYYY-MM-DD HH:MM:SS; the user's login name; the machine's name.
std::u16string LocalTimeNow();
std::u16string LoginName();
std::u16string HostName();

}  // namespace hakobune
