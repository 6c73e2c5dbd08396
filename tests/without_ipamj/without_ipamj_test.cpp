// A computer with the IPA fonts but without IPAmj Mincho, the only font here with a glyph
// for 𠮷: the character shows and prints as an empty box, and the window says so.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "printing_cups/qt_glyph_coverage.h"
#include "support/shown_window.h"
#include "waybill/waybill_form.h"

namespace hakobune {
namespace {

TEST(WithoutIpamjTest, NoFontQtFallsBackToHasAGlyphForU20BB7) {
  ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("IPAmjMincho")));
  ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("IPAGothic")));
  QtGlyphCoverage coverage;
  for (const char16_t* face : {kGothicFace, kMinchoFace, kDefaultFace}) {
    SCOPED_TRACE(QString::fromUtf16(face).toStdString());
    EXPECT_EQ(coverage.CharactersWithoutGlyph(face, u"𠮷田　𠮷子"), U"𠮷");
    EXPECT_EQ(coverage.CharactersWithoutGlyph(face, u"山田太郎"), U"");
  }
}

class WithoutIpamjWindowTest : public testing::ShownWindowTest {
 protected:
  void SetUp() override {
    Start();
    warning = ui.Find<QLabel>("glyph_warning");
    ASSERT_NE(warning, nullptr);
  }

  QLabel* warning = nullptr;
};

const QString kWarning = QStringLiteral(
    "「𠮷」（U+20BB7）はどの書体にもなく、□で印刷されます。IPAmj明朝（fonts-ipamj-mincho）を入れると印刷できます。");

TEST_F(WithoutIpamjWindowTest, TheDestinationCheckPassesAndWarnsOfU20BB7) {
  ui.Type("destination.name", QStringLiteral("山田"));
  ui.Click("check_destination_button");
  EXPECT_EQ(ui.Caption("preview.destination_name"), QStringLiteral("山田"));
  EXPECT_TRUE(warning->text().isEmpty());

  ui.Type("destination.name", QStringLiteral("𠮷田"));
  ui.Click("check_destination_button");
  EXPECT_EQ(ui.Caption("preview.destination_name"), QStringLiteral("𠮷田"));
  EXPECT_EQ(ui.BoxColour("destination.name"), QPalette().color(QPalette::Base));
  EXPECT_EQ(warning->text(), kWarning);
  EXPECT_TRUE(warning->isVisible());
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// The line has room for one character; the tooltip and a screen reader hear them all.
TEST_F(WithoutIpamjWindowTest, TheSenderCheckWarnsTooNamingTheFirstOfSeveralOnTheLine) {
  ui.Type("sender.address", QString::fromStdU16String(u"𠮷野町\U000F0000"));
  ui.Click("check_sender_button");
  EXPECT_EQ(ui.Caption("preview.sender_address[0]"), QString::fromStdU16String(u"𠮷野町\U000F0000"));
  EXPECT_EQ(warning->text(), QStringLiteral("「𠮷」（U+20BB7）ほか1文字はどの書体にもなく、□で印刷されます。"
                                            "IPAmj明朝（fonts-ipamj-mincho）を入れると印刷できます。"));
  EXPECT_TRUE(warning->isVisible());
  const QString all = QString::fromStdU16String(
      u"「𠮷」（U+20BB7）「\U000F0000」（U+F0000）はどの書体にもなく、□で印刷されます。"
      u"IPAmj明朝（fonts-ipamj-mincho）を入れると印刷できます。");
  EXPECT_EQ(warning->toolTip(), all);
  EXPECT_EQ(warning->accessibleDescription(), all);
}

}  // namespace
}  // namespace hakobune
