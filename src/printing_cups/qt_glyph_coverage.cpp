#include "printing_cups/qt_glyph_coverage.h"

#include <QGlyphRun>
#include <QStringView>
#include <QTextLayout>

#include "printing_cups/font_substitutions.h"

namespace hakobune {

namespace {

// Any size will do: a font has the same glyphs at every size.
constexpr double kLayoutPointSize = 12.0;

}  // namespace

QtGlyphCoverage::QtGlyphCoverage() { InstallFontSubstitutions(); }

std::u32string QtGlyphCoverage::CharactersWithoutGlyph(const std::u16string& face, const std::u16string& text) {
  std::u32string missing;
  for (const char32_t character : QStringView(text).toUcs4()) {
    if (missing.find(character) != std::u32string::npos) continue;
    if (!Drawn(face, character)) missing.push_back(character);
  }
  return missing;
}

bool QtGlyphCoverage::Drawn(const std::u16string& face, char32_t character) {
  const auto key = std::make_pair(face, character);
  if (const auto known = drawn_.find(key); known != drawn_.end()) return known->second;

  QFont font = FaceFont(face);
  font.setPointSizeF(kLayoutPointSize);
  QTextLayout layout(QString::fromUcs4(&character, 1), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  bool drawn = true;
  for (const QGlyphRun& run : layout.glyphRuns())
    for (const quint32 glyph : run.glyphIndexes())
      if (glyph == 0) drawn = false;
  drawn_.emplace(key, drawn);
  return drawn;
}

}  // namespace hakobune
