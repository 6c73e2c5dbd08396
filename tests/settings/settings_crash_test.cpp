// The old file survives a write that never finishes: a process killed mid-write, and a
// write that runs out of room.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "settings/settings_file.h"
#include "settings_test_support.h"

namespace hakobune::testing {
namespace {

SettingsItems ItemsWithBigAddress() {
  SettingsItems items = FirstRunItems();
  items[7] = std::u16string(256 * 1024, u'住');  // 512 kB in code page 932
  return items;
}

bool IsTempFile(const std::filesystem::path& entry) { return entry.filename().string().starts_with("kankyo.txt.tmp-"); }

// Waits until the writer has created its new file, that is, until it is about to write.
bool WaitForTempFile(const std::filesystem::path& folder, pid_t writer) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (IsTempFile(entry.path())) return true;
    if (::waitpid(writer, nullptr, WNOHANG) != 0) return false;
  }
  return false;
}

// The child writes a large file again and again; it is killed at once or a little after
// its new file appears, mostly before the rename, sometimes after.
TEST(SettingsCrashTest, KillMidWriteLeavesAWholeFile) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "kankyo.txt";
  WriteSettingsFile(file, FirstRunItems());
  const std::string old_bytes = ReadBytes(file);
  const SettingsItems big = ItemsWithBigAddress();

  std::random_device seed_source;
  const unsigned seed = seed_source();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 5000);
  int killed_before_rename = 0;
  for (int round = 0; round < 6; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) WriteSettingsFile(file, big);
    }
    const bool writing = WaitForTempFile(folder.path(), child);
    if (round > 0) std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(writing);
    ASSERT_TRUE(WIFSIGNALED(status));

    const SettingsItems items = ReadSettingsItems(file, kSettingsItemCount);
    if (items == FirstRunItems()) {
      EXPECT_EQ(ReadBytes(file), old_bytes);
    } else {
      EXPECT_EQ(items, big);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (!IsTempFile(entry.path())) continue;
      ++killed_before_rename;
      std::filesystem::remove(entry.path());
    }
  }
  EXPECT_GT(killed_before_rename, 0) << "no kill landed between the start of a write and its rename";
  RecordProperty("killed_before_rename", killed_before_rename);
  std::printf("killed before rename in %d of 6 rounds\n", killed_before_rename);
}

// The file size limit stops the write halfway through, as a full disk would.
TEST(SettingsCrashTest, AWriteThatRunsOutOfRoomFailsAndLeavesTheOldFile) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "kankyo.txt";
  const FileState before = PlaceFile(file, FirstRunBytes());
  const SettingsItems big = ItemsWithBigAddress();
  const int status = ExitStatusOfChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    try {
      WriteSettingsFile(file, big);
    } catch (const Failure& failure) {
      return failure.code() == FailureCode::NoAccess ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(StateOf(file), before);
  EXPECT_EQ(FilesIn(folder.path()), 1);  // the partial new file is removed
}

}  // namespace
}  // namespace hakobune::testing
