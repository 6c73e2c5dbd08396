#pragma once
// The clocks the benchmarks read: wall time and processor time of a piece of work. On a
// machine shared with other work the wall-clock time also counts the waits for a processor,
// so both are given.
#include <chrono>
#include <ctime>
#include <functional>

namespace hakobune::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(const timespec& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

// The processor time this process has used, in milliseconds.
inline double ProcessorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return Milliseconds(now);
}

// The same for the calling thread alone.
inline double ThreadProcessorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return Milliseconds(now);
}

struct Time {
  double wall = 0, processor = 0;
};

inline Time Measure(const std::function<void()>& work) {
  const double processor = ProcessorMilliseconds();
  const Clock::time_point start = Clock::now();
  work();
  return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), ProcessorMilliseconds() - processor};
}

}  // namespace hakobune::bench
