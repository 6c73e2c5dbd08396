#pragma once
// Which characters Qt draws with no glyph in a face of the form: each character is asked
// of the font the page uses, together with the fonts Qt falls back to for it, as the page
// draws it. A character none of them has prints as the empty box.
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
