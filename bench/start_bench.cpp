// Measures the program's start as the operator meets it, against a bare Qt window: each is
// started as a process, in turn, from the command to the first paint of its window (the
// wall-clock time), with the processor time and the peak memory the process used until
// then. Both end right after that paint (shell/first_paint_exit.h), so tidying up is not
// counted. The program starts on a new, empty settings folder each time.
//   build/start_bench [pairs]
// Runs on the display Qt finds: QT_QPA_PLATFORM=offscreen, or under xvfb-run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Report(const char* what, const std::vector<Start>& program, const std::vector<Start>& bare, double Start::*figure,
            const char* unit) {
  std::vector<double> ours, theirs, ratios;
  for (std::size_t i = 0; i < program.size(); ++i) {
    ours.push_back(program[i].*figure);
    theirs.push_back(bare[i].*figure);
    ratios.push_back(program[i].*figure / bare[i].*figure);
  }
  std::printf("%-15s program %7.1f %s   bare window %7.1f %s   ratio of the pairs %.2f\n", what, Median(ours), unit,
              Median(theirs), unit, Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  if (setenv(hakobune::kExitAfterFirstPaintVariable, "1", 1) != 0) Fail(std::strerror(errno));
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  // One start of each first, not counted, so that both find their libraries and fonts read.
  StartProgram();
  StartBareWindow();
  std::vector<Start> program, bare;
  for (int pair = 0; pair < pairs; ++pair) {
    // Each goes first in every other pair: a start right after another finds more of the
    // shared libraries at hand.
    if (pair % 2 == 0) {
      program.push_back(StartProgram());
      bare.push_back(StartBareWindow());
    } else {
      bare.push_back(StartBareWindow());
      program.push_back(StartProgram());
    }
  }
  double load[3] = {};
  getloadavg(load, 3);
  std::printf("start to first paint, medians of %d pairs (load average %.2f %.2f %.2f)\n", pairs, load[0], load[1],
              load[2]);
  Report("wall clock", program, bare, &Start::wall_ms, "ms");
  Report("processor time", program, bare, &Start::processor_ms, "ms");
  Report("peak memory", program, bare, &Start::peak_mb, "MB");
  return 0;
}
