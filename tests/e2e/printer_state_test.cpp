// The printer's state on the real window over the private CUPS daemon: a queue removed
// while the window is open, and a daemon out of reach at start, are told on the print
// button and under the printer list once the window is activated again; a click then says
// why nothing printed; the saved printer stays in kankyo.txt and prints once it is back,
// and the line under the list says that the job left.
#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "printing_cups/cups_default_printer.h"
#include "printing_cups/font_substitutions.h"
#include "printing_cups/qt_printing_service.h"
#include "settings/settings_test_support.h"
#include "support/private_cupsd.h"
#include "support/window_driver.h"
#include "ui/waybill_window.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;

// kankyo.txt as the program writes it, with `queue` as the saved printer.
std::string SettingsNaming(const std::string& queue) {
  return "\"" + queue + "\"" + testing::FirstRunBytes().substr(std::string("\"\"").size());
}

// The window as the program puts it together, on a settings folder of its own.
struct Desk {
  explicit Desk(const std::filesystem::path& settings) : form(printing, default_printer, settings) {
    InstallFontSubstitutions();
    window.report_failure = [this](const QString& message) { reported << message; };
    window.Load();
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(50);  // the activation's own reading of the list
  }

  // The operator works in another window and comes back.
  void ComeBack() {
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QString Line() const { return ui.Find<QLabel>("printer_state")->text(); }
  QString Button() const { return ui.Caption("print_button"); }

  QtPrintingService printing;
  CupsDefaultPrinter default_printer;
  WaybillForm form;
  WaybillWindow window{form};
  testing::WindowDriver ui{window};
  QStringList reported;
};

class PrinterStateTest : public ::testing::Test {
 protected:
  PrinterStateTest() { std::filesystem::remove(cupsd.CaptureFile("state")); }

  // Fills in a destination and prints it: the queue's capture file then holds the page.
  void PrintOnce(Desk& desk) {
    desk.ui.Type("destination.name", QStringLiteral("山田太郎"));
    desk.ui.Click("check_destination_button");
    desk.ui.Click("print_button");
    EXPECT_TRUE(cupsd.WaitForCapture("state", std::chrono::seconds(20)));
    EXPECT_TRUE(desk.reported.isEmpty()) << desk.reported.join(QStringLiteral(" / ")).toStdString();
    const QRegularExpression printed(QStringLiteral("^印刷しました: %1 \\d\\d:\\d\\d$").arg(queue));
    EXPECT_TRUE(printed.match(desk.Line()).hasMatch()) << desk.Line().toStdString();
  }

  PrivateCupsd& cupsd = PrivateCupsd::Get();
  QString queue = QString::fromStdString(cupsd.QueueName("state"));
  testing::TempFolder folder;
  std::filesystem::path settings = folder.path() / "kankyo.txt";
};

TEST_F(PrinterStateTest, AQueueRemovedWhileTheWindowIsOpenIsGoneOnceTheWindowIsActivatedAgain) {
  cupsd.AddCaptureQueue("state");
  const testing::FileState saved = testing::PlaceFile(settings, SettingsNaming(queue.toStdString()));
  Desk desk(settings);
  ASSERT_EQ(desk.Button(), QStringLiteral("印刷→") + queue);
  EXPECT_EQ(desk.Line(), QString());

  cupsd.RemoveQueue("state");
  desk.ComeBack();
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.Button() == QStringLiteral("プリンターが\n見つかりません"); }))
      << desk.Button().toStdString();
  const QString gone = QStringLiteral("「%1」が見つかりません").arg(queue);
  EXPECT_EQ(desk.Line(), gone);
  EXPECT_EQ(desk.ui.Find<QPushButton>("print_button")->accessibleDescription(), gone);
  desk.ui.Click("print_button");
  ASSERT_EQ(desk.reported.size(), 1);
  EXPECT_TRUE(desk.reported[0].contains(gone)) << desk.reported[0].toStdString();
  desk.reported.clear();
  EXPECT_EQ(testing::ReadBytes(settings), saved.bytes);

  // Back under the same name: taken again on the next activation, and it prints.
  cupsd.AddCaptureQueue("state");
  desk.ComeBack();
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.Button() == QStringLiteral("印刷→") + queue; }))
      << desk.Button().toStdString();
  PrintOnce(desk);
  // The next click is the next action: the line has nothing more to say of a printer at hand.
  desk.ui.Click("check_destination_button");
  EXPECT_EQ(desk.Line(), QString());
}

TEST_F(PrinterStateTest, ADaemonOutOfReachAtStartKeepsTheSavedPrinterWhichPrintsOnceTheDaemonAnswers) {
  cupsd.AddCaptureQueue("state");
  const testing::FileState saved = testing::PlaceFile(settings, SettingsNaming(queue.toStdString()));
  std::unique_ptr<testing::UnreachableCups> stopped = std::make_unique<testing::UnreachableCups>();
  Desk desk(settings);
  EXPECT_EQ(desk.Button(), QStringLiteral("印刷サービスに\n接続できません"));
  EXPECT_EQ(desk.Line(), QStringLiteral("印刷サービス（CUPS）に接続できません"));
  EXPECT_EQ(desk.ui.Find<QListWidget>("printer_list")->accessibleDescription(), desk.Line());
  desk.ui.Click("print_button");
  ASSERT_EQ(desk.reported.size(), 1);
  EXPECT_TRUE(desk.reported[0].contains(QStringLiteral("接続できません"))) << desk.reported[0].toStdString();
  desk.reported.clear();
  desk.ui.Click("register_sender_button");
  EXPECT_EQ(testing::ReadBytes(settings), saved.bytes);

  // The daemon answers again; nothing is read until the operator comes back to the window.
  stopped.reset();
  QTest::qWait(50);
  EXPECT_EQ(desk.Button(), QStringLiteral("印刷サービスに\n接続できません"));
  desk.ComeBack();
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.Button() == QStringLiteral("印刷→") + queue; }))
      << desk.Button().toStdString();
  EXPECT_EQ(desk.Line(), QString());
  PrintOnce(desk);
  EXPECT_EQ(testing::ReadBytes(settings), saved.bytes);
}

// A queue that describes no paper (a raw queue: no PPD, no default media) is printed to with
// positions measured from the paper's corner; the operator hears so at its first page in
// the run, and not again at every page. A queue with its paper described says nothing
// (PrintOnce above).
TEST_F(PrinterStateTest, AQueueThatDescribesNoPaperIsToldOfAtItsFirstPageOnly) {
  cupsd.AddRawQueue("raw");
  const QString raw = QString::fromStdString(cupsd.QueueName("raw"));
  testing::PlaceFile(settings, SettingsNaming(raw.toStdString()));
  Desk desk(settings);
  ASSERT_EQ(desk.Button(), QStringLiteral("印刷→") + raw);
  desk.ui.Type("destination.name", QStringLiteral("山田太郎"));
  desk.ui.Click("check_destination_button");
  for (int page = 0; page < 2; ++page) {
    desk.ui.Click("print_button");
    EXPECT_TRUE(desk.Line().startsWith(QStringLiteral("印刷しました: ") + raw)) << desk.Line().toStdString();
  }
  ASSERT_EQ(desk.reported.size(), 1) << desk.reported.join(QStringLiteral(" / ")).toStdString();
  EXPECT_TRUE(desk.reported[0].startsWith(QStringLiteral("「%1」は用紙の大きさと印刷できる範囲を知らせてこないため、"
                                                         "A4 の用紙の角から測って印刷しました。")
                                              .arg(raw)))
      << desk.reported[0].toStdString();
}

}  // namespace
}  // namespace hakobune
