// Measures the program's start as the operator meets it, against a bare Qt window and
// against its own window's widgets alone (bench/window_alone.cpp): each is started as a
// process, in turn, from the command to the first paint of its window (the wall-clock
// time), with the processor time and the peak memory the process used until then. All end
// right after that paint (shell/first_paint_exit.h), so tidying up is not counted. The
// program starts on a new, empty settings folder each time.
//   build/start_bench [rounds]
// Runs on the display Qt finds: QT_QPA_PLATFORM=offscreen, or under xvfb-run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "shell/first_paint_exit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Start {
  double wall_ms = 0;
  double processor_ms = 0;
  double peak_mb = 0;
};

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "start_bench: %s\n", why.c_str());
  std::exit(1);
}

// Starts `arguments` with the first-paint exit asked for, and waits for the line it prints
// after its first paint and for its end. Its own messages go to /dev/null: a desk without
// a printer server or runtime folder says so on every start.
Start Measure(const std::vector<std::string>& arguments) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) Fail(std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const hakobune::bench::Clock::time_point start = hakobune::bench::Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawned != 0) Fail(arguments[0] + ": " + std::strerror(spawned));

  std::string said;
  char buffer[64];
  ssize_t got = 0;
  while (said.find('\n') == std::string::npos && (got = read(pipe_ends[0], buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(std::strerror(errno));
    said.append(buffer, static_cast<std::size_t>(got));
  }
  const hakobune::bench::Clock::time_point painted = hakobune::bench::Clock::now();
  close(pipe_ends[0]);

  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Fail(std::strerror(errno));
  if (said != "painted\n" || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(arguments[0] + " ended without painting its window; run it by hand with " +
         hakobune::kExitAfterFirstPaintVariable + "=1 to see why");
  return {std::chrono::duration<double, std::milli>(painted - start).count(),
          Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024};
}

Start StartProgram() {
  char folder[] = "/tmp/hakobune-start-XXXXXX";
  if (!mkdtemp(folder)) Fail(std::strerror(errno));
  const Start start = Measure({HAKOBUNE_PROGRAM, "--settings-dir", folder});
  fs::remove_all(folder);
  return start;
}

Start StartBareWindow() { return Measure({HAKOBUNE_BARE_WINDOW}); }

Start StartWindowAlone() { return Measure({HAKOBUNE_WINDOW_ALONE}); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Contender {
  const char* name;
  Start (*start)();
  std::vector<Start> starts{};
};

void Report(const char* what, const Contender& ours, const Contender& theirs, double Start::*figure, const char* unit) {
  std::vector<double> mine, yardstick, ratios;
  for (std::size_t i = 0; i < ours.starts.size(); ++i) {
    mine.push_back(ours.starts[i].*figure);
    yardstick.push_back(theirs.starts[i].*figure);
    ratios.push_back(ours.starts[i].*figure / theirs.starts[i].*figure);
  }
  std::printf("  %-15s %-13s %7.1f %s   %-13s %7.1f %s   ratio of the rounds %.2f\n", what, ours.name, Median(mine),
              unit, theirs.name, Median(yardstick), unit, Median(ratios));
}

void Compare(const Contender& ours, const Contender& theirs) {
  std::printf("%s against %s\n", ours.name, theirs.name);
  Report("wall clock", ours, theirs, &Start::wall_ms, "ms");
  Report("processor time", ours, theirs, &Start::processor_ms, "ms");
  Report("peak memory", ours, theirs, &Start::peak_mb, "MB");
}

}  // namespace

int main(int argc, char** argv) {
  if (setenv(hakobune::kExitAfterFirstPaintVariable, "1", 1) != 0) Fail(std::strerror(errno));
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  std::array<Contender, 3> contenders{Contender{"program", StartProgram}, Contender{"window alone", StartWindowAlone},
                                      Contender{"bare window", StartBareWindow}};
  // One start of each first, not counted, so that all find their libraries and fonts read.
  for (Contender& contender : contenders) contender.start();
  for (int round = 0; round < rounds; ++round) {
    // Each goes first in turn: a start right after another finds more of the shared
    // libraries at hand.
    for (std::size_t k = 0; k < contenders.size(); ++k) {
      Contender& contender = contenders[(static_cast<std::size_t>(round) + k) % contenders.size()];
      contender.starts.push_back(contender.start());
    }
  }
  double load[3] = {};
  getloadavg(load, 3);
  std::printf("start to first paint, medians of %d rounds (load average %.2f %.2f %.2f)\n", rounds, load[0], load[1],
              load[2]);
  Compare(contenders[0], contenders[2]);
  Compare(contenders[1], contenders[2]);
  Compare(contenders[0], contenders[1]);
  return 0;
}
