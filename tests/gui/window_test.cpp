// The main window, opened offscreen and read back from the widgets themselves, against the
// design as tests/support/window_design.h writes it down.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>
#include <algorithm>
#include <map>
#include <set>
#include "ui/qt_text.h"
#include "waybill/control_table.h"

#include <string_view>

#include "printing_cups/font_substitutions.h"
#include "support/shown_window.h"
#include "support/window_design.h"
#include "ui/waybill_window.h"

namespace hakobune {
namespace {

class WindowTest : public testing::ShownWindowTest {
 protected:
  void SetUp() override {
    printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}};
    Start();
  }
};

TEST_F(WindowTest, HasTheDesignSizeTitleAndFixedGeometry) {
  EXPECT_EQ(window.size(), QSize(1358, 654));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ハコブネ送り状印刷"));
  EXPECT_FALSE(window.windowIcon().isNull());
}

// --- Against the design, written down in tests/support/window_design.h ---

using testing::design::Align;
using testing::design::Control;
using testing::design::kControls;
using testing::design::Kind;

bool IsOfKind(QWidget* widget, Kind kind) {
  switch (kind) {
    case Kind::Label:
      return qobject_cast<QLabel*>(widget) != nullptr;
    case Kind::Frame:
      return qobject_cast<QGroupBox*>(widget) != nullptr;
    case Kind::ListBox:
      return qobject_cast<QListWidget*>(widget) != nullptr;
    case Kind::LineBox:
      return qobject_cast<QLineEdit*>(widget) != nullptr;
    case Kind::LinesBox:
      return qobject_cast<QPlainTextEdit*>(widget) != nullptr;
    case Kind::OptionButton:
      return qobject_cast<QRadioButton*>(widget) != nullptr;
    case Kind::CommandButton:
      return qobject_cast<QPushButton*>(widget) != nullptr;
    case Kind::PictureBox:
    case Kind::Shape:
      return true;
  }
  return false;
}

QString CaptionOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  return QStringLiteral("(a control without a caption)");
}

bool IsDesigned(const QString& name) {
  for (const Control& c : kControls)
    if (name == QString::fromUtf8(c.name)) return true;
  return false;
}

// What the program adds to the window beyond its design, each in free space of its own:
// the postal code helpers, the plain-paper test print, the destination book and the
// offset up and down, the お問合せ番号 box after a print, the printer's state and the
// warning of characters that print as an empty box.
bool IsAddition(const QString& name) {
  for (const char* addition :
       {"destination.postal_fill", "sender.postal_fill", "postal_hint", "test_print_button", "book_button",
        "offset_up_button", "offset_down_button", "offset_down_caption", "tracking.heading", "tracking.number",
        "tracking.message", "printer_state", "glyph_warning"})
    if (name == QLatin1String(addition)) return true;
  return false;
}

TEST_F(WindowTest, HasEveryControlOfTheDesignOfItsKindAndNoOther) {
  for (const Control& c : kControls) {
    QWidget* widget = ui.Find(c.name);
    if (widget) {
      EXPECT_TRUE(IsOfKind(widget, c.kind)) << c.name << " is a " << widget->metaObject()->className();
    }
  }
  // Besides Qt's own parts, only the picture's drawing area, the logo and the program's own
  // additions to the window carry names.
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || name == QStringLiteral("waybill_picture.canvas") ||
        name == QStringLiteral("notice_box.logo") || IsAddition(name))
      continue;
    EXPECT_TRUE(IsDesigned(name)) << name.toStdString() << " is not in the design";
  }
}

TEST_F(WindowTest, PlacesEveryControlInItsContainerAtItsTwipsDividedByFifteen) {
  // The preview labels' container is the picture's inner area, where the picture is drawn.
  QLabel* canvas = ui.Find<QLabel>("waybill_picture.canvas");
  QLabel* picture = ui.Find<QLabel>("waybill_picture");
  ASSERT_TRUE(canvas && picture);
  EXPECT_EQ(canvas->parentWidget(), picture);
  EXPECT_EQ(canvas->geometry(), picture->contentsRect());
  EXPECT_EQ(canvas->pixmap().size(), QSize(763, 468));

  for (const Control& c : kControls) {
    QWidget* widget = ui.Find(c.name);
    if (!widget) continue;
    EXPECT_EQ(widget->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15)) << c.name;
    QWidget* container = c.container == nullptr                               ? static_cast<QWidget*>(&window)
                         : std::string_view(c.container) == "waybill_picture" ? static_cast<QWidget*>(canvas)
                                                                              : ui.Find(c.container);
    EXPECT_EQ(widget->parentWidget(), container) << c.name;
  }
}

TEST_F(WindowTest, ShowsEveryCaptionCharacterForCharacter) {
  for (const Control& c : kControls) {
    if (c.caption == nullptr) continue;
    if (QWidget* widget = ui.Find(c.name)) {
      EXPECT_EQ(CaptionOf(widget), QString::fromUtf8(c.caption)) << c.name;
    }
  }
}

// Every caption of the input side reads whole in the window's font, in the place and size the
// design gives it: a label's text within its inside, an option's beside its circle. (The
// labels over the waybill picture show what is printed, at its size, and are not captions.)
TEST_F(WindowTest, ShowsEveryCaptionWholeInItsPlace) {
  const auto over_the_picture = [this](QWidget* widget) {
    return ui.Find("waybill_picture") && ui.Find("waybill_picture")->isAncestorOf(widget);
  };
  int measured = 0;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull() || over_the_picture(label)) continue;
    ++measured;
    EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
        << label->objectName().toStdString() << ": " << label->text().toStdString();
  }
  for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const int room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option).width();
    ++measured;
    EXPECT_LE(QFontMetricsF(option->font()).horizontalAdvance(option->text()), room)
        << option->objectName().toStdString() << ": " << option->text().toStdString();
  }
  EXPECT_GT(measured, 30);
}

TEST_F(WindowTest, AlignsTheLabelsAsDesigned) {
  for (const Control& c : kControls) {
    if (c.align == Align::Unstated) continue;
    auto* label = ui.Find<QLabel>(c.name);
    if (!label) continue;
    const Qt::Alignment expected = c.align == Align::Left     ? Qt::AlignLeft
                                   : c.align == Align::Centre ? Qt::AlignHCenter
                                                              : Qt::AlignRight;
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, expected) << c.name;
  }
}

TEST_F(WindowTest, HalfWidthBoxesAskTheInputMethodForLatinEntry) {
  for (const Control& c : kControls) {
    if (c.kind != Kind::LineBox && c.kind != Kind::LinesBox) continue;
    if (QWidget* box = ui.Find(c.name)) {
      EXPECT_EQ(static_cast<bool>(box->inputMethodHints() & Qt::ImhLatinOnly), c.half_width) << c.name;
    }
  }
}

// The designed controls keep their order; the up and down buttons come where they sit,
// after ←, and the other additions after the last designed control.
TEST_F(WindowTest, FollowsTheDesignTabOrderFromThePicture) {
  QWidget* widget = ui.Find("waybill_picture");
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->hasFocus());
  for (const char* name : testing::design::kTabOrder) {
    ASSERT_EQ(widget->objectName(), QString::fromUtf8(name));
    do {
      widget = widget->nextInFocusChain();
    } while (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
             widget->objectName().startsWith("qt_"));
    if (std::string_view(name) == "offset_left_button") {
      for (const char* added : {"offset_up_button", "offset_down_button"}) {
        ASSERT_EQ(widget->objectName(), QString::fromUtf8(added));
        widget = widget->nextInFocusChain();
      }
    }
  }
  // After the last one come the program's own additions, then the order starts again at
  // the picture.
  while (IsAddition(widget->objectName())) {
    do {
      widget = widget->nextInFocusChain();
    } while (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
             widget->objectName().startsWith("qt_"));
  }
  EXPECT_EQ(widget->objectName(), QStringLiteral("waybill_picture"));
}

TEST_F(WindowTest, PaintsTheAreasAndBoxesInTheirColours) {
  auto fill = [this](const char* name) { return ui.Find(name)->palette().color(QPalette::Window); };
  EXPECT_EQ(fill("destination_area"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("sender_area"), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_EQ(fill("destination_postal_code_cell"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("sender_name_cell"), QColor(0xC0, 0xFF, 0xFF));
  EXPECT_EQ(fill("time_band_frame"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(fill("handling[1]"), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_FALSE(ui.Find("preview.destination_postal_code[0]")->autoFillBackground());  // transparent over the picture
  EXPECT_EQ(ui.Find("destination.postal_code")->palette().color(QPalette::Base), QPalette().color(QPalette::Base));

  // A failing check paints its box light red, and the window shows the model's colour.
  ui.Find<QLineEdit>("destination_sizes.postal_code")->setText(QStringLiteral("9"));
  ui.Click("check_destination_button");
  EXPECT_EQ(ui.Find("destination_sizes.postal_code")->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
}

TEST_F(WindowTest, StartsWithAnEmptyPreviewBoldMarksAndNoneSelected) {
  for (QLabel* label : ui.Find("waybill_picture.canvas")->findChildren<QLabel*>())
    EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
  for (const char* mark :
       {"preview.handling_mark", "preview.time_band_marks[0]", "preview.time_band_marks[5]", "preview.cool_mark"}) {
    const QFont font = ui.Find(mark)->font();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 20.0) << mark;
    EXPECT_TRUE(font.bold()) << mark;
  }
  for (const char* none : {"time_band[6]", "handling[2]", "cool[2]", "face[0]"})
    EXPECT_TRUE(ui.Find<QRadioButton>(none)->isChecked()) << none;
  const std::pair<const char*, const char*> sizes[] = {
      {"destination_sizes.postal_code", "30"},   {"destination_sizes.telephone", "15"},
      {"destination_sizes.address", "15"},       {"destination_sizes.name", "15"},
      {"destination_sizes.delivery_date", "20"}, {"destination_sizes.item_name", "20"}};
  for (const auto& [box, size] : sizes) EXPECT_EQ(ui.Find<QLineEdit>(box)->text(), QString::fromUtf8(size)) << box;
  EXPECT_EQ(ui.Find<QPushButton>("print_button")->text(), QStringLiteral("プリンターの登録ナシ"));
  EXPECT_EQ(ui.Find<QLabel>("offset_caption")->text(), QStringLiteral("0.0mm"));
  EXPECT_EQ(ui.Find<QListWidget>("printer_list")->count(), 1);
  EXPECT_EQ(ui.Find<QListWidget>("printer_list")->currentRow(), -1);
}

bool InFaceSet(const char* name) {
  for (const char* member : testing::design::kFaceSet)
    if (std::string_view(member) == name) return true;
  return false;
}

// The お問合せ番号 box and its words under the picture, the printer's state under the
// printer list and the warning of characters without a glyph under the sender's help texts
// take free space: nothing else under them, and they stay inside the window.
TEST_F(WindowTest, TrackingNumberBoxPrinterStateAndGlyphWarningSitInFreeSpace) {
  for (const char* name :
       {"tracking.heading", "tracking.number", "tracking.message", "printer_state", "glyph_warning"}) {
    QWidget* mine = ui.Find(name);
    ASSERT_NE(mine, nullptr);
    const QRect area(mine->mapTo(&window, QPoint(0, 0)), mine->size());
    EXPECT_TRUE(window.rect().contains(area)) << name;
    for (QWidget* other : window.findChildren<QWidget*>()) {
      if (other == mine || !other->isVisible() || !other->findChildren<QWidget*>().isEmpty() ||
          other->objectName().startsWith("qt_") || other->objectName().startsWith("tracking.") ||
          mine->isAncestorOf(other))
        continue;
      // The postal code hint has the printer state's place while it has words (PostalAssistTest).
      if (mine->objectName() == "printer_state" && other->objectName() == "postal_hint") continue;
      // The warning stands on the sender block's colour, among that block's help texts.
      if (mine->objectName() == "glyph_warning" && other->objectName() == "sender_area") continue;
      const QRect other_area(other->mapTo(&window, QPoint(0, 0)), other->size());
      EXPECT_FALSE(area.intersects(other_area)) << name << " covers " << other->objectName().toStdString();
    }
  }
}

// 試し印刷 takes free space: nothing else under it, everything else where it was.
TEST_F(WindowTest, TestPrintButtonSitsInFreeSpaceAndPrintsTheSheet) {
  auto* button = ui.Find<QPushButton>("test_print_button");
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

// ↑ and ↓ with the offset down between them: a row under ← and →, in free space, worked by
// Alt and the arrow keys as ← and → are, and named for a screen reader.
TEST_F(WindowTest, UpAndDownSitInFreeSpaceUnderLeftAndRightAndWorkByKeys) {
  const std::pair<const char*, QRect> added[] = {{"offset_up_button", QRect(6, 540, 25, 17)},
                                                 {"offset_down_caption", QRect(30, 540, 41, 17)},
                                                 {"offset_down_button", QRect(70, 540, 25, 17)}};
  for (const auto& [name, geometry] : added) {
    QWidget* widget = ui.Find(name);
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_EQ(widget->geometry(), geometry) << name;
    EXPECT_EQ(widget->parentWidget(), ui.Find("input_frame")) << name;
    EXPECT_TRUE(widget->parentWidget()->contentsRect().contains(geometry)) << name;
    const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    for (QWidget* other : window.findChildren<QWidget*>()) {
      // The row shares its edges as the row of ← and → does.
      const bool in_the_row = std::any_of(std::begin(added), std::end(added),
                                          [other](const auto& a) { return other->objectName() == a.first; });
      if (in_the_row || !other->isVisible() || !other->findChildren<QWidget*>().isEmpty() ||
          other->objectName().startsWith("qt_"))
        continue;
      EXPECT_FALSE(area.intersects(QRect(other->mapTo(&window, QPoint(0, 0)), other->size())))
          << name << " over " << other->objectName().toStdString();
    }
  }
  EXPECT_EQ(ui.Find("offset_up_button")->accessibleName(), QStringLiteral("印刷位置 上へ"));
  EXPECT_EQ(ui.Find("offset_down_button")->accessibleName(), QStringLiteral("印刷位置 下へ"));
  EXPECT_EQ(ui.Caption("offset_down_caption"), QStringLiteral("0.0mm"));

  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  struct Press {
    Qt::Key key;
    const char* caption;
    QString shown;
  };
  const Press presses[] = {{Qt::Key_Down, "offset_down_caption", QStringLiteral("0.5mm")},
                           {Qt::Key_Down, "offset_down_caption", QStringLiteral("1.0mm")},
                           {Qt::Key_Up, "offset_down_caption", QStringLiteral("0.5mm")},
                           {Qt::Key_Right, "offset_caption", QStringLiteral("0.5mm")},
                           {Qt::Key_Left, "offset_caption", QStringLiteral("0.0mm")},
                           {Qt::Key_Left, "offset_caption", QStringLiteral("-0.5mm")}};
  for (const Press& press : presses) {
    QTest::keyClick(QApplication::focusWidget(), press.key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.Caption(press.caption) == press.shown; }))
        << press.caption << " shows " << ui.Caption(press.caption).toStdString();
  }
  EXPECT_EQ(form.print_offset_down_twips, 28);
  EXPECT_EQ(form.print_offset_twips, -28);
  EXPECT_TRUE(ui.Find<QPushButton>("offset_down_button")->toolTip().contains(QStringLiteral("Alt")));

  // Presses in quick succession, as a held key gives, are a step each.
  for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ui.Caption("offset_down_caption") == QStringLiteral("3.0mm"); }))
      << ui.Caption("offset_down_caption").toStdString();
  EXPECT_EQ(ui.Caption("offset_caption"), QStringLiteral("1.0mm"));
}

TEST_F(WindowTest, ChoosingMinchoChangesOnlyTheFaceSet) {
  ui.Click("face[1]");
  EXPECT_EQ(form.face_name, std::u16string(kMinchoFace));
  const QString mincho = QStringLiteral("ＭＳ 明朝");
  for (const char* name : testing::design::kFaceSet) EXPECT_EQ(ui.Find(name)->font().family(), mincho) << name;
  for (const Control& c : kControls) {
    if (InFaceSet(c.name)) continue;
    if (QWidget* widget = ui.Find(c.name)) {
      EXPECT_NE(widget->font().family(), mincho) << c.name;
    }
  }
  // The two faces must look different on screen: the substitutions pick different fonts.
  EXPECT_NE(QFontInfo(ui.Find("destination.postal_code")->font()).family(),
            QFontInfo(ui.Find("destination_sizes.postal_code")->font()).family());
}

// The list of controls against the window built from it: each control of the model has
// exactly one widget, each widget the operator can use stands for exactly one control, and
// a screen reader finds every input by its Japanese name.
TEST_F(WindowTest, EveryControlHasExactlyOneWidgetAndEveryUsableWidgetOneControl) {
  const std::vector<hakobune::Control> controls = ControlsOf(form);
  std::set<QString> listed;
  for (const hakobune::Control& control : controls) {
    const QString name = QString::fromStdString(control.object_name);
    EXPECT_EQ(window.findChildren<QWidget*>(name).size(), 1) << control.object_name;
    EXPECT_TRUE(listed.insert(name).second) << "listed twice: " << control.object_name;
  }

  std::vector<QWidget*> usable;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QRadioButton*>(widget) || qobject_cast<QPushButton*>(widget) || qobject_cast<QListWidget*>(widget))
      usable.push_back(widget);
  }
  for (QLabel* label : window.findChild<QLabel*>("waybill_picture.canvas")->findChildren<QLabel*>())
    usable.push_back(label);
  // Every widget that takes input, and every label over the waybill picture, is listed; a
  // helper of the window that is no control of the model (such as 〒→住所) at least has a
  // name a screen reader can say.
  for (QWidget* widget : usable) {
    SCOPED_TRACE(widget->objectName().toStdString());
    if (!listed.count(widget->objectName())) {
      EXPECT_EQ(qobject_cast<QLabel*>(widget), nullptr) << "a label over the picture that no control names";
      EXPECT_FALSE(widget->accessibleName().isEmpty()) << "neither listed nor named";
    }
  }

  // Each control stands for its own part of the model, and the model's parts are all there:
  // 20 text boxes (8 address fields, the date, the item, 10 size boxes), 38 preview labels
  // and the two offset captions, 15 option buttons, the print button and the printer list.
  std::map<std::size_t, std::set<const void*>> targets;
  for (const hakobune::Control& control : controls) {
    const void* target = std::visit(
        [](auto held) -> const void* {
          if constexpr (std::is_same_v<decltype(held), std::monostate>)
            return nullptr;
          else
            return held;
        },
        control.target);
    if (target) {
      EXPECT_TRUE(targets[control.target.index()].insert(target).second) << control.object_name;
    }
  }
  EXPECT_EQ(targets[1].size(), 20u);
  EXPECT_EQ(targets[2].size(), 40u);
  EXPECT_EQ(targets[3].size(), 15u);
  EXPECT_EQ(targets[4].size(), 1u);
  EXPECT_EQ(targets[5].size(), 1u);
}

// The first control of that name; captions are left out, since a caption cell such as
// お届け予定日 is named by its own text.
QAccessibleInterface* FindByName(QAccessibleInterface* node, const QString& name) {
  if (!node) return nullptr;
  if (node->text(QAccessible::Name) == name && node->role() != QAccessible::StaticText) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface* found = FindByName(node->child(i), name)) return found;
  return nullptr;
}

// What a screen reader user hears for each input: found by that name through the
// accessibility interface, it is the right box and takes typing.
TEST_F(WindowTest, AScreenReaderFindsEachInputByItsJapaneseNameAndTypesIntoIt) {
  struct Case {
    const char* spoken;
    const char* object_name;
  };
  const Case cases[] = {
      {"お届け先 郵便番号", "destination.postal_code"},
      {"お届け先 電話番号", "destination.telephone"},
      {"お届け先 住所", "destination.address"},
      {"お届け先 氏名", "destination.name"},
      {"お届け予定日", "delivery_date"},
      {"品名", "item_name"},
      {"ご依頼主 郵便番号", "sender.postal_code"},
      {"ご依頼主 電話番号", "sender.telephone"},
      {"ご依頼主 住所", "sender.address"},
      {"ご依頼主 氏名", "sender.name"},
      {"お届け先 郵便番号 フォントサイズ", "destination_sizes.postal_code"},
      {"お届け予定日 フォントサイズ", "destination_sizes.delivery_date"},
      {"品名 フォントサイズ", "destination_sizes.item_name"},
      {"ご依頼主 氏名 フォントサイズ", "sender_sizes.name"},
  };
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(root, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoken);
    QAccessibleInterface* box = FindByName(root, QString::fromUtf8(c.spoken));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->object(), nullptr);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_EQ(box->object()->objectName().toStdString(), c.object_name);
    QWidget* widget = qobject_cast<QWidget*>(box->object());
    widget->setFocus();
    QTest::keyClicks(widget, QStringLiteral("12"));
    EXPECT_TRUE(BoxText(widget).endsWith(QStringLiteral("12")));
  }

  for (const char* spoken : {"印刷位置 右へ", "印刷位置 左へ", "お届け先 送り状へ表示＆チェック", "ご依頼主 登録",
                             "プリンター選択", "お届け時間帯 午前中", "フォント ＭＳ 明朝"}) {
    EXPECT_NE(FindByName(root, QString::fromUtf8(spoken)), nullptr) << spoken;
  }
}

}  // namespace
}  // namespace hakobune
