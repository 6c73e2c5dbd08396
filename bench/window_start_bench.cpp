// Measures the start of the main window as the program makes it: the model, the window,
// start-up with a first-run settings file, showing it offscreen. Printing goes to a
// recording service, so that the figure does not hang on the machine's printers.
//   build/window_start_bench [rounds]
#include <QApplication>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "printing_cups/font_substitutions.h"
#include "support/form_fixture.h"
#include "ui/waybill_window.h"

namespace {

// The processor time this process has used, in milliseconds: on a machine shared with other
// work the wall-clock time also counts the waits for a processor.
double ProcessorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Report(const char* what, std::vector<double> milliseconds) {
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("%s: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", what, milliseconds[milliseconds.size() / 2],
              milliseconds.front(), milliseconds.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  hakobune::InstallFontSubstitutions();
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

  std::vector<double> milliseconds, processor;
  for (int round = 0; round <= rounds; ++round) {
    hakobune::testing::TempFolder folder;
    hakobune::testing::RecordingPrinter printer;
    hakobune::testing::RecordingDefaultPrinter default_printer;
    const auto start = std::chrono::steady_clock::now();
    const double processor_start = ProcessorMilliseconds();
    hakobune::WaybillForm form(printer, default_printer, folder.path() / "kankyo.txt");
    hakobune::WaybillWindow window(form);
    window.Load();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    const auto shown = std::chrono::steady_clock::now();
    const double processor_used = ProcessorMilliseconds() - processor_start;
    // The first round pays for loading fonts and pictures once; it is not counted.
    if (round == 0) continue;
    milliseconds.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
    processor.push_back(processor_used);
  }
  std::printf("window start, %d rounds\n", rounds);
  Report("  wall clock", milliseconds);
  Report("  processor time", processor);
  return 0;
}
