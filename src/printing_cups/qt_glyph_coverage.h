#pragma once
// Which characters Qt draws with no glyph in a face of the form: each character laid out
// alone, as the page prints it, in the font the page uses, so that the fonts Qt falls back
// to count too. A glyph index of 0 is the empty box every font draws for what it lacks.
// The face alone would not do: it lacks many characters that a fallback font has.
#include <QString>
#include <map>
#include <string>
#include <utility>

#include "waybill/glyph_coverage.h"

namespace hakobune {

class QtGlyphCoverage : public GlyphCoverage {
 public:
  // Needs a QGuiApplication.
  QtGlyphCoverage();

  std::u32string CharactersWithoutGlyph(const std::u16string& face, const std::u16string& text) override;

 private:
  bool Drawn(const std::u16string& face, char32_t character);

  // The fonts do not change while the program runs (fontconfig is read once), so each
  // character of each face is laid out once.
  std::map<std::pair<std::u16string, char32_t>, bool> drawn_;
};

}  // namespace hakobune
