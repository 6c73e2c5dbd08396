// The list of controls against the window built from it: each control of the model has
// exactly one widget, each widget the operator can use stands for exactly one control, and
// a screen reader finds every input by its Japanese name.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <map>
#include <set>
#include <string>

#include "app/control_table.h"
#include "platform/font_substitutions.h"
#include "platform/qt_text.h"
#include "platform/waybill_window.h"
#include "support/form_fixture.h"

namespace hakobune {
namespace {

class ControlBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}};
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  testing::TempFolder folder;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
};

TEST_F(ControlBindingTest, EveryControlHasExactlyOneWidgetAndEveryUsableWidgetOneControl) {
  const std::vector<Control> controls = ControlsOf(form);
  std::set<QString> listed;
  for (const Control& control : controls) {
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
  // and the offset caption, 15 option buttons, the print button and the printer list.
  std::map<std::size_t, std::set<const void*>> targets;
  for (const Control& control : controls) {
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
  EXPECT_EQ(targets[2].size(), 39u);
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
TEST_F(ControlBindingTest, AScreenReaderFindsEachInputByItsJapaneseNameAndTypesIntoIt) {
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
