// The waybill print job: the checked preview captions go onto the carrier's real form,
// group by group, each character at a position computed from the form's measurements.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "waybill/print_witness.h"
#include "waybill/printer_entries.h"
#include "waybill/shown_waybill.h"
#include "waybill/test_sheet.h"
#include "waybill/waybill_form.h"
#include "waybill/waybill_layout.h"

namespace hakobune {

namespace {

constexpr char16_t kCannotPrint[] = u"このプリンターでは印刷できません。";
constexpr char16_t kCircle[] = u"○";
constexpr Fixed4 kMarkSize{150000};  // 15 points
constexpr int kLineWidth = 10;       // device units
constexpr Length kNameWidthLimit = Length::Twips(3288);
constexpr int kOutlineWidth = 2;  // device units: a hairline that still prints
// The form's measurements in millimetres were turned into twips at 56.7 to the
// millimetre, not the exact 56.69...: every position printed on the carrier's form rests
// on that figure, so it stays.
constexpr double kFormTwipsPerMillimetre = 56.7;
// The y origin stands one twip below the top of the printable area.
constexpr Length kTopMargin = Length::Twips(1.0);

Length OnTheForm(FormDistance distance) {
  if (distance.unit == FormDistance::Unit::Twips) return Length::Twips(distance.amount);
  return Length::Twips(kFormTwipsPerMillimetre * distance.amount);
}

// The scale of the test sheet reaches past the farthest box in whole tens of the form's
// millimetres.
int FormMillimetresToTheNextTen(Length length) {
  return static_cast<int>(std::ceil(length.twips() / kFormTwipsPerMillimetre / 10.0)) * 10;
}

// Runs one step of the job. A step that fails is skipped and the job goes on with the
// next one, so a single bad size box or caption never costs the whole waybill; only a
// printer failure, after which nothing more can reach the paper, ends the job. Anything
// that is not a Failure is a programming error and leaves the job at once.
template <typename Step>
void SkipIfFails(Step&& step) {
  try {
    step();
  } catch (const Failure& failure) {
    if (failure.code() == FailureCode::PrinterFailure) throw;
  }
}

const PrinterInfo& PrinterAt(const std::vector<PrinterInfo>& printers, std::int16_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= printers.size())
    throw Failure(FailureCode::InvalidArgument, "no printer with this number");
  return printers[static_cast<std::size_t>(index)];
}

class WaybillJob {
 public:
  // `witness`: told of the hand-over of a real waybill; none for a test sheet.
  WaybillJob(WaybillForm& form, PrintWitness* witness, const PrintSource& source)
      : form_(form), printer_(form.printing()), witness_(witness), source_(source) {}

  // Throws the printer failure that ends the job. A test sheet adds the outlines of the
  // form's boxes and the millimetre scale to the page before it is ended.
  void Run(bool test_sheet = false) {
    SkipIfFails([&] {
      const std::vector<PrinterInfo> printers = printer_.Printers();
      const PrinterInfo& chosen = PrinterAt(printers, form_.chosen_printer);
      form_.MakeSystemDefault(chosen.device_name, chosen.driver_name, chosen.port);
    });
    SkipIfFails([&] { printer_.EndDoc(); });
    SkipIfFails([&] { printer_.SelectPrinter(form_.chosen_printer); });
    SkipIfFails([&] { printer_.SetDrawWidth(kLineWidth); });
    SkipIfFails([&] { origin_x_ = Length::Twips(form_.print_offset_twips); });
    SkipIfFails([&] { origin_y_ = kTopMargin + Length::Twips(form_.print_offset_down_twips); });
    SkipIfFails([&] { printer_.SetFaceName(form_.face_name); });
    for (const WaybillGroup& group : WaybillGroups(form_)) PrintGroup(group);
    if (test_sheet) DrawTestMarks();
    // Ending the document hands the page to the printer: what it holds is kept first.
    if (witness_) witness_->HandingOver(form_, source_);
    SkipIfFails([&] { printer_.EndDoc(); });
    if (witness_) witness_->Taken();
  }

 private:
  void PrintGroup(const WaybillGroup& group) {
    // A size box that does not hold a valid size leaves the printer at the size it had.
    SkipIfFails([&] {
      if (group.size_box == nullptr) {
        printer_.SetFontSize(kMarkSize);
      } else if (const std::optional<Fixed4> size = Fixed4Value(group.size_box->text)) {
        printer_.SetFontSize(*size);
      }
    });
    SkipIfFails([&] { form_.DerivePitch(); });
    if (group.rule == GroupRule::RightAlignedName) {
      SkipIfFails([&] {
        name_width_ = Length::Twips(AnsiByteLength(group.items.front().label->caption) / 2.0 * form_.char_pitch);
      });
    }
    for (const WaybillItem& item : group.items) {
      if (group.rule == GroupRule::FirstCircleOnly) {
        if (item.label->caption != kCircle) continue;
        PrintItem(group, item);
        break;
      }
      PrintItem(group, item);
    }
  }

  // The boxes stand where the text is printed from, moved by the same offset; the scale
  // stays on the printable area's edges and reaches past the farthest box.
  void DrawTestMarks() {
    SkipIfFails([&] { printer_.SetDrawWidth(kOutlineWidth); });
    Length right, bottom;
    for (const WaybillGroup& group : WaybillGroups(form_)) {
      for (const WaybillItem& item : group.items) {
        const Position corner{origin_x_ + OnTheForm(item.x), origin_y_ + OnTheForm(item.y)};
        const Length width = OnTheForm(item.box_width), height = OnTheForm(item.box_height);
        SkipIfFails([&] { DrawOutline(printer_, corner, width, height); });
        right = std::max(right, corner.x + width);
        bottom = std::max(bottom, corner.y + height);
      }
    }
    const int scale_height_mm = FormMillimetresToTheNextTen(bottom);
    SkipIfFails([&] { DrawMillimetreScale(printer_, FormMillimetresToTheNextTen(right), scale_height_mm); });
    SkipIfFails([&] { PrintOffsetCaption(printer_, form_.OffsetPairCaption(), scale_height_mm); });
  }

  // A failure inside the item stops it at the failing character; the characters before
  // it stay printed.
  void PrintItem(const WaybillGroup& group, const WaybillItem& item) {
    SkipIfFails([&] {
      PrintPitched(printer_, item.label->caption, {ItemX(group, item), ItemY(group, item)}, form_.char_pitch);
    });
  }

  Length ItemX(const WaybillGroup& group, const WaybillItem& item) const {
    const Length x = origin_x_ + OnTheForm(item.x);
    switch (group.rule) {
      case GroupRule::RightAlignedName:
        return x + (kNameWidthLimit - name_width_);
      case GroupRule::OneDigitMovesRight:
        if (AnsiByteLength(item.label->caption) == 1) return x + Length::Twips(form_.char_pitch / 2.0);
        return x;
      default:
        return x;
    }
  }

  Length ItemY(const WaybillGroup& group, const WaybillItem& item) const {
    const Length y = origin_y_ + OnTheForm(item.y);
    if (group.size_box == nullptr) return y;
    return y + Length::Twips(form_.baseline_shift);
  }

  WaybillForm& form_;
  PrintingService& printer_;
  PrintWitness* witness_;
  PrintSource source_;
  Length origin_x_;               // the print offset right
  Length origin_y_ = kTopMargin;  // the top margin and the print offset down
  Length name_width_;             // the estimated width of the name last measured
};

// A printer failure leaves the document open on purpose: the next job's first step
// ends it. False when the printer failed; otherwise the form notes where the page went.
bool RunJobShowingPrinterFailure(WaybillForm& form, bool test_sheet, const PrintSource& source = {}) {
  PrintWitness* witness = test_sheet ? nullptr : form.print_witness;
  try {
    WaybillJob(form, witness, source).Run(test_sheet);
    if (std::optional<std::u16string> printer = PrinterEntryAt(form.printer_list.entries, form.chosen_printer)) {
      if (form.printing().LastPaperAssumed()) form.NotePaperAssumedOn(*printer);
      form.NotePrintedOn(std::move(*printer));
    }
    return true;
  } catch (const Failure& failure) {
    if (failure.code() != FailureCode::PrinterFailure) throw;
    if (witness) witness->Refused(form, source);
    form.print_button.caption = kCannotPrint;
    return false;
  }
}

}  // namespace

void WaybillForm::PrintWaybill() {
  if (chosen_printer == kNoPrinter) return;
  RunPrintJob();
}

void WaybillForm::RunPrintJob() { RunJobShowingPrinterFailure(*this, false, PrintSource{BookEntryShown(), {}}); }

bool PrintShownWaybill(WaybillForm& form, const PrintSource& source) {
  if (form.chosen_printer == kNoPrinter) return false;
  return RunJobShowingPrinterFailure(form, false, source);
}

void PrintTestSheet(WaybillForm& form) {
  if (form.chosen_printer == kNoPrinter) return;
  RunJobShowingPrinterFailure(form, true);
}

}  // namespace hakobune
