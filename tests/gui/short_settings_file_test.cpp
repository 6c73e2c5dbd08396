// A kankyo.txt that lacks its last item, under the real window: every writer but
// registering, and the recall, stop before writing; the operator reads why, the file keeps
// its bytes and time, and the window goes on working.
#include <gtest/gtest.h>
#include <QtTest/QTest>

#include "settings/settings_test_support.h"
#include "support/shown_window.h"

namespace hakobune::testing {
namespace {

class ShortSettingsFileTest : public ShownWindowTest {
 protected:
  void SetUp() override {
    printer.printers = {{u"office", u"", u""}};
    Start();
  }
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
