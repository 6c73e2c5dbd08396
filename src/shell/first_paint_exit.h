#pragma once
// For the start-up benchmark (bench/start_bench.cpp), which starts the program and a bare
// Qt window as processes and compares them: with HAKOBUNE_EXIT_AFTER_FIRST_PAINT set, a
// window prints "painted" on standard output once its first paint has been drawn and
// flushed, ahead of any work left for after it, and the process ends at once, without
// tidying up. The benchmark thus reads the time to the window and the processor time and
// memory used until then. The bare window does the same, so that both are measured at the
// same point. Without the variable nothing changes.
#include <unistd.h>

#include <QWidget>
#include <cstdio>

#include "shell/after_first_paint.h"

namespace hakobune {

inline constexpr char kExitAfterFirstPaintVariable[] = "HAKOBUNE_EXIT_AFTER_FIRST_PAINT";

inline void ExitAfterFirstPaintIfAsked(QWidget& window) {
  if (qEnvironmentVariableIsEmpty(kExitAfterFirstPaintVariable)) return;
  AfterFirstPaint(
      window,
      [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        _exit(0);
      },
      std::nullopt, Qt::HighEventPriority);
}

}  // namespace hakobune
