// The main window, opened offscreen and read back from the widgets themselves.
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/font_substitutions.h"
#include "platform/form1_window.h"
#include "support/form_fixture.h"

namespace hakobune {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}};
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  template <typename T = QWidget>
  T* Find(const char* name) {
    T* widget = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  testing::TempFolder folder;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  Form1 form{printer, default_printer, folder.path() / "kankyo.txt"};
  Form1Window window{form};
};

TEST_F(WindowTest, HasTheDesignSizeTitleAndFixedGeometry) {
  EXPECT_EQ(window.size(), QSize(1358, 654));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ハコブネ送り状印刷"));
  EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(WindowTest, PlacesControlsAtTheirTwipsDividedByFifteen) {
  struct Case {
    const char* name;
    QRect geometry;  // in twips, relative to the container
  };
  const Case cases[] = {
      {"Label1", {180, 300, 3615, 465}},        {"Frame1", {120, 960, 11715, 8715}},
      {"Frame2", {11880, 960, 8385, 8715}},     {"prnlist", {13470, 8580, 2835, 600}},
      {"Picture2", {4080, 8760, 3735, 465}},    {"Picture1", {120, 270, 11505, 7065}},
      {"Label2(0)", {1110, 150, 435, 645}},     {"Label2(6)", {4470, 150, 435, 645}},
      {"Label3(1)", {2430, 990, 1155, 525}},    {"Label4(2)", {480, 2970, 4515, 375}},
      {"Label9", {510, 6480, 4095, 375}},       {"Label15(0)", {10650, 240, 465, 375}},
      {"Label15(5)", {10680, 3180, 465, 375}},  {"Label19", {9870, 3780, 1515, 375}},
      {"Text1", {1260, 840, 855, 300}},         {"Text3", {870, 1620, 3135, 645}},
      {"Text5(2)", {870, 5070, 3135, 465}},     {"Text8(5)", {7740, 1530, 345, 300}},
      {"Text9(3)", {4050, 5700, 345, 300}},     {"Command1", {450, 2880, 2865, 675}},
      {"Command7", {4620, 7200, 3555, 1305}},   {"Command26", {90, 7830, 375, 255}},
      {"Label44", {450, 7830, 615, 255}},       {"Shape1(1)", {270, 3780, 7995, 3345}},
      {"Label10(8)", {450, 5010, 4005, 615}},   {"Label25(2)", {4710, 5040, 3405, 465}},
      {"Frame3", {4500, 1920, 3675, 885}},      {"Option1(2)", {1890, 240, 1065, 315}},
      {"Option3(1)", {750, 180, 735, 285}},     {"Frame6", {9900, 7410, 1725, 915}},
      {"Option4(1)", {150, 540, 1035, 225}},
  };
  for (const Case& c : cases) {
    QWidget* widget = Find(c.name);
    if (!widget) continue;
    const QRect& t = c.geometry;
    EXPECT_EQ(widget->geometry(), QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15)) << c.name;
  }
  // The preview labels' origin is the picture's inner top-left, where the picture is drawn.
  QLabel* canvas = Find<QLabel>("Picture1.canvas");
  EXPECT_EQ(Find("Label2(0)")->parentWidget(), canvas);
  EXPECT_EQ(canvas->pixmap().size(), QSize(763, 468));
}

TEST_F(WindowTest, ShowsEveryCaptionCharacterForCharacter) {
  const std::pair<const char*, const char*> captions[] = {
      {"Label1", "ハコブネ送り状印刷"},
      {"Label18", "Ver.1.00"},
      {"Label22(0)", "印刷するプリンターをプリンター選択欄より選びクリックする。次回からは選択する必要はありません。"},
      {"Label22(1)", "郵便番号、電話番号、フォントサイズに間違いがあると「送り状へ表示」をクリックした後に入力欄が赤色になり"
                     "ます。その場合は、正しく入力しなおしててください。"},
      {"Label22(2)", "住所、氏名、品名が印刷範囲を超える場合は「送り状へ表示」をクリックした後に入力欄が赤色になります。そ"
                     "の場合は、文字数かフォントサイズを変更してください。"},
      {"Command1", "送り状へ表示　＆　チェック"},
      {"Command2", "送り状へ表示　＆　チェック"},
      {"Command3", "削除"},
      {"Command4", "削除"},
      {"Command5", "登録"},
      {"Command6", "呼び出し"},
      {"Command28", "印刷位置登録"},
      {"Command26", "←"},
      {"Command27", "→"},
      {"Label43", "印刷位置調整"},
      {"Label10(0)", "お届け先"},
      {"Label10(1)", "郵便番号"},
      {"Label10(2)", "電話番号"},
      {"Label10(3)", "住所"},
      {"Label10(4)", "氏名"},
      {"Label10(5)", "ご依頼主"},
      {"Label11(0)", "お届け予定日"},
      {"Label11(1)", "品名"},
      {"Label16", "フォントサイズ10～30"},
      {"Label17", "フォントサイズ10～30"},
      {"Label23(0)", "XXXXXXX or XXX-XXXX"},
      {"Label23(1)", "    -   -"},
      {"Label23(2)", "0101"},
      {"Label24(0)", "XXXXXXX or XXX-XXXX"},
      {"Label24(1)", "    -   -"},
      {"Label25(0)", "「登録」をクリックするとご依頼主全データとお届け先のフォントサイズが登録されます。"},
      {"Label25(1)", "「呼び出し」をクリックすると登録されたデータが呼び出されます。"},
      {"Label25(2)", "印刷は「印刷→\" \"」をクリックします。\" \"は印刷するプリンター名です。"},
      {"Label20", "プリンター選択"},
  };
  for (const auto& [name, caption] : captions) {
    if (QLabel* label = window.findChild<QLabel*>(name)) {
      EXPECT_EQ(label->text(), QString::fromUtf8(caption)) << name;
    } else if (QAbstractButton* button = Find<QAbstractButton>(name)) {
      EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << name;
    }
  }
  const std::pair<const char*, const char*> frames[] = {
      {"Frame3", "お届け時間帯"}, {"Frame4", "ワレモノ・なまもの"}, {"Frame5", "クール"}, {"Frame6", "フォント"}};
  for (const auto& [name, caption] : frames) EXPECT_EQ(Find<QGroupBox>(name)->title(), QString::fromUtf8(caption));
  const std::pair<const char*, const char*> options[] = {
      {"Option1(0)", "午前中"}, {"Option1(1)", "12-14"},   {"Option1(2)", "14-16"},         {"Option1(3)", "16-18"},
      {"Option1(4)", "18-20"},  {"Option1(5)", "20-21"},   {"Option1(6)", "なし"},          {"Option2(0)", "ワレモノ"},
      {"Option2(1)", "なまもの"}, {"Option2(2)", "なし"},  {"Option3(0)", "冷凍"},          {"Option3(1)", "冷蔵"},
      {"Option3(2)", "なし"},   {"Option4(0)", "ＭＳ ゴシック"}, {"Option4(1)", "ＭＳ 明朝"}};
  for (const auto& [name, caption] : options) EXPECT_EQ(Find<QRadioButton>(name)->text(), QString::fromUtf8(caption));
}

TEST_F(WindowTest, HalfWidthBoxesAskTheInputMethodForLatinEntry) {
  for (const char* name : {"Text1", "Text2", "Text5(0)", "Text5(1)", "Text6", "Text8(0)", "Text9(3)"})
    EXPECT_TRUE(Find(name)->inputMethodHints() & Qt::ImhLatinOnly) << name;
  for (const char* name : {"Text3", "Text4", "Text5(2)", "Text5(3)", "Text7"})
    EXPECT_FALSE(Find(name)->inputMethodHints() & Qt::ImhLatinOnly) << name;
}

TEST_F(WindowTest, FollowsTheDesignTabOrderFromThePicture) {
  const char* expected[] = {"Picture1",   "Text1",      "Text2",      "Text3",      "Text4",      "Text5(0)",
                            "Text5(1)",   "Text5(2)",   "Text5(3)",   "Text6",      "Text7",      "Option1(0)",
                            "Option1(1)", "Option1(2)", "Option1(3)", "Option1(4)", "Option1(5)", "Text8(0)",
                            "Text8(1)",   "Text8(2)",   "Text8(3)",   "Text8(4)",   "Text8(5)",   "Text9(0)",
                            "Text9(1)",   "Text9(2)",   "Text9(3)",   "Command1",   "Command2",   "Option2(0)",
                            "Option2(1)", "Option1(6)", "Option2(2)", "Command3",   "Command4",   "Command5",
                            "Command6",   "prnlist",    "Command28",  "Command27",  "Command26",  "Command7",
                            "Picture2",   "Option3(2)", "Option3(1)", "Option3(0)", "Option4(0)", "Option4(1)"};
  QWidget* widget = Find("Picture1");
  EXPECT_TRUE(widget->hasFocus());
  for (const char* name : expected) {
    ASSERT_EQ(widget->objectName(), QString::fromUtf8(name));
    do {
      widget = widget->nextInFocusChain();
    } while (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
             widget->objectName().startsWith("qt_"));
  }
}

TEST_F(WindowTest, PaintsTheAreasAndBoxesInTheirColours) {
  auto fill = [this](const char* name) { return Find(name)->palette().color(QPalette::Window); };
  EXPECT_EQ(fill("Shape1(0)"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("Shape1(1)"), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_EQ(fill("Label10(1)"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("Label10(9)"), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_EQ(fill("Frame3"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("Option2(1)"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_FALSE(Find("Label2(0)")->autoFillBackground());  // transparent over the picture
  EXPECT_EQ(Find("Text1")->palette().color(QPalette::Base), QPalette().color(QPalette::Base));

  // A failing check paints its box light red, and the window shows the model's colour.
  Find<QLineEdit>("Text8(0)")->setText(QStringLiteral("9"));
  QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
  EXPECT_EQ(Find("Text8(0)")->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
}

TEST_F(WindowTest, StartsWithAnEmptyPreviewBoldMarksAndNoneSelected) {
  for (QLabel* label : Find("Picture1.canvas")->findChildren<QLabel*>())
    EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
  for (const char* mark : {"Label13", "Label15(0)", "Label15(5)", "Label19"}) {
    const QFont font = Find(mark)->font();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 20.0) << mark;
    EXPECT_TRUE(font.bold()) << mark;
  }
  for (const char* none : {"Option1(6)", "Option2(2)", "Option3(2)", "Option4(0)"})
    EXPECT_TRUE(Find<QRadioButton>(none)->isChecked()) << none;
  const char* sizes[] = {"30", "15", "15", "15", "20", "20"};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("Text8(%1)").arg(i).toUtf8())->text(), QString::fromUtf8(sizes[i]));
  EXPECT_EQ(Find<QPushButton>("Command7")->text(), QStringLiteral("プリンターの登録ナシ"));
  EXPECT_EQ(Find<QLabel>("Label44")->text(), QStringLiteral("0.0mm"));
  EXPECT_EQ(Find<QListWidget>("prnlist")->count(), 1);
  EXPECT_EQ(Find<QListWidget>("prnlist")->currentRow(), -1);
}

TEST_F(WindowTest, ChoosingMinchoChangesOnlyTheFaceSet) {
  QTest::mouseClick(Find<QRadioButton>("Option4(1)"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form.FontName, std::u16string(kMinchoFace));
  const QString mincho = QStringLiteral("ＭＳ 明朝");
  for (const char* name : {"Text1", "Text3", "Text5(2)", "Text7", "Label2(0)", "Label5", "Label9", "Label14"})
    EXPECT_EQ(Find(name)->font().family(), mincho) << name;
  for (const char* name : {"Text8(0)", "Text9(3)", "Label13", "Label15(2)", "Label19", "Command1", "Label10(1)"})
    EXPECT_NE(Find(name)->font().family(), mincho) << name;
  // The two faces must look different on screen: the substitutions pick different fonts.
  EXPECT_NE(QFontInfo(Find("Text1")->font()).family(), QFontInfo(Find("Text8(0)")->font()).family());
}

}  // namespace
}  // namespace hakobune
