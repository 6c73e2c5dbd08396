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
constexpr double kNameWidthLimit = 3288;
constexpr int kOutlineWidth = 2;  // device units: a hairline that still prints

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
  explicit WaybillJob(WaybillForm& form) : form_(form), printer_(form.printing()) {}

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
    SkipIfFails([&] { printer_.SetScaleModeTwips(); });
    SkipIfFails([&] { printer_.SetDrawWidth(kLineWidth); });
    SkipIfFails([&] { origin_x_ = static_cast<float>(form_.print_offset_twips); });
    SkipIfFails([&] { printer_.SetFaceName(form_.face_name); });
    SkipIfFails([&] { form_.twips_per_mm_text = PlainNumberText(56.7); });
    for (const WaybillGroup& group : WaybillGroups(form_)) PrintGroup(group);
    if (test_sheet) DrawTestMarks();
    SkipIfFails([&] { printer_.EndDoc(); });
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
      SkipIfFails([&] { name_width_ = AnsiByteLength(group.items.front().label->caption) / 2.0 * form_.char_pitch; });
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
    double right = 0, bottom = 0;
    for (const WaybillGroup& group : WaybillGroups(form_)) {
      for (const WaybillItem& item : group.items) {
        const double x = static_cast<double>(origin_x_) + Twips(item.x);
        const double y = 1.0 + Twips(item.y);
        const double width = Twips(item.box_width), height = Twips(item.box_height);
        SkipIfFails([&] { DrawOutline(printer_, x, y, width, height); });
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
      }
    }
    const double twips_per_mm = TextToDouble(form_.twips_per_mm_text);
    SkipIfFails([&] {
      DrawMillimetreScale(printer_, static_cast<int>(std::ceil(right / twips_per_mm / 10.0)) * 10,
                          static_cast<int>(std::ceil(bottom / twips_per_mm / 10.0)) * 10);
    });
  }

  // A failure inside the item stops it at the failing character; the characters before
  // it stay printed.
  void PrintItem(const WaybillGroup& group, const WaybillItem& item) {
    SkipIfFails([&] {
      PrintPitched(printer_, item.label->caption, static_cast<float>(ItemX(group, item)),
                   static_cast<float>(ItemY(group, item)), form_.char_pitch);
    });
  }

  double ItemX(const WaybillGroup& group, const WaybillItem& item) const {
    const double x = static_cast<double>(origin_x_) + Twips(item.x);
    switch (group.rule) {
      case GroupRule::RightAlignedName:
        return x + (kNameWidthLimit - name_width_);
      case GroupRule::OneDigitMovesRight:
        if (AnsiByteLength(item.label->caption) == 1) return x + static_cast<double>(form_.char_pitch) / 2.0;
        return x;
      default:
        return x;
    }
  }

  double ItemY(const WaybillGroup& group, const WaybillItem& item) const {
    const double y = 1.0 + Twips(item.y);
    if (group.size_box == nullptr) return y;
    return y + static_cast<double>(form_.baseline_shift);
  }

  // Millimetres go through the job's twips-per-millimetre text.
  double Twips(FormDistance distance) const {
    if (distance.unit == FormDistance::Unit::Twips) return distance.amount;
    return TextToDouble(form_.twips_per_mm_text) * distance.amount;
  }

  WaybillForm& form_;
  PrintingService& printer_;
  float origin_x_ = 0.0f;    // O
  double name_width_ = 0.0;  // W, the estimated width of the name last measured
};

// A printer failure leaves the document open on purpose: the next job's first step
// ends it. False when the printer failed.
bool RunJobShowingPrinterFailure(WaybillForm& form, bool test_sheet) {
  try {
    WaybillJob(form).Run(test_sheet);
    return true;
  } catch (const Failure& failure) {
    if (failure.code() != FailureCode::PrinterFailure) throw;
    form.print_button.caption = kCannotPrint;
    return false;
  }
}

}  // namespace

void WaybillForm::PrintWaybill() {
  if (chosen_printer == kNoPrinter) return;
  RunPrintJob();
}

void WaybillForm::RunPrintJob() { RunJobShowingPrinterFailure(*this, false); }

bool PrintShownWaybill(WaybillForm& form) {
  if (form.chosen_printer == kNoPrinter) return false;
  return RunJobShowingPrinterFailure(form, false);
}

void PrintTestSheet(WaybillForm& form) {
  if (form.chosen_printer == kNoPrinter) return;
  RunJobShowingPrinterFailure(form, true);
}

}  // namespace hakobune
