#include "book/batch_print.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "book/destination_transfer.h"
#include "book/entry_reread.h"
#include "rules/failure_text.h"
#include "waybill/applied_verdict.h"
#include "waybill/shown_waybill.h"

namespace hakobune {

namespace {

// Everything of the destination side that a used entry and its check overwrite: the boxes
// with their marks, the size boxes (a bad one is emptied by the check), the options and
// the labels over the picture. The sender's labels are the sender check's, which the run
// leaves as it found them passing, so they are not taken back.
class TypedDestination {
 public:
  explicit TypedDestination(WaybillForm& form)
      : form_(form),
        destination_(form.destination),
        delivery_date_(form.delivery_date),
        item_name_(form.item_name),
        sizes_(form.destination_sizes),
        time_band_(form.time_band),
        handling_(form.handling),
        cool_(form.cool),
        preview_(form.preview) {}

  // Also when the run ends by an exception: the operator's typing is never the price.
  ~TypedDestination() {
    form_.destination = destination_;
    form_.delivery_date = delivery_date_;
    form_.item_name = item_name_;
    form_.destination_sizes = sizes_;
    form_.time_band = time_band_;
    form_.handling = handling_;
    form_.cool = cool_;
    preview_.sender_postal_code = form_.preview.sender_postal_code;
    preview_.sender_telephone = form_.preview.sender_telephone;
    preview_.sender_address = form_.preview.sender_address;
    preview_.sender_name = form_.preview.sender_name;
    form_.preview = preview_;
    // The checks of the entries asked for the cursor in a box the operator never saw.
    form_.TakeFocusRequest();
  }
  TypedDestination(const TypedDestination&) = delete;
  TypedDestination& operator=(const TypedDestination&) = delete;

 private:
  WaybillForm& form_;
  AddressFields<TextBox> destination_;
  TextBox delivery_date_;
  TextBox item_name_;
  DestinationSizes<TextBox> sizes_;
  decltype(WaybillForm::time_band) time_band_;
  decltype(WaybillForm::handling) handling_;
  decltype(WaybillForm::cool) cool_;
  Preview<Label> preview_;
};

std::u16string Named(const BookEntry& entry) {
  std::u16string name = entry.name.empty() ? u"（氏名なし）" : entry.name;
  if (!entry.telephone.empty()) name += u"（" + entry.telephone + u"）";
  return name;
}

// Dates one printed entry; once the book has refused, the rest of the run does not wait on
// it again.
void KeepDate(BookStorage& book, const BookEntry& printed, BatchSummary& summary) {
  if (!summary.dates_not_kept.empty()) return;
  try {
    if (!book.MarkPrinted(printed)) summary.changed_while_printing.push_back(printed);
  } catch (const BookFailure& failure) {
    summary.dates_not_kept = failure.message();
  }
}

std::u16string Count(std::size_t n) { return PlainNumberText(static_cast<std::int64_t>(n)); }

}  // namespace

BatchSummary PrintBatch(WaybillForm& form, std::span<const BookEntry> entries, BookStorage& book,
                        const GoOnAsking& go_on) {
  BatchSummary summary;
  if (form.chosen_printer == kNoPrinter) {
    summary.refused = u"プリンターが選ばれていません。「プリンター選択」で選んでから一括印刷してください。";
    return summary;
  }
  // Checked as the sender's check button would, and left marked when it fails, so the
  // operator sees the field to mend.
  if (const std::optional<FieldFailure> failure = form.RunSenderCheck().FirstFailure()) {
    summary.refused = MendBeforeBatch(*failure);
    return summary;
  }

  std::vector<RereadEntry> reread;
  try {
    reread = ReadAgain(book, entries);
  } catch (const BookFailure& failure) {
    summary.refused =
        u"お届け先帳を読めないため、一括印刷していません（一覧の古い内容では印刷しません）。" + failure.message();
    return summary;
  }

  const TypedDestination typed(form);
  std::size_t next = 0;
  for (; next < reread.size(); ++next) {
    if (!go_on(next, reread.size())) {
      summary.cancelled = true;
      break;
    }
    const BookEntry& entry = reread[next].entry;
    if (reread[next].now == EntryNow::kRemoved) {
      summary.removed.push_back(entry);
      continue;
    }
    if (const std::optional<FieldFailure> failure = UseEntry(form, entry)) {
      const TextBox* size_box = ControlsOfField(form, failure->field).size_box;
      summary.failed_check.push_back({entry, *failure, size_box ? size_box->text : u""});
      continue;
    }
    if (!PrintShownWaybill(form, PrintSource{entry.id, {}})) {
      summary.printer_failed = entry;
      ++next;
      break;
    }
    summary.printed.push_back(entry);
    if (reread[next].now == EntryNow::kChanged) summary.printed_changed.push_back(entry);
    KeepDate(book, entry, summary);
  }
  for (; next < reread.size(); ++next) summary.not_reached.push_back(reread[next].entry);
  return summary;
}

std::u16string SummaryText(const BatchSummary& summary) {
  if (!summary.refused.empty()) return summary.refused;
  std::u16string text = Count(summary.printed.size()) + u"枚印刷しました。";
  if (!summary.printed_changed.empty())
    text += Count(summary.printed_changed.size()) + u"件は内容が変わっていたので新しい内容で印刷しました。";
  if (!summary.removed.empty()) text += Count(summary.removed.size()) + u"件は削除されていたため印刷していません。";
  if (!summary.failed_check.empty())
    text += Count(summary.failed_check.size()) + u"件はチェックを通らず、印刷していません。";
  if (summary.printer_failed)
    text += u"プリンターが印刷を受け付けなかったため、" + Named(*summary.printer_failed) + u"で止めました。";
  else if (summary.cancelled)
    text += u"中止しました。";
  text += u"\n";

  const auto list = [&text](const char16_t* heading, const std::vector<BookEntry>& entries) {
    if (entries.empty()) return;
    text += u"\n" + std::u16string(heading) + u"\n";
    for (const BookEntry& entry : entries) text += u"　" + Named(entry) + u"\n";
  };
  list(u"印刷済み:", summary.printed);
  list(u"内容が変わっていたので新しい内容で印刷しました:", summary.printed_changed);
  list(u"削除されていたため印刷していないお届け先:", summary.removed);
  if (!summary.failed_check.empty()) {
    text += u"\nチェックを通らなかったお届け先:\n";
    for (const FailedEntry& failed : summary.failed_check)
      text += u"　" + Named(failed.entry) + u" … " + FailureLine(failed.failure, failed.size) + u"\n";
  }
  if (summary.printer_failed) list(u"印刷できなかったお届け先:", {*summary.printer_failed});
  list(u"印刷していないお届け先:", summary.not_reached);
  list(u"印刷の間に別の端末で変更されたため、最終印刷日を記録していないお届け先:", summary.changed_while_printing);
  if (!summary.dates_not_kept.empty())
    text += u"\n最終印刷日をお届け先帳に記録できませんでした: " + summary.dates_not_kept + u"\n";
  return text;
}

}  // namespace hakobune
