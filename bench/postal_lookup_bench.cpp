// Measures the postal code lookup as the window meets it: the first lookup, which reads
// the table, the lookups after it, and the resident memory that the table adds.
//   build/postal_lookup_bench [table file]
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "postal/postal_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

// Resident set size in kilobytes, from the kernel's view of this process.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

double Microseconds(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

// The processor time this process has used, in milliseconds: on a machine shared with other
// work the wall-clock time also counts the waits for a processor.
double ProcessorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path table =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(HAKOBUNE_DATA_SOURCE_DIR) / "postal-codes.bin";

  // Codes typed as the operator types them, known and unknown, in both forms.
  std::vector<std::u16string> codes;
  for (int i = 0; i < 1000; ++i) {
    char typed[16];
    const unsigned number = (static_cast<unsigned>(i) * 7919u * 1259u) % 10000000u;
    std::snprintf(typed, sizeof typed, i % 2 ? "%07u" : "%03u-%04u", i % 2 ? number : number / 10000, number % 10000);
    codes.push_back(std::u16string(typed, typed + std::char_traits<char>::length(typed)));
  }

  const long before = ResidentKilobytes();
  hakobune::PostalDirectory directory(table);
  const double processor_start = ProcessorMilliseconds();
  const Clock::time_point start = Clock::now();
  const std::size_t first = directory.Find(u"1000005").size();
  const Clock::duration first_lookup = Clock::now() - start;
  const double first_processor = ProcessorMilliseconds() - processor_start;
  const long after = ResidentKilobytes();
  if (directory.read_failure() || first != 1) {
    std::fprintf(stderr, "cannot read %s: %s\n", table.c_str(),
                 directory.read_failure() ? directory.read_failure()->what() : "1000005 not found");
    return 1;
  }

  constexpr int kRounds = 200;
  std::size_t found = 0;
  const Clock::time_point later_start = Clock::now();
  for (int round = 0; round < kRounds; ++round)
    for (const std::u16string& code : codes) found += directory.Find(code).size();
  const double per_lookup = Microseconds(Clock::now() - later_start) / (kRounds * codes.size());

  std::printf("first lookup, reading the table: %.1f ms (processor time %.1f ms)\n",
              Microseconds(first_lookup) / 1000.0, first_processor);
  std::printf("later lookups: %.2f us each (%zu lookups, %zu places found)\n", per_lookup, kRounds * codes.size(),
              found);
  std::printf("resident memory added: %.1f MB\n", static_cast<double>(after - before) / 1024.0);
  return 0;
}
