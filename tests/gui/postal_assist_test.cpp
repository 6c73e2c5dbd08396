// The postal code → address helpers on the real window, offscreen, with the committed table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <string_view>

#include "support/shown_window.h"

namespace hakobune {
namespace {

const QString kHint = QStringLiteral("郵便番号と住所の市区町村が一致しません");

class PostalAssistTest : public testing::ShownWindowTest {
 protected:
  void SetUp() override { Start(); }
  template <typename T = QWidget>
  T* Find(const QString& name) {
    return ui.Find<T>(name);
  }
  void Type(const QString& box, const QString& text) { ui.TypeAtCursor(box, text); }
  void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
  QString Address(const QString& block) { return Find<QPlainTextEdit>(block + ".address")->toPlainText(); }
  int Cursor(const QString& block) { return Find<QPlainTextEdit>(block + ".address")->textCursor().position(); }
  QMenu* Choices() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
};

TEST_F(PostalAssistTest, LeavingAPostalCodeFillsAnEmptyAddressAndTheNextKeysGoWhereTheOperatorWent) {
  struct Case {
    QString block, typed, line;
  };
  const Case cases[] = {
      {"destination", QStringLiteral("100-0001"), QStringLiteral("東京都千代田区千代田")},
      {"sender", QStringLiteral("5300001"), QStringLiteral("大阪府大阪市北区梅田")},
      {"destination", QStringLiteral("０６０－００００"), QStringLiteral("北海道札幌市中央区")},
  };
  for (const Case& c : cases) {
    Find<QPlainTextEdit>(c.block + ".address")->clear();
    Find<QLineEdit>(c.block + ".postal_code")->clear();
    Find<QLineEdit>(c.block + ".telephone")->clear();
    Type(c.block + ".postal_code", c.typed);
    Tab();
    EXPECT_EQ(Address(c.block), c.line) << c.typed.toStdString();
    ASSERT_TRUE(Find(c.block + ".telephone")->hasFocus()) << c.typed.toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0312345678"));
    EXPECT_EQ(Find<QLineEdit>(c.block + ".telephone")->text(), QStringLiteral("0312345678"));
    EXPECT_EQ(Address(c.block), c.line) << "the digits stay out of the address";
    // Entering the address box later finds the cursor after the filled text.
    Find(c.block + ".address")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Cursor(c.block), c.line.size());
  }
  // The operator goes on with the block number, and can undo the fill like typing.
  Type("destination.address", QStringLiteral("一丁目"));
  EXPECT_EQ(Address("destination"), QStringLiteral("北海道札幌市中央区一丁目"));
  QTest::keyClick(Find("destination.address"), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Find("destination.address"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Address("destination").isEmpty());
}

TEST_F(PostalAssistTest, LeavingNeverOverwritesAnAddressAndAnUnknownCodeChangesNothing) {
  Type("destination.address", QStringLiteral("東京都港区\n芝公園四丁目"));
  Type("destination.postal_code", QStringLiteral("1000005"));
  Tab();
  EXPECT_EQ(Address("destination"), QStringLiteral("東京都港区\n芝公園四丁目"));
  EXPECT_TRUE(Find("destination.telephone")->hasFocus());  // the usual tab order

  for (const QString& code : {QStringLiteral("9999999"), QStringLiteral("1234-567"), QStringLiteral("12")}) {
    Find<QLineEdit>("sender.postal_code")->clear();
    Type("sender.postal_code", code);
    Tab();
    EXPECT_TRUE(Address("sender").isEmpty()) << code.toStdString();
    EXPECT_TRUE(Find("sender.telephone")->hasFocus()) << code.toStdString();
    EXPECT_EQ(Choices(), nullptr);
    EXPECT_EQ(Find<QLineEdit>("sender.postal_code")->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
  }
}

TEST_F(PostalAssistTest, TheButtonReplacesOnlyTheFirstLine) {
  Type("destination.address", QStringLiteral("東京都港区\n芝公園四丁目"));
  Type("destination.postal_code", QStringLiteral("100-0005"));
  QPushButton* button = Find<QPushButton>("destination.postal_fill");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(Address("destination"), QStringLiteral("東京都千代田区丸の内\n芝公園四丁目"));
  EXPECT_TRUE(Find("destination.address")->hasFocus());
  EXPECT_EQ(Cursor("destination"), 10);

  // With an unknown code the button changes nothing.
  Find<QLineEdit>("sender.postal_code")->setText(QStringLiteral("0000000"));
  Type("sender.address", QStringLiteral("大阪府大阪市北区梅田"));
  QTest::mouseClick(Find("sender.postal_fill"), Qt::LeftButton);
  EXPECT_EQ(Address("sender"), QStringLiteral("大阪府大阪市北区梅田"));
  EXPECT_EQ(Choices(), nullptr);
}

TEST_F(PostalAssistTest, SeveralTownsOpenAShortListWhenTheOperatorEntersTheAddress) {
  Type("destination.postal_code", QStringLiteral("0110951"));
  Tab();
  EXPECT_EQ(Choices(), nullptr) << "the next keys belong to the telephone box";
  ASSERT_TRUE(Find("destination.telephone")->hasFocus());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0188452211"));
  EXPECT_EQ(Find<QLineEdit>("destination.telephone")->text(), QStringLiteral("0188452211"));
  Find("destination.address")->setFocus(Qt::TabFocusReason);
  QMenu* choices = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (choices = Choices()) != nullptr; }, 2000));
  ASSERT_EQ(choices->actions().size(), 2);
  EXPECT_EQ(choices->actions()[0]->text(), QStringLiteral("秋田県秋田市土崎港相染町"));
  EXPECT_EQ(choices->actions()[1]->text(), QStringLiteral("秋田県秋田市土崎港古川町"));
  EXPECT_TRUE(Address("destination").isEmpty());  // nothing until the operator chooses
  QTest::keyClick(choices, Qt::Key_Down);
  QTest::keyClick(choices, Qt::Key_Return);
  EXPECT_EQ(Address("destination"), QStringLiteral("秋田県秋田市土崎港古川町"));
  EXPECT_TRUE(Find("destination.address")->hasFocus());
  EXPECT_EQ(Cursor("destination"), 12);

  // From the button too; Escape leaves the address as it was.
  Type("destination.address", QStringLiteral("二丁目"));
  QTest::mouseClick(Find("destination.postal_fill"), Qt::LeftButton);
  choices = Choices();
  ASSERT_NE(choices, nullptr);
  QTest::keyClick(choices, Qt::Key_Escape);
  EXPECT_EQ(Address("destination"), QStringLiteral("秋田県秋田市土崎港古川町二丁目"));
}

TEST_F(PostalAssistTest, TheCheckShowsAHintWhenTheAddressIsNotInTheCodesCity) {
  Type("destination.address", QStringLiteral("大阪府大阪市北区梅田"));
  Type("destination.postal_code", QStringLiteral("1000005"));
  QTest::mouseClick(Find("check_destination_button"), Qt::LeftButton);
  EXPECT_EQ(Find<QLabel>("postal_hint")->text(), kHint);
  EXPECT_FALSE(Find("printer_state")->isVisible()) << "the hint has the place it shares with the printer's state";
  // The check's own result is untouched: the code and the address are laid out, unmarked.
  EXPECT_EQ(Find<QLabel>("preview.destination_postal_code[6]")->text(), QStringLiteral("5"));
  EXPECT_EQ(Find<QLabel>("preview.destination_address[0]")->text(), QStringLiteral("大阪府大阪市北区梅田"));
  EXPECT_EQ(Find("destination.address")->palette().color(QPalette::Base), QPalette().color(QPalette::Base));

  Find<QPlainTextEdit>("destination.address")->setPlainText(QStringLiteral("東京都千代田区丸の内\n一丁目"));
  QTest::mouseClick(Find("check_destination_button"), Qt::LeftButton);
  EXPECT_TRUE(Find<QLabel>("postal_hint")->text().isEmpty());
  EXPECT_TRUE(Find("printer_state")->isVisible());
}

// The helpers sit where nothing else is: inside the window, on no control of their own
// container but the address cell they belong to.
TEST_F(PostalAssistTest, TheNewControlsCoverNoOtherControl) {
  EXPECT_EQ(window.size(), QSize(1358, 654));
  const std::pair<const char*, const char*> placed[] = {{"destination.postal_fill", "destination_address_cell"},
                                                        {"sender.postal_fill", "sender_address_cell"},
                                                        {"postal_hint", nullptr}};
  for (const auto& [name, cell] : placed) {
    QWidget* widget = Find(name);
    const QRect global(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(window.rect().contains(global)) << name;
    if (cell != nullptr) {
      EXPECT_TRUE(Find(cell)->geometry().contains(widget->geometry())) << name;
    }
    for (QWidget* other : window.findChildren<QWidget*>()) {
      if (other == widget || other->isAncestorOf(widget) || widget->isAncestorOf(other) || !other->isVisible())
        continue;
      const QString other_name = other->objectName();
      if (other_name == cell || other_name.endsWith("_area") || other_name.isEmpty() || other_name.startsWith("qt_"))
        continue;
      // The hint and the printer's state share one place, one at a time.
      if (std::string_view(name) == "postal_hint" && other_name == "printer_state") continue;
      const QRect other_global(other->mapTo(&window, QPoint(0, 0)), other->size());
      EXPECT_FALSE(global.intersects(other_global)) << name << " covers " << other_name.toStdString();
    }
  }
}

}  // namespace
}  // namespace hakobune
