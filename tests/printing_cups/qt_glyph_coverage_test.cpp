// Which characters the fonts of this computer draw, asked of Qt for real. IPAmj Mincho is
// installed here; a computer without it is tested in tests/without_ipamj.
#include <gtest/gtest.h>

#include <QRawFont>

#include <string>

#include "printing_cups/font_substitutions.h"
#include "printing_cups/qt_glyph_coverage.h"
#include "waybill/waybill_form.h"

namespace hakobune {
namespace {

TEST(QtGlyphCoverageTest, CountsTheFontsQtFallsBackToAndNamesEachMissingCharacterOnce) {
  QtGlyphCoverage coverage;
  // The face itself lacks 𠮷; only IPAmj Mincho, a fallback, has it.
  QFont gothic = FaceFont(kGothicFace);
  gothic.setPointSizeF(12.0);
  const QRawFont face = QRawFont::fromFont(gothic);
  ASSERT_EQ(face.familyName().compare(QStringLiteral("IPAGothic"), Qt::CaseInsensitive), 0)
      << face.familyName().toStdString();
  ASSERT_FALSE(face.supportsCharacter(char32_t{0x20BB7}));

  struct Case {
    const char16_t* face;
    std::u16string text;
    std::u32string missing;
  };
  // U+F0000 and U+F0001 are private use: no font here has them.
  const Case cases[] = {
      {kGothicFace, u"山田太郎　ＡＢＣ abc 123-4567", U""},
      {kGothicFace, u"𠮷田", U""},
      {kMinchoFace, u"𠮷田", U""},
      {kDefaultFace, u"𠮷田", U""},
      {kGothicFace, u"\U000F0000山\U000F0001田\U000F0000", U"\U000F0000\U000F0001"},
      {kMinchoFace, u"\U000F0001", U"\U000F0001"},
      {kGothicFace, u"", U""},
      // An address's line break is not drawn, so it wants no glyph.
      {kGothicFace, u"丸の内\r\n\U000F0000一丁目", U"\U000F0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.face + (u" " + c.text)).toStdString());
    EXPECT_EQ(coverage.CharactersWithoutGlyph(c.face, c.text), c.missing);
    // Answered again from what it learnt, the same.
    EXPECT_EQ(coverage.CharactersWithoutGlyph(c.face, c.text), c.missing);
  }
}

}  // namespace
}  // namespace hakobune
