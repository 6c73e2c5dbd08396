#include "printing_cups/qt_glyph_coverage.h"

#include <QFontMetricsF>
#include <QList>
#include <QStringView>

#include "printing_cups/font_substitutions.h"
#include "waybill/controls.h"

namespace hakobune {

namespace {

// A font has the same glyphs at every size. The size the window's boxes show the same texts
// in finds its fonts loaded already: each size and script is a font looked up and loaded.
constexpr double kAskedPointSize = kDefaultFontSize;

}  // namespace

QtGlyphCoverage::QtGlyphCoverage() { InstallFontSubstitutions(); }

std::u32string QtGlyphCoverage::CharactersWithoutGlyph(const std::u16string& face, const std::u16string& text) {
  std::u32string missing;
  for (const char32_t character : QStringView(text).toUcs4()) {
    // A line break between an address's lines, or any other control character, is not
    // drawn at all, so it needs no glyph.
    if (QChar::category(character) == QChar::Other_Control) continue;
    if (missing.find(character) != std::u32string::npos) continue;
    if (!Drawn(face, character)) missing.push_back(character);
  }
  return missing;
}

bool QtGlyphCoverage::Drawn(const std::u16string& face, char32_t character) {
  const auto key = std::make_pair(face, character);
  if (const auto known = drawn_.find(key); known != drawn_.end()) return known->second;

  QFont font = FaceFont(face);
  font.setPointSizeF(kAskedPointSize);
  // Asked of the font with its fallbacks, as the page draws it: a character the face lacks
  // counts as drawn when a font Qt falls back to has it.
  const bool drawn = QFontMetricsF(font).inFontUcs4(character);
  drawn_.emplace(key, drawn);
  return drawn;
}

}  // namespace hakobune
