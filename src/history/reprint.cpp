#include "history/reprint.h"

#include <algorithm>

#include "waybill/shown_waybill.h"

namespace hakobune {

namespace {

// What showing a record overwrites, taken back however the print ends.
class KeptForm {
 public:
  explicit KeptForm(WaybillForm& form)
      : form_(form),
        preview_(form.preview),
        destination_sizes_(form.destination_sizes),
        sender_sizes_(form.sender_sizes),
        face_name_(form.face_name),
        chosen_printer_(form.chosen_printer) {}
  ~KeptForm() {
    form_.preview = preview_;
    form_.destination_sizes = destination_sizes_;
    form_.sender_sizes = sender_sizes_;
    form_.face_name = face_name_;
    form_.chosen_printer = chosen_printer_;
  }
  KeptForm(const KeptForm&) = delete;
  KeptForm& operator=(const KeptForm&) = delete;

 private:
  WaybillForm& form_;
  Preview<Label> preview_;
  DestinationSizes<TextBox> destination_sizes_;
  AddressFields<TextBox> sender_sizes_;
  std::u16string face_name_;
  std::int16_t chosen_printer_;
};

}  // namespace

bool ReprintNeedsPrinter(const WaybillForm& form, const PrintRecord& record) {
  const auto& printers = form.printer_list.entries;
  if (form.chosen_printer < 0 || static_cast<std::size_t>(form.chosen_printer) >= printers.size()) return true;
  return !record.printer.empty() && std::find(printers.begin(), printers.end(), record.printer) == printers.end();
}

ReprintResult Reprint(WaybillForm& form, const PrintRecord& record, std::int16_t printer) {
  const KeptForm kept(form);
  ShowRecord(form, record);
  form.chosen_printer = printer;
  PrintSource source;
  source.book_entry = record.book_entry;
  source.reprint_of = record.key;
  return PrintShownWaybill(form, source) ? ReprintResult::kPrinted : ReprintResult::kPrinterFailed;
}

}  // namespace hakobune
