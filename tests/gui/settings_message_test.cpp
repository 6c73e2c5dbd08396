// What the window says when kankyo.txt cannot be saved, under the real window: the whole
// failure reaches the message, so the operator learns which item holds the character that
// cannot be stored and how to mend it, and where a link named kankyo.txt points.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "settings/settings_test_support.h"
#include "support/shown_window.h"

namespace hakobune::testing {
namespace {

// Each test writes the settings file it starts from, then starts the window.
class SettingsMessageTest : public ShownWindowTest {
 protected:
  void SetUp() override { printer.printers = {{u"office", u"", u""}}; }
  QWidget* Find(const char* name) { return window.findChild<QWidget*>(QString::fromUtf8(name)); }
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton, {}, QPoint(5, 5)); }
};

// A kankyo.txt whose sender address holds a byte pair that is no character (0x81 0xFF):
// the printer, the offset and the font each read it and cannot write it back.
TEST_F(SettingsMessageTest, AnUnstorableCharacterIsNamedByItemAndTheOperatorIsToldToRegister) {
  const std::filesystem::path settings = folder.path() / "kankyo.txt";
  const std::string damaged = "\"office\"\r\n\" 28\"\r\n\"" + kGothicBytes +
                              "\"\r\n\"100-0001\",\"15\",\"03-1234-5678\",\"15\",\"\x93\x8c\x8b\x9e\x81\xff"
                              "\",\"15\",\"Sato\",\"15\"\r\n\"30\",\"15\",\"15\",\"15\",\"20\",\"20\"\r\n";
  const FileState before = PlaceFile(settings, damaged);
  Start();
  auto* address = window.findChild<QPlainTextEdit*>(QStringLiteral("sender.address"));
  ASSERT_EQ(address->toPlainText(), QStringLiteral("東京\uFFFD\uFFFD"));

  const QString expected = QStringLiteral(
      "「kankyo.txt」に保存できない文字があります（項目 8 の 3 文字目）。何も保存していません。"
      "項目 8 はご依頼主の住所です。その文字を直して、もう一度「登録」をクリックしてください。");
  QListWidget* list = qobject_cast<QListWidget*>(Find("printer_list"));
  const std::pair<const char*, std::function<void()>> clicks[] = {
      {"印刷位置登録", [&] { Click("save_offset_button"); }},
      {"ＭＳ 明朝", [&] { Click("face[1]"); }},
      {"printer list",
       [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center()); }},
  };
  for (const auto& [name, click] : clicks) {
    SCOPED_TRACE(name);
    messages.clear();
    click();
    EXPECT_EQ(messages.join(u'\n').toStdString(), expected.toStdString());
    EXPECT_EQ(StateOf(settings), before);
  }

  // Mended as told, the register saves, and then the font choice too.
  address->setPlainText(QStringLiteral("東京都"));
  messages.clear();
  Click("register_sender_button");
  Click("face[1]");
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  const SettingsItems items = ReadSettingsItems(settings, kSettingsItemCount);
  EXPECT_EQ(items[2], u"ＭＳ 明朝");
  EXPECT_EQ(items[7], u"東京都");
}

// The first start finds kankyo.txt a link into a shared folder that is not mounted: the
// link stays, and once the window shows, the operator reads where it points.
TEST_F(SettingsMessageTest, AStartThroughALinkToNowhereNamesItsTarget) {
  const std::filesystem::path share = folder.path() / "share" / "kankyo.txt";
  std::filesystem::create_symlink(share, folder.path() / "kankyo.txt");
  Start();
  EXPECT_EQ(messages.join(u'\n').toStdString(),
            "「kankyo.txt」はリンクですが、リンク先「" + share.string() +
                "」がありません。何も保存していません。リンク先のフォルダーがつながっているか確かめてください。");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "kankyo.txt"));
  EXPECT_EQ(FilesIn(folder.path()), 1);
}

// A damaged printers' offsets file reaches the operator once shown, in one line; one that
// is only missing (never saved) does not, and neither stops the start.
TEST_F(SettingsMessageTest, ADamagedOffsetsFileIsToldInOneLineAndAMissingOneIsNot) {
  const std::filesystem::path settings = folder.path() / "kankyo.txt";
  PlaceFile(
      settings,
      "\"office\"\r\n\" 28\"\r\n\"" + kGothicBytes +
          "\"\r\n\"\",\"15\",\"\",\"15\",\"\",\"15\",\"\",\"15\"\r\n\"30\",\"15\",\"15\",\"15\",\"20\",\"20\"\r\n");
  WriteBytes(folder.path() / "insatu-ichi.txt", "28\tx\toffice\n");
  Start();
  EXPECT_EQ(messages, QStringList{QStringLiteral("「insatu-ichi.txt」の 1 行目を読めないので、読めない印刷位置は 0 "
                                                 "です。ほかの行はそのまま使います。")});
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("offset_caption"))->text(), QStringLiteral("0.5mm"));
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("offset_down_caption"))->text(), QStringLiteral("0.0mm"));

  messages.clear();
  std::filesystem::remove(folder.path() / "insatu-ichi.txt");
  WaybillForm again_form(printer, default_printer, settings);
  WaybillWindow again(again_form);
  again.report_failure = [this](const QString& message) { messages << message; };
  again.Load();
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

}  // namespace
}  // namespace hakobune::testing
