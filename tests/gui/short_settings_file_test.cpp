// A kankyo.txt that lacks its last item, under the real window: every writer but
// registering, and the recall, stop before writing; the operator reads why, the file keeps
// its bytes and time, and the window goes on working.
#include <gtest/gtest.h>
#include <QtTest/QTest>

#include "platform/font_substitutions.h"
#include "platform/waybill_window.h"
#include "settings/settings_test_support.h"
#include "support/window_driver.h"

namespace hakobune::testing {
namespace {

class ShortSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    printer.printers = {{u"office", u"", u""}};
    window.report_failure = [this](const QString& message) { messages << message; };
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  TempFolder folder;
  RecordingPrinter printer;
  RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  WindowDriver ui{window};
  QStringList messages;
};

TEST_F(ShortSettingsFileTest, WritersAndTheRecallReportPastEndOfFileAndLeaveTheFile) {
  const std::filesystem::path settings = folder.path() / "kankyo.txt";
  const QString past_end = QStringLiteral("ファイルの終わりを超えて読み込もうとしました: kankyo.txt");
  const std::pair<const char*, std::function<void()>> clicks[] = {
      {"印刷位置登録", [&] { ui.Click("save_offset_button"); }},
      {"ＭＳ 明朝", [&] { ui.Click("face[1]"); }},
      {"呼び出し", [&] { ui.Click("recall_sender_button"); }},
      {"printer list", [&] { ui.ClickEntry("printer_list", QStringLiteral("office")); }},
  };
  for (const auto& [name, click] : clicks) {
    SCOPED_TRACE(name);
    const FileState before = PlaceFile(settings, ShortFileBytes());
    messages.clear();
    click();
    EXPECT_EQ(messages, QStringList{past_end});
    EXPECT_EQ(StateOf(settings), before);
    EXPECT_TRUE(window.isVisible());
  }
  // Still usable: the offset moves and its caption follows.
  ui.Click("offset_right_button");
  EXPECT_EQ(qobject_cast<QLabel*>(ui.Find("offset_caption"))->text(), QStringLiteral("0.5mm"));
}

}  // namespace
}  // namespace hakobune::testing
