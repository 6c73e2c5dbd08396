// The operator's loop on the real window: type, click 送り状へ表示　＆　チェック, read the
// preview, the colours and the focus back from the widgets.
#include <gtest/gtest.h>
#include <QtTest/QTest>

#include "support/shown_window.h"

namespace hakobune {
namespace {

// Compared whole with the widgets' colours below, alpha included; the three-argument constructor
// leaves it opaque.
const QColor kLightRed(0xFF, 0xC0, 0xC0);

// GoogleTest builds a new fixture for each test, so boxes, colours and preview captions from one
// test are not carried into the next.
class CheckWindowTest : public testing::ShownWindowTest {
 protected:
  // The history tests fill in printers and hooks before they call Start; here nothing has to be
  // ready first. If Start fails fatally, GoogleTest skips the test body.
  void SetUp() override { Start(); }
};

TEST_F(CheckWindowTest, ADestinationIsSplitIntoTheFormsBoxes) {
  ui.Type("destination.postal_code", QStringLiteral("１２３－４５６７"));
  ui.Type("destination.telephone", QStringLiteral("03-1234-5678"));
  ui.Type("destination.address", QStringLiteral("東京都千代田区\n丸の内一丁目\n一番地"));
  ui.Type("destination.name", QStringLiteral("山田太郎"));
  // Three digits are completed with a zero at the end, not the front: 123 becomes 1230 and splits
  // into 12 and 30, not 01 and 23.
  ui.Type("delivery_date", QStringLiteral("123"));
  ui.Type("item_name", QStringLiteral("書籍"));
  ui.Click("handling[0]");
  ui.Click("time_band[3]");
  ui.Click("cool[1]");
  ui.Click("check_destination_button");

  // One digit to a cell: the hyphen typed between the third and fourth digits gets none.
  const char* postal[] = {"1", "2", "3", "4", "5", "6", "7"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(ui.Caption(QStringLiteral("preview.destination_postal_code[%1]").arg(i)), QString(postal[i]));
  EXPECT_EQ(ui.Text("destination.postal_code"), QStringLiteral("123-4567"));  // narrowed in the box
  EXPECT_EQ(ui.Caption("preview.destination_telephone[0]"), QStringLiteral("03"));
  EXPECT_EQ(ui.Caption("preview.destination_telephone[1]"), QStringLiteral("1234"));
  EXPECT_EQ(ui.Caption("preview.destination_telephone[2]"), QStringLiteral("5678"));
  EXPECT_EQ(ui.Caption("preview.destination_address[0]"), QStringLiteral("東京都千代田区"));
  EXPECT_EQ(ui.Caption("preview.destination_address[2]"), QStringLiteral("一番地"));
  EXPECT_EQ(ui.Caption("preview.destination_name"), QStringLiteral("山田太郎"));
  EXPECT_EQ(ui.Text("delivery_date"), QStringLiteral("1230"));
  EXPECT_EQ(ui.Caption("preview.delivery_date[0]"), QStringLiteral("12"));
  EXPECT_EQ(ui.Caption("preview.delivery_date[1]"), QStringLiteral("30"));
  EXPECT_EQ(ui.Caption("preview.item_name"), QStringLiteral("書籍"));
  // Handling and cool each have a single caption in which the circle's place among half-width and
  // full-width spaces shows the choice, so the spaces must match exactly. The time band has a
  // label per option instead.
  EXPECT_EQ(ui.Caption("preview.handling_mark"), QStringLiteral(" ○      　"));
  EXPECT_EQ(ui.Caption("preview.time_band_marks[3]"), QStringLiteral("○"));
  EXPECT_EQ(ui.Caption("preview.cool_mark"), QStringLiteral("  　　○   "));
  // No size was typed in this test, so these are the sizes used when the size boxes are left as
  // they start.
  EXPECT_DOUBLE_EQ(ui.Find("preview.destination_postal_code[0]")->font().pointSizeF(), 30.0);
  EXPECT_DOUBLE_EQ(ui.Find("preview.delivery_date[0]")->font().pointSizeF(), 20.0);
  EXPECT_EQ(ui.Find("preview.destination_address[0]")->font().family(), QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(ui.BoxColour("destination.postal_code"), QPalette().color(QPalette::Base));
}

TEST_F(CheckWindowTest, AFaultyFieldTurnsLightRedAndTakesTheFocus) {
  // Seven digits, but the hyphen follows the fourth. The same digits without a hyphen pass further
  // down.
  ui.Type("destination.postal_code", QStringLiteral("1234-567"));
  ui.Type("destination.name", QStringLiteral("あいうえおかきくけこさし"));  // 12 full-width: too wide at 15 points
  ui.Click("check_destination_button");
  EXPECT_EQ(ui.BoxColour("destination.postal_code"), kLightRed);
  EXPECT_TRUE(ui.Find("destination.postal_code")->hasFocus());
  EXPECT_TRUE(ui.Caption("preview.destination_name").isEmpty());  // the stop left the name alone

  // Only the postal code is typed again. The long name is still in its box, so this check gets
  // past the postal code and reaches it.
  ui.Type("destination.postal_code", QStringLiteral("1234567"));
  ui.Click("check_destination_button");
  EXPECT_EQ(ui.BoxColour("destination.postal_code"), QPalette().color(QPalette::Base));
  EXPECT_EQ(ui.BoxColour("destination.name"), kLightRed);
  QLabel* name = qobject_cast<QLabel*>(ui.Find("preview.destination_name"));
  EXPECT_TRUE(name->autoFillBackground());  // a light-red band over the picture
  // A label paints its Window colour only while autoFillBackground is on, so the band needs both
  // this colour and the flag above.
  EXPECT_EQ(name->palette().color(QPalette::Window), kLightRed);
  EXPECT_FALSE(ui.Find("destination.name")->hasFocus());  // width failures leave the focus where it was
}

// Unlike a faulty destination postal code, which leaves the name unchecked, a faulty sender
// telephone leaves only its own caption empty, and the address and name still reach the preview.
TEST_F(CheckWindowTest, TheSenderCheckGoesOnPastAShortTelephone) {
  ui.Type("sender.postal_code", QStringLiteral("5300001"));
  ui.Type("sender.telephone", QStringLiteral("12-34"));
  ui.Type("sender.address", QStringLiteral("大阪市北区\n梅田一丁目\n余分な行"));
  ui.Type("sender.name", QStringLiteral("株式会社ハコブネ"));
  ui.Click("check_sender_button");
  EXPECT_EQ(ui.BoxColour("sender.telephone"), kLightRed);
  EXPECT_TRUE(ui.Find("sender.telephone")->hasFocus());
  EXPECT_TRUE(ui.Caption("preview.sender_telephone[0]").isEmpty());
  EXPECT_EQ(ui.Caption("preview.sender_postal_code[6]"), QStringLiteral("1"));
  EXPECT_EQ(ui.Caption("preview.sender_address[0]"), QStringLiteral("大阪市北区"));
  EXPECT_EQ(ui.Caption("preview.sender_address[1]"), QStringLiteral("梅田一丁目"));
  EXPECT_EQ(ui.Text("sender.address"), QStringLiteral("大阪市北区\n梅田一丁目"));  // cut at the second break
  EXPECT_EQ(ui.Caption("preview.sender_name"), QStringLiteral("株式会社ハコブネ"));
}

TEST_F(CheckWindowTest, AFailingSizeBoxIsEmptiedAndNothingElseChanges) {
  // This first check must pass so that the preview holds a 1 in its first cell. The second postal
  // code begins with 7, so a 1 still there at the end shows that the failing check wrote nothing.
  ui.Type("destination.postal_code", QStringLiteral("1234567"));
  ui.Click("check_destination_button");
  ui.Type("destination_sizes.address", QStringLiteral("31"));
  ui.Type("destination.postal_code", QStringLiteral("7654321"));
  ui.Click("check_destination_button");
  EXPECT_TRUE(ui.Text("destination_sizes.address").isEmpty());
  EXPECT_EQ(ui.BoxColour("destination_sizes.address"), kLightRed);
  EXPECT_TRUE(ui.Find("destination_sizes.address")->hasFocus());
  EXPECT_EQ(ui.Caption("preview.destination_postal_code[0]"),
            QStringLiteral("1"));  // the earlier check's preview stays
}

// IPAmj Mincho is installed here, so the warning offers no font to install: the character
// is beyond that one too. The check passes all the same.
TEST_F(CheckWindowTest, ACharacterNoFontDrawsPassesWithAWarningThatNamesIt) {
  QLabel* warning = ui.Find<QLabel>("glyph_warning");
  ASSERT_NE(warning, nullptr);
  // U+F0000 lies beyond the 16-bit range, so the string holds it as two code units, DB80 and DC00.
  // The warning must name the one character, not its halves.
  ui.Type("destination.name", QString::fromStdU16String(u"山\U000F0000"));
  ui.Click("check_destination_button");
  EXPECT_EQ(ui.Caption("preview.destination_name"), QString::fromStdU16String(u"山\U000F0000"));
  // A warning is no fault: the box keeps its normal colour and the caption above keeps the
  // character.
  EXPECT_EQ(ui.BoxColour("destination.name"), QPalette().color(QPalette::Base));
  EXPECT_EQ(warning->text(),
            QString::fromStdU16String(u"「\U000F0000」（U+F0000）はどの書体にもなく、□で印刷されます。"));
  EXPECT_TRUE(warning->isVisible());
  // The description repeats the text so that assistive technology can read out the same warning.
  EXPECT_EQ(warning->accessibleDescription(), warning->text());

  // The warning speaks of the preview: it goes once a check leaves no such character there.
  ui.Type("destination.name", QStringLiteral("山田"));
  ui.Click("check_destination_button");
  EXPECT_TRUE(warning->text().isEmpty());
}

}  // namespace
}  // namespace hakobune
