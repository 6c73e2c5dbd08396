// Pitched output: every character of a printed text stands at a position computed from a
// fixed pitch, so the text fits the boxes of the pre-printed form whatever widths the
// printer's own glyphs have.
#include <string>

#include "base/text_rules.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

// The size the printer reports, to the four decimals it reports.
double ReportedFontSize(const PrintingService& printer) { return printer.FontSize().ToDouble(); }

// Half-width characters take half a step; so do these full-width space and punctuation
// characters, which look narrow on the form although they are two bytes wide.
bool TakesHalfStep(const std::u16string& character) {
  if (character.size() != 1) return false;  // a surrogate pair: one full-width character
  switch (character.front()) {
    case u'.':
    case u'\uFF9E':  // half-width voiced mark
    case u' ':
    case u'\u3000':  // ideographic space
    case u',':
    case u'\uFF0E':  // full-width full stop
    case u'\uFF0C':  // full-width comma
      return true;
    default:
      return AnsiByteLength(character) == 1;
  }
}

}  // namespace

// Each variable is stored as soon as it is computed: when the second reading fails, the
// pitch is already the new one and the shift keeps its old value.
void WaybillForm::DerivePitch() {
  const double pitch_size = ReportedFontSize(printing_);
  char_pitch = static_cast<float>(220.0 + 15.0 * (pitch_size - 10.0));
  const double shift_size = ReportedFontSize(printing_);
  baseline_shift = static_cast<float>((30.0 - shift_size) * 7.0);
}

// Every character is placed from where the text starts, as the printer holds that place;
// the advance is kept to the printer's precision too, so the characters stand where the
// form's figures put them. A character beyond U+FFFF goes to the printer whole, as its
// surrogate pair: split, each half would print as a replacement glyph of its own.
void PrintPitched(PrintingService& printer, const std::u16string& text, Position start, float pitch) {
  const Length x = start.x.AsPrinterHoldsIt();
  const double half_step = static_cast<double>(FloorNumber(pitch / 2.0f));
  float advance = 0.0f;
  for (std::size_t i = 0; i < text.size();) {
    const std::u16string character = text.substr(i, CharacterUnits(text, i));
    i += character.size();
    const Position at{x + Length::Twips(advance), start.y};
    const double step = TakesHalfStep(character) ? half_step : static_cast<double>(pitch);
    advance = static_cast<float>(static_cast<double>(advance) + step);
    printer.PrintText(character, at);
  }
}

}  // namespace hakobune
