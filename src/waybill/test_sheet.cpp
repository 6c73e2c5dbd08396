// The marks of the plain-paper test print: box outlines and the millimetre scale.
#include "waybill/test_sheet.h"

#include <cstdint>
#include <string>

#include "base/text_rules.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

constexpr Fixed4 kScaleNumberSize{60000};                 // 6 points
constexpr float kScaleNumberPitch = 220 + 15 * (6 - 10);  // the pitch rule at 6 points
constexpr Fixed4 kCaptionSize{100000};                    // 10 points
constexpr float kCaptionPitch = 220;                      // the pitch rule at 10 points

Length Millimetres(double millimetres) { return Length::Millimetres(millimetres); }

Length TickLength(int mm) { return Millimetres(mm % 10 == 0 ? 3.0 : mm % 5 == 0 ? 2.0 : 1.0); }

}  // namespace

void DrawOutline(PrintingService& printer, Position corner, Length width, Length height) {
  const Length left = corner.x, top = corner.y, right = left + width, bottom = top + height;
  printer.DrawLine({left, top}, {right, top});
  printer.DrawLine({right, top}, {right, bottom});
  printer.DrawLine({right, bottom}, {left, bottom});
  printer.DrawLine({left, bottom}, {left, top});
}

void DrawMillimetreScale(PrintingService& printer, int length_mm, int height_mm) {
  for (int mm = 0; mm <= length_mm; ++mm)
    printer.DrawLine({Millimetres(mm), Length()}, {Millimetres(mm), TickLength(mm)});
  for (int mm = 0; mm <= height_mm; ++mm)
    printer.DrawLine({Length(), Millimetres(mm)}, {TickLength(mm), Millimetres(mm)});
  printer.SetFontSize(kScaleNumberSize);
  const Length clear_of_ticks = Millimetres(3.5);
  for (int mm = 10; mm <= length_mm; mm += 10)
    PrintPitched(printer, PlainNumberText(static_cast<std::int64_t>(mm)),
                 {Millimetres(mm) + Millimetres(0.5), clear_of_ticks - Millimetres(2.0)}, kScaleNumberPitch);
  for (int mm = 10; mm <= height_mm; mm += 10)
    PrintPitched(printer, PlainNumberText(static_cast<std::int64_t>(mm)),
                 {clear_of_ticks, Millimetres(mm) - Millimetres(1.0)}, kScaleNumberPitch);
}

void PrintOffsetCaption(PrintingService& printer, const std::u16string& caption, int height_mm) {
  printer.SetFontSize(kCaptionSize);
  PrintPitched(printer, u"印刷位置 " + caption, {Millimetres(10), Millimetres(height_mm + 5)}, kCaptionPitch);
}

}  // namespace hakobune
