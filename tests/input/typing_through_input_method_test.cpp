// Japanese typed into the destination name the way an operator types it: romaji keys
// pressed on the X server, handed by Qt to the input method daemon over D-Bus, converted by
// Mozc, and committed into the box. Run by tests/input/with-fcitx5.sh, which starts the
// display and the daemons.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QtTest/QTest>

#include "printing_cups/font_substitutions.h"
#include "support/form_fixture.h"
#include "ui/book_entry_dialog.h"
#include "ui/waybill_widgets.h"
#include "ui/waybill_window.h"

namespace hakobune {
namespace {

// Sends key presses through the X server's test extension, as a keyboard would, to whatever
// window has the keyboard focus. The event loop keeps running meanwhile, so the input method's
// answers to earlier keys are handled in order.
// Runs a program to its end while the event loop keeps running; returns what it printed.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForStarted()) << program.toStdString() << ": " << process.errorString().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void PressKeys(const QStringList& arguments) {
  Run(QStringLiteral("/usr/bin/xdotool"), arguments);
  // Give the daemon time to answer before the next key arrives.
  QTest::qWait(300);
}

// The daemon's state for the focused box: "2" once the input method is on.
QString InputMethodState() { return Run(QStringLiteral("/usr/bin/fcitx5-remote"), {}); }

TEST(InputMethodTyping, RomajiBecomesKanjiInTheDestinationName) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through tests/input/with-fcitx5.sh";
  InstallFontSubstitutions();
  testing::TempFolder folder;
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  window.Load();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QWidget* box = window.findChild<QWidget*>(QStringLiteral("destination.name"));
  ASSERT_NE(box, nullptr);
  // The operator clicks into the box, switches the input method on and types.
  const QPoint target = box->mapToGlobal(QPoint(10, box->height() / 2));
  PressKeys({QStringLiteral("mousemove"), QString::number(target.x()), QString::number(target.y()),
             QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 5000));
  PressKeys({QStringLiteral("key"), QStringLiteral("ctrl+space")});
  ASSERT_TRUE(QTest::qWaitFor([] { return InputMethodState() == QStringLiteral("2"); }, 10000))
      << "the input method did not switch on: " << InputMethodState().toStdString();
  PressKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("yamada")});
  // Before conversion the box shows the reading being composed, not yet committed.
  EXPECT_TRUE(BoxText(box).isEmpty()) << BoxText(box).toStdString();
  PressKeys({QStringLiteral("key"), QStringLiteral("space")});
  PressKeys({QStringLiteral("key"), QStringLiteral("Return")});

  // Mozc's converter starts on the first key; on a loaded machine the commit may take a while.
  static_cast<void>(QTest::qWaitFor([&] { return !BoxText(box).isEmpty(); }, 20000));
  EXPECT_EQ(BoxText(box).toStdString(), "山田");
}

// The book's entry form takes the name's reading from what the input method showed before
// converting: the kana typed.
TEST(InputMethodTyping, TheEntryFormTakesTheReadingOfTheNameTyped) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through tests/input/with-fcitx5.sh";
  InstallFontSubstitutions();
  BookEntryDialog dialog(BookEntry{}, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QLineEdit* name = nullptr;
  QLineEdit* reading = nullptr;
  for (auto* line : dialog.findChildren<QLineEdit*>()) {
    if (line->accessibleName() == QStringLiteral("氏名")) name = line;
    if (line->accessibleName() == QStringLiteral("フリガナ")) reading = line;
  }
  ASSERT_NE(name, nullptr);
  ASSERT_NE(reading, nullptr);
  const QPoint target = name->mapToGlobal(QPoint(10, name->height() / 2));
  PressKeys({QStringLiteral("mousemove"), QString::number(target.x()), QString::number(target.y()),
             QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 5000));
  if (InputMethodState() != QStringLiteral("2")) PressKeys({QStringLiteral("key"), QStringLiteral("ctrl+space")});
  ASSERT_TRUE(QTest::qWaitFor([] { return InputMethodState() == QStringLiteral("2"); }, 10000));
  PressKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("yamada")});
  PressKeys({QStringLiteral("key"), QStringLiteral("space")});
  PressKeys({QStringLiteral("key"), QStringLiteral("Return")});
  static_cast<void>(QTest::qWaitFor([&] { return !name->text().isEmpty(); }, 20000));
  EXPECT_EQ(name->text().toStdString(), "山田");
  EXPECT_EQ(reading->text().toStdString(), "ヤマダ");
}

}  // namespace
}  // namespace hakobune
