// A working day on the real window, the real CUPS printing and kankyo.txt in the working
// folder: first start in an empty folder, choose the printer, check and print a waybill
// with an adjusted offset, choose a face, register the sender, quit, start again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QListWidget>
#include <QtTest/QTest>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "printing_cups/cups_default_printer.h"
#include "printing_cups/font_substitutions.h"
#include "printing_cups/qt_printing_service.h"
#include "settings/settings_file.h"
#include "support/form_fixture.h"
#include "support/printed_pdf.h"
#include "support/window_driver.h"
#include "ui/waybill_window.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;

// One run of the program: what main() puts together, on the real adapters.
struct ProgramRun {
  QtPrintingService printing;
  CupsDefaultPrinter default_printer;
  WaybillForm model{printing, default_printer};
  WaybillWindow window{model};
  testing::WindowDriver ui{window};
  QStringList reported;

  ProgramRun() {
    window.report_failure = [this](const QString& message) { reported << message; };
    window.Load();
    window.show();
  }
};

TEST(OperatorDay, EverythingChosenIsPrintedAndFoundAgainAfterARestart) {
  PrivateCupsd& cupsd = PrivateCupsd::Get();
  cupsd.AddCaptureQueue("day");
  const QString queue = QString::fromStdString(cupsd.QueueName("day"));
  std::filesystem::remove(cupsd.CaptureFile("day"));
  InstallFontSubstitutions();
  testing::TempFolder folder;
  testing::WorkingFolder working(folder.path());

  {
    ProgramRun run;
    EXPECT_EQ(testing::ReadBytes("kankyo.txt").size(), 89u);
    EXPECT_EQ(run.ui.Caption("print_button"), QStringLiteral("プリンターの登録ナシ"));

    ASSERT_NO_FATAL_FAILURE(run.ui.ClickEntry("printer_list", queue));
    EXPECT_EQ(run.ui.Caption("print_button"), QStringLiteral("印刷→") + queue);

    run.ui.Type("destination.postal_code", QStringLiteral("1000005"));
    run.ui.Type("destination.address", QStringLiteral("東京都千代田区丸の内\n一丁目九番二号"));
    run.ui.Type("destination.name", QStringLiteral("山田太郎"));
    run.ui.Click("check_destination_button");
    EXPECT_EQ(run.ui.Caption("preview.destination_postal_code[0]"), QStringLiteral("1"));

    run.ui.Click("offset_right_button");
    run.ui.Click("offset_right_button");
    EXPECT_EQ(run.ui.Caption("offset_caption"), QStringLiteral("1.0mm"));
    run.ui.Click("save_offset_button");

    run.ui.Type("sender.postal_code", QStringLiteral("530-0001"));
    run.ui.Type("sender.name", QStringLiteral("株式会社ハコブネ"));
    run.ui.Click("face[1]");
    run.ui.Click("register_sender_button");

    run.ui.Click("print_button");
    ASSERT_TRUE(cupsd.WaitForCapture("day", std::chrono::seconds(20)));
    EXPECT_TRUE(run.reported.isEmpty()) << run.reported.join('\n').toStdString();
    EXPECT_EQ(run.ui.Caption("print_button"), QStringLiteral("印刷→") + queue);
  }

  // The printed page: the postal code one digit per box, moved right by the 56 twips of
  // the offset, in the chosen face; the address and the name follow.
  const std::vector<testing::PrintedChar> chars = testing::ReadPrintedChars(cupsd.CaptureFile("day"));
  ASSERT_GE(chars.size(), 7u + 17u + 4u);
  EXPECT_EQ(chars[0].c, QStringLiteral("1"));
  EXPECT_TRUE(chars[0].font.endsWith("IPAMincho")) << chars[0].font.toStdString();
  EXPECT_NEAR(chars[0].left, testing::PageLeftPoints(56 + 1559.25), 0.03);
  EXPECT_NEAR(chars[0].top, testing::PageTopPoints(482.95), 0.03);
  QString printed;
  for (const testing::PrintedChar& c : chars) printed += c.c;
  EXPECT_TRUE(printed.startsWith(QStringLiteral("1000005東京都千代田区丸の内一丁目九番二号山田太郎")))
      << printed.toStdString();

  const SettingsItems saved = ReadSettingsItems("kankyo.txt", kSettingsItemCount);
  EXPECT_EQ(saved[0], queue.toStdU16String());
  EXPECT_EQ(saved[1], u" 56");
  EXPECT_EQ(saved[2], kMinchoFace);
  EXPECT_EQ(saved[3], u"530-0001");
  EXPECT_EQ(saved[9], u"株式会社ハコブネ");

  {
    ProgramRun again;
    EXPECT_EQ(again.ui.Caption("print_button"), QStringLiteral("印刷→") + queue);
    EXPECT_EQ(again.ui.Caption("offset_caption"), QStringLiteral("1.0mm"));
    EXPECT_EQ(again.model.print_offset_twips, 56);
    EXPECT_TRUE(again.ui.Find<QRadioButton>("face[1]")->isChecked());
    EXPECT_EQ(again.ui.Find("destination.postal_code")->font().family(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(again.ui.Caption("preview.sender_postal_code[2]"), QStringLiteral("0"));  // the sender, laid out at start
    EXPECT_EQ(again.ui.Caption("preview.sender_name"), QStringLiteral("株式会社ハコブネ"));
    EXPECT_TRUE(BoxText(again.ui.Find("destination.postal_code")).isEmpty());  // the destination is never stored
    EXPECT_EQ(again.ui.Find<QListWidget>("printer_list")->currentRow(), -1);
  }
}

// The built program itself: started offscreen in an empty folder, it writes the first-run
// kankyo.txt there and stays up until it is stopped.
TEST(OperatorDay, TheProgramStartsInAnEmptyFolderAndWritesItsSettings) {
  PrivateCupsd::Get();
  testing::TempFolder folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(folder.path().c_str()) != 0) _exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execl(HAKOBUNE_PROGRAM, HAKOBUNE_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::filesystem::path settings = folder.path() / "kankyo.txt";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::error_code error;
  while (std::chrono::steady_clock::now() < deadline && std::filesystem::file_size(settings, error) != 89)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended by itself";
  kill(child, SIGTERM);
  waitpid(child, &status, 0);
  EXPECT_EQ(testing::ReadBytes(settings).size(), 89u);
}

}  // namespace
}  // namespace hakobune
