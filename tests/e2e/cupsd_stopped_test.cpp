// The CUPS daemon stopping while the program runs, after start-up chose the printer saved
// in kankyo.txt: printing shows "このプリンターでは印刷できません。" on the print button within two
// seconds, kankyo.txt stays as it was, and once the daemon is back the same button prints.
//
// This test stops its daemon, so it must have one of its own: it never takes the daemon
// that the test command shares between test programs (HAKOBUNE_CUPSD_DIR), and it skips
// when this process already uses that one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "printing_cups/cups_default_printer.h"
#include "printing_cups/qt_printing_service.h"
#include "settings/settings_test_support.h"
#include "support/private_cupsd.h"
#include "support/unicode_text.h"
#include "waybill/waybill_form.h"

namespace hakobune::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char16_t kCannotPrint[] = u"このプリンターでは印刷できません。";

std::string DaemonScript() { return std::string(HAKOBUNE_SOURCE_DIR) + "/scripts/private-cupsd.sh"; }

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// kankyo.txt as the program writes it, with `queue` as the saved printer.
std::string SettingsNaming(const std::string& queue) {
  const std::string first_run = FirstRunBytes();
  return "\"" + queue + "\"" + first_run.substr(std::string("\"\"").size());
}

TEST(CupsdStopped, PrintingShowsTheFailureOnThePrintButtonAndWorksAgainOnceTheDaemonIsBack) {
  const char* shared = std::getenv("HAKOBUNE_CUPSD_DIR");
  const std::string shared_folder = shared ? shared : "";
  unsetenv("HAKOBUNE_CUPSD_DIR");
  PrivateCupsd& cupsd = PrivateCupsd::Get();
  if (!shared_folder.empty() && cupsd.Folder() == shared_folder)
    GTEST_SKIP() << "this process already prints through the shared daemon, which must keep running";

  cupsd.AddCaptureQueue("stopped");
  std::filesystem::remove(cupsd.CaptureFile("stopped"));
  const std::string queue = cupsd.QueueName("stopped");
  TempFolder folder;
  const std::filesystem::path settings = folder.path() / "kankyo.txt";
  PlaceFile(settings, SettingsNaming(queue));

  QtPrintingService printing;
  CupsDefaultPrinter default_printer;
  WaybillForm form(printing, default_printer, settings);
  form.Load();
  form.MarkShown();
  ASSERT_EQ(form.print_button.caption, u"印刷→" + Utf16(queue));
  form.destination.name.text = u"山田　花子";
  form.CheckDestination();
  ASSERT_EQ(form.preview.destination_name.caption, u"山田　花子");
  const FileState before = PlaceFile(settings, ReadBytes(settings));

  ASSERT_EQ(RunProgram({"/bin/sh", DaemonScript(), "stop", cupsd.Folder().string()}).exit_code, 0);
  double slowest_ms = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    form.print_button.caption = u"印刷→" + Utf16(queue);
    const Clock::time_point click = Clock::now();
    EXPECT_NO_THROW(form.PrintWaybill());
    const double elapsed_ms = MillisecondsSince(click);
    slowest_ms = std::max(slowest_ms, elapsed_ms);
    EXPECT_EQ(form.print_button.caption, kCannotPrint);
    EXPECT_LT(elapsed_ms, 2000.0);
  }
  EXPECT_EQ(StateOf(settings), before);
  EXPECT_FALSE(std::filesystem::exists(cupsd.CaptureFile("stopped")));
  std::printf("[ timing ] daemon stopped: the print button showed the failure %.1f ms after the click\n", slowest_ms);

  // The daemon comes back with its queues: the next click prints the page.
  ASSERT_EQ(
      RunProgram({"/bin/sh", DaemonScript(), "start", cupsd.Folder().string(), std::to_string(::getpid())}).exit_code,
      0);
  form.PrintWaybill();
  EXPECT_TRUE(cupsd.WaitForCapture("stopped", std::chrono::seconds(20)));
  EXPECT_EQ(StateOf(settings), before);
}

}  // namespace
}  // namespace hakobune::testing
