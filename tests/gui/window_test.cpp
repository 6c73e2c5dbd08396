// The main window, opened offscreen and read back from the widgets themselves.
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "platform/font_substitutions.h"
#include "platform/waybill_window.h"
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
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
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
      {"title", {180, 300, 3615, 465}},
      {"preview_frame", {120, 960, 11715, 8715}},
      {"input_frame", {11880, 960, 8385, 8715}},
      {"printer_list", {13470, 8580, 2835, 600}},
      {"notice_box", {4080, 8760, 3735, 465}},
      {"waybill_picture", {120, 270, 11505, 7065}},
      {"preview.destination_postal_code[0]", {1110, 150, 435, 645}},
      {"preview.destination_postal_code[6]", {4470, 150, 435, 645}},
      {"preview.destination_telephone[1]", {2430, 990, 1155, 525}},
      {"preview.destination_address[2]", {480, 2970, 4515, 375}},
      {"preview.sender_name", {510, 6480, 4095, 375}},
      {"preview.time_band_marks[0]", {10650, 240, 465, 375}},
      {"preview.time_band_marks[5]", {10680, 3180, 465, 375}},
      {"preview.cool_mark", {9870, 3780, 1515, 375}},
      {"destination.postal_code", {1260, 840, 855, 300}},
      {"destination.address", {870, 1620, 3135, 645}},
      {"sender.address", {870, 5070, 3135, 465}},
      {"destination_sizes.item_name", {7740, 1530, 345, 300}},
      {"sender_sizes.name", {4050, 5700, 345, 300}},
      {"check_destination_button", {450, 2880, 2865, 675}},
      {"print_button", {4620, 7200, 3555, 1305}},
      {"offset_left_button", {90, 7830, 375, 255}},
      {"offset_caption", {450, 7830, 615, 255}},
      {"sender_area", {270, 3780, 7995, 3345}},
      {"sender_address_cell", {450, 5010, 4005, 615}},
      {"print_hint", {4710, 5040, 3405, 465}},
      {"time_band_frame", {4500, 1920, 3675, 885}},
      {"time_band[2]", {1890, 240, 1065, 315}},
      {"cool[1]", {750, 180, 735, 285}},
      {"face_frame", {9900, 7410, 1725, 915}},
      {"face[1]", {150, 540, 1035, 225}},
  };
  for (const Case& c : cases) {
    QWidget* widget = Find(c.name);
    if (!widget) continue;
    const QRect& t = c.geometry;
    EXPECT_EQ(widget->geometry(), QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15)) << c.name;
  }
  // The preview labels' origin is the picture's inner top-left, where the picture is drawn.
  QLabel* canvas = Find<QLabel>("waybill_picture.canvas");
  EXPECT_EQ(Find("preview.destination_postal_code[0]")->parentWidget(), canvas);
  EXPECT_EQ(canvas->pixmap().size(), QSize(763, 468));
}

TEST_F(WindowTest, ShowsEveryCaptionCharacterForCharacter) {
  const std::pair<const char*, const char*> captions[] = {
      {"title", "ハコブネ送り状印刷"},
      {"version", "Ver.1.00"},
      {"guide_printer",
       "印刷するプリンターをプリンター選択欄より選びクリックする。次回からは選択する必要はありません。"},
      {"guide_red_boxes",
       "郵便番号、電話番号、フォントサイズに間違いがあると「送り状へ表示」をクリックした後に入力欄が赤色になり"
       "ます。その場合は、正しく入力しなおしててください。"},
      {"guide_too_wide",
       "住所、氏名、品名が印刷範囲を超える場合は「送り状へ表示」をクリックした後に入力欄が赤色になります。そ"
       "の場合は、文字数かフォントサイズを変更してください。"},
      {"check_destination_button", "送り状へ表示　＆　チェック"},
      {"check_sender_button", "送り状へ表示　＆　チェック"},
      {"clear_destination_button", "削除"},
      {"clear_sender_button", "削除"},
      {"register_sender_button", "登録"},
      {"recall_sender_button", "呼び出し"},
      {"save_offset_button", "印刷位置登録"},
      {"offset_left_button", "←"},
      {"offset_right_button", "→"},
      {"offset_heading", "印刷位置調整"},
      {"destination_heading", "お届け先"},
      {"destination_postal_code_cell", "郵便番号"},
      {"destination_telephone_cell", "電話番号"},
      {"destination_address_cell", "住所"},
      {"destination_name_cell", "氏名"},
      {"sender_heading", "ご依頼主"},
      {"delivery_date_cell", "お届け予定日"},
      {"item_name_cell", "品名"},
      {"destination_size_hint", "フォントサイズ10～30"},
      {"sender_size_hint", "フォントサイズ10～30"},
      {"destination_postal_code_form", "XXXXXXX or XXX-XXXX"},
      {"destination_telephone_form", "    -   -"},
      {"delivery_date_form", "0101"},
      {"sender_postal_code_form", "XXXXXXX or XXX-XXXX"},
      {"sender_telephone_form", "    -   -"},
      {"register_hint", "「登録」をクリックするとご依頼主全データとお届け先のフォントサイズが登録されます。"},
      {"recall_hint", "「呼び出し」をクリックすると登録されたデータが呼び出されます。"},
      {"print_hint", "印刷は「印刷→\" \"」をクリックします。\" \"は印刷するプリンター名です。"},
      {"printer_list_caption", "プリンター選択"},
  };
  for (const auto& [name, caption] : captions) {
    if (QLabel* label = window.findChild<QLabel*>(name)) {
      EXPECT_EQ(label->text(), QString::fromUtf8(caption)) << name;
    } else if (QAbstractButton* button = Find<QAbstractButton>(name)) {
      EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << name;
    }
  }
  const std::pair<const char*, const char*> frames[] = {{"time_band_frame", "お届け時間帯"},
                                                        {"handling_frame", "ワレモノ・なまもの"},
                                                        {"cool_frame", "クール"},
                                                        {"face_frame", "フォント"}};
  for (const auto& [name, caption] : frames) EXPECT_EQ(Find<QGroupBox>(name)->title(), QString::fromUtf8(caption));
  const std::pair<const char*, const char*> options[] = {
      {"time_band[0]", "午前中"},  {"time_band[1]", "12-14"},    {"time_band[2]", "14-16"}, {"time_band[3]", "16-18"},
      {"time_band[4]", "18-20"},   {"time_band[5]", "20-21"},    {"time_band[6]", "なし"},  {"handling[0]", "ワレモノ"},
      {"handling[1]", "なまもの"}, {"handling[2]", "なし"},      {"cool[0]", "冷凍"},       {"cool[1]", "冷蔵"},
      {"cool[2]", "なし"},         {"face[0]", "ＭＳ ゴシック"}, {"face[1]", "ＭＳ 明朝"}};
  for (const auto& [name, caption] : options) EXPECT_EQ(Find<QRadioButton>(name)->text(), QString::fromUtf8(caption));
}

TEST_F(WindowTest, HalfWidthBoxesAskTheInputMethodForLatinEntry) {
  for (const char* name : {"destination.postal_code", "destination.telephone", "sender.postal_code", "sender.telephone",
                           "delivery_date", "destination_sizes.postal_code", "sender_sizes.name"})
    EXPECT_TRUE(Find(name)->inputMethodHints() & Qt::ImhLatinOnly) << name;
  for (const char* name : {"destination.address", "destination.name", "sender.address", "sender.name", "item_name"})
    EXPECT_FALSE(Find(name)->inputMethodHints() & Qt::ImhLatinOnly) << name;
}

TEST_F(WindowTest, FollowsTheDesignTabOrderFromThePicture) {
  const char* expected[] = {"waybill_picture",
                            "destination.postal_code",
                            "destination.telephone",
                            "destination.address",
                            "destination.name",
                            "sender.postal_code",
                            "sender.telephone",
                            "sender.address",
                            "sender.name",
                            "delivery_date",
                            "item_name",
                            "time_band[0]",
                            "time_band[1]",
                            "time_band[2]",
                            "time_band[3]",
                            "time_band[4]",
                            "time_band[5]",
                            "destination_sizes.postal_code",
                            "destination_sizes.telephone",
                            "destination_sizes.address",
                            "destination_sizes.name",
                            "destination_sizes.delivery_date",
                            "destination_sizes.item_name",
                            "sender_sizes.postal_code",
                            "sender_sizes.telephone",
                            "sender_sizes.address",
                            "sender_sizes.name",
                            "check_destination_button",
                            "check_sender_button",
                            "handling[0]",
                            "handling[1]",
                            "time_band[6]",
                            "handling[2]",
                            "clear_destination_button",
                            "clear_sender_button",
                            "register_sender_button",
                            "recall_sender_button",
                            "printer_list",
                            "save_offset_button",
                            "offset_right_button",
                            "offset_left_button",
                            "print_button",
                            "notice_box",
                            "cool[2]",
                            "cool[1]",
                            "cool[0]",
                            "face[0]",
                            "face[1]"};
  QWidget* widget = Find("waybill_picture");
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
  EXPECT_EQ(fill("destination_area"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("sender_area"), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_EQ(fill("destination_postal_code_cell"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("sender_name_cell"), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_EQ(fill("time_band_frame"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("handling[1]"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_FALSE(Find("preview.destination_postal_code[0]")->autoFillBackground());  // transparent over the picture
  EXPECT_EQ(Find("destination.postal_code")->palette().color(QPalette::Base), QPalette().color(QPalette::Base));

  // A failing check paints its box light red, and the window shows the model's colour.
  Find<QLineEdit>("destination_sizes.postal_code")->setText(QStringLiteral("9"));
  QTest::mouseClick(Find<QPushButton>("check_destination_button"), Qt::LeftButton);
  EXPECT_EQ(Find("destination_sizes.postal_code")->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
}

TEST_F(WindowTest, StartsWithAnEmptyPreviewBoldMarksAndNoneSelected) {
  for (QLabel* label : Find("waybill_picture.canvas")->findChildren<QLabel*>())
    EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
  for (const char* mark :
       {"preview.handling_mark", "preview.time_band_marks[0]", "preview.time_band_marks[5]", "preview.cool_mark"}) {
    const QFont font = Find(mark)->font();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 20.0) << mark;
    EXPECT_TRUE(font.bold()) << mark;
  }
  for (const char* none : {"time_band[6]", "handling[2]", "cool[2]", "face[0]"})
    EXPECT_TRUE(Find<QRadioButton>(none)->isChecked()) << none;
  const std::pair<const char*, const char*> sizes[] = {
      {"destination_sizes.postal_code", "30"},   {"destination_sizes.telephone", "15"},
      {"destination_sizes.address", "15"},       {"destination_sizes.name", "15"},
      {"destination_sizes.delivery_date", "20"}, {"destination_sizes.item_name", "20"}};
  for (const auto& [box, size] : sizes) EXPECT_EQ(Find<QLineEdit>(box)->text(), QString::fromUtf8(size)) << box;
  EXPECT_EQ(Find<QPushButton>("print_button")->text(), QStringLiteral("プリンターの登録ナシ"));
  EXPECT_EQ(Find<QLabel>("offset_caption")->text(), QStringLiteral("0.0mm"));
  EXPECT_EQ(Find<QListWidget>("printer_list")->count(), 1);
  EXPECT_EQ(Find<QListWidget>("printer_list")->currentRow(), -1);
}

// 試し印刷 takes free space: nothing else under it, everything else where it was.
TEST_F(WindowTest, TestPrintButtonSitsInFreeSpaceAndPrintsTheSheet) {
  auto* button = Find<QPushButton>("test_print_button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("試し印刷"));
  EXPECT_TRUE(button->isVisible());
  const QRect area(button->mapTo(&window, QPoint(0, 0)), button->size());
  EXPECT_TRUE(window.rect().contains(area));
  for (QWidget* other : window.findChildren<QWidget*>()) {
    if (other == button || !other->isVisible() || !other->findChildren<QWidget*>().isEmpty() ||
        other->objectName().startsWith("qt_") || button->isAncestorOf(other))
      continue;
    const QRect other_area(other->mapTo(&window, QPoint(0, 0)), other->size());
    EXPECT_FALSE(area.intersects(other_area)) << other->objectName().toStdString();
  }

  form.chosen_printer = 0;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(printer.documents_ended, 1);
  EXPECT_FALSE(printer.lines.empty());
}

TEST_F(WindowTest, ChoosingMinchoChangesOnlyTheFaceSet) {
  QTest::mouseClick(Find<QRadioButton>("face[1]"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form.face_name, std::u16string(kMinchoFace));
  const QString mincho = QStringLiteral("ＭＳ 明朝");
  for (const char* name :
       {"destination.postal_code", "destination.address", "sender.address", "item_name",
        "preview.destination_postal_code[0]", "preview.destination_name", "preview.sender_name", "preview.item_name"})
    EXPECT_EQ(Find(name)->font().family(), mincho) << name;
  for (const char* name :
       {"destination_sizes.postal_code", "sender_sizes.name", "preview.handling_mark", "preview.time_band_marks[2]",
        "preview.cool_mark", "check_destination_button", "destination_postal_code_cell"})
    EXPECT_NE(Find(name)->font().family(), mincho) << name;
  // The two faces must look different on screen: the substitutions pick different fonts.
  EXPECT_NE(QFontInfo(Find("destination.postal_code")->font()).family(),
            QFontInfo(Find("destination_sizes.postal_code")->font()).family());
}

}  // namespace
}  // namespace hakobune
