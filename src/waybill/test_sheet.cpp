// The marks of the plain-paper test print: box outlines and the millimetre scale.
#include "waybill/test_sheet.h"

#include <cstdint>
#include <string>

#include "base/text_rules.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

constexpr double kTwipsPerMm = 1440.0 / 25.4;
constexpr Fixed4 kScaleNumberSize{60000};                 // 6 points
constexpr float kScaleNumberPitch = 220 + 15 * (6 - 10);  // the pitch rule at 6 points

float F(double twips) { return static_cast<float>(twips); }

double TickLength(int mm) { return (mm % 10 == 0 ? 3.0 : mm % 5 == 0 ? 2.0 : 1.0) * kTwipsPerMm; }

}  // namespace

void DrawOutline(PrintingService& printer, double x, double y, double width, double height) {
  printer.DrawLine(F(x), F(y), F(x + width), F(y));
  printer.DrawLine(F(x + width), F(y), F(x + width), F(y + height));
  printer.DrawLine(F(x + width), F(y + height), F(x), F(y + height));
  printer.DrawLine(F(x), F(y + height), F(x), F(y));
}

void DrawMillimetreScale(PrintingService& printer, int length_mm, int height_mm) {
  for (int mm = 0; mm <= length_mm; ++mm)
    printer.DrawLine(F(mm * kTwipsPerMm), 0, F(mm * kTwipsPerMm), F(TickLength(mm)));
  for (int mm = 0; mm <= height_mm; ++mm)
    printer.DrawLine(0, F(mm * kTwipsPerMm), F(TickLength(mm)), F(mm * kTwipsPerMm));
  printer.SetFontSize(kScaleNumberSize);
  const double clear_of_ticks = 3.5 * kTwipsPerMm;
  for (int mm = 10; mm <= length_mm; mm += 10)
    PrintPitched(printer, PlainNumberText(static_cast<std::int64_t>(mm)), F(mm * kTwipsPerMm + 0.5 * kTwipsPerMm),
                 F(clear_of_ticks - 2.0 * kTwipsPerMm), kScaleNumberPitch);
  for (int mm = 10; mm <= height_mm; mm += 10)
    PrintPitched(printer, PlainNumberText(static_cast<std::int64_t>(mm)), F(clear_of_ticks),
                 F(mm * kTwipsPerMm - 1.0 * kTwipsPerMm), kScaleNumberPitch);
}

}  // namespace hakobune
