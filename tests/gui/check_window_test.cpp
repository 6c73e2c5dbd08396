// The operator's loop on the real window: type, click 送り状へ表示　＆　チェック, read the
// preview, the colours and the focus back from the widgets.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/font_substitutions.h"
#include "platform/form1_window.h"
#include "support/form_fixture.h"

namespace hakobune {
namespace {

const QColor kLightRed(0xFF, 0xC0, 0xC0);

class CheckWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QWidget* Find(const QString& name) {
    QWidget* widget = window.findChild<QWidget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  void Type(const QString& box, const QString& text) {
    QWidget* widget = Find(box);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      line->clear();
    } else {
      qobject_cast<QPlainTextEdit*>(widget)->clear();
    }
    widget->setFocus();
    // Japanese text arrives through the input method as committed strings; line breaks
    // are the Enter key.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
      QInputMethodEvent commit;
      commit.setCommitString(lines[i]);
      QApplication::sendEvent(widget, &commit);
    }
  }
  void Click(const QString& name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  QString Caption(const QString& label) { return qobject_cast<QLabel*>(Find(label))->text(); }
  QString Text(const QString& box) { return BoxText(Find(box)); }
  QColor BoxColour(const QString& box) { return Find(box)->palette().color(QPalette::Base); }

  testing::TempFolder folder;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  Form1 form{printer, default_printer, folder.path() / "kankyo.txt"};
  Form1Window window{form};
};

TEST_F(CheckWindowTest, ADestinationIsSplitIntoTheFormsBoxes) {
  Type("Text1", QStringLiteral("１２３－４５６７"));
  Type("Text2", QStringLiteral("03-1234-5678"));
  Type("Text3", QStringLiteral("東京都千代田区\n丸の内一丁目\n一番地"));
  Type("Text4", QStringLiteral("山田太郎"));
  Type("Text6", QStringLiteral("123"));
  Type("Text7", QStringLiteral("書籍"));
  Click("Option2(0)");
  Click("Option1(3)");
  Click("Option3(1)");
  Click("Command1");

  const char* postal[] = {"1", "2", "3", "4", "5", "6", "7"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Caption(QStringLiteral("Label2(%1)").arg(i)), QString(postal[i]));
  EXPECT_EQ(Text("Text1"), QStringLiteral("123-4567"));  // narrowed in the box
  EXPECT_EQ(Caption("Label3(0)"), QStringLiteral("03"));
  EXPECT_EQ(Caption("Label3(1)"), QStringLiteral("1234"));
  EXPECT_EQ(Caption("Label3(2)"), QStringLiteral("5678"));
  EXPECT_EQ(Caption("Label4(0)"), QStringLiteral("東京都千代田区"));
  EXPECT_EQ(Caption("Label4(2)"), QStringLiteral("一番地"));
  EXPECT_EQ(Caption("Label5"), QStringLiteral("山田太郎"));
  EXPECT_EQ(Text("Text6"), QStringLiteral("1230"));
  EXPECT_EQ(Caption("Label12(0)"), QStringLiteral("12"));
  EXPECT_EQ(Caption("Label12(1)"), QStringLiteral("30"));
  EXPECT_EQ(Caption("Label14"), QStringLiteral("書籍"));
  EXPECT_EQ(Caption("Label13"), QStringLiteral(" ○      　"));
  EXPECT_EQ(Caption("Label15(3)"), QStringLiteral("○"));
  EXPECT_EQ(Caption("Label19"), QStringLiteral("  　　○   "));
  EXPECT_DOUBLE_EQ(Find("Label2(0)")->font().pointSizeF(), 30.0);
  EXPECT_DOUBLE_EQ(Find("Label12(0)")->font().pointSizeF(), 20.0);
  EXPECT_EQ(Find("Label4(0)")->font().family(), QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(BoxColour("Text1"), QPalette().color(QPalette::Base));
}

TEST_F(CheckWindowTest, AFaultyFieldTurnsLightRedAndTakesTheFocus) {
  Type("Text1", QStringLiteral("1234-567"));
  Type("Text4", QStringLiteral("あいうえおかきくけこさし"));  // 12 full-width: too wide at 15 points
  Click("Command1");
  EXPECT_EQ(BoxColour("Text1"), kLightRed);
  EXPECT_TRUE(Find("Text1")->hasFocus());
  EXPECT_TRUE(Caption("Label5").isEmpty());  // the stop left the name alone

  Type("Text1", QStringLiteral("1234567"));
  Click("Command1");
  EXPECT_EQ(BoxColour("Text1"), QPalette().color(QPalette::Base));
  EXPECT_EQ(BoxColour("Text4"), kLightRed);
  QLabel* name = qobject_cast<QLabel*>(Find("Label5"));
  EXPECT_TRUE(name->autoFillBackground());  // a light-red band over the picture
  EXPECT_EQ(name->palette().color(QPalette::Window), kLightRed);
  EXPECT_FALSE(Find("Text4")->hasFocus());  // width failures leave the focus where it was
}

TEST_F(CheckWindowTest, TheSenderCheckGoesOnPastAShortTelephone) {
  Type("Text5(0)", QStringLiteral("5300001"));
  Type("Text5(1)", QStringLiteral("12-34"));
  Type("Text5(2)", QStringLiteral("大阪市北区\n梅田一丁目\n余分な行"));
  Type("Text5(3)", QStringLiteral("株式会社ハコブネ"));
  Click("Command2");
  EXPECT_EQ(BoxColour("Text5(1)"), kLightRed);
  EXPECT_TRUE(Find("Text5(1)")->hasFocus());
  EXPECT_TRUE(Caption("Label7(0)").isEmpty());
  EXPECT_EQ(Caption("Label6(6)"), QStringLiteral("1"));
  EXPECT_EQ(Caption("Label8(0)"), QStringLiteral("大阪市北区"));
  EXPECT_EQ(Caption("Label8(1)"), QStringLiteral("梅田一丁目"));
  EXPECT_EQ(Text("Text5(2)"), QStringLiteral("大阪市北区\n梅田一丁目"));  // cut at the second break
  EXPECT_EQ(Caption("Label9"), QStringLiteral("株式会社ハコブネ"));
}

TEST_F(CheckWindowTest, AFailingSizeBoxIsEmptiedAndNothingElseChanges) {
  Type("Text1", QStringLiteral("1234567"));
  Click("Command1");
  Type("Text8(2)", QStringLiteral("31"));
  Type("Text1", QStringLiteral("7654321"));
  Click("Command1");
  EXPECT_TRUE(Text("Text8(2)").isEmpty());
  EXPECT_EQ(BoxColour("Text8(2)"), kLightRed);
  EXPECT_TRUE(Find("Text8(2)")->hasFocus());
  EXPECT_EQ(Caption("Label2(0)"), QStringLiteral("1"));  // the earlier check's preview stays
}

}  // namespace
}  // namespace hakobune
