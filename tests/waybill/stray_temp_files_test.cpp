// Start-up removes the temporary files that a write killed before its rename left beside
// kankyo.txt, and nothing else: only files of exactly that name, this user's, older than
// a minute.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Sets the modification time of `path` itself (not of what a link points to) `seconds` back.
void Age(const std::filesystem::path& path, int seconds) {
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

void PlaceTempFile(const std::filesystem::path& path, int age_seconds) {
  WriteBytes(path, "\"half a write");
  Age(path, age_seconds);
}

class StrayTempFilesTest : public FormTest {};

TEST_F(StrayTempFilesTest, StartUpRemovesOnlyOldTemporaryFilesOfTheSettingsFile) {
  PlaceFile(settings(), FirstRunBytes());
  const std::filesystem::path& here = folder.path();
  PlaceTempFile(here / "kankyo.txt.tmp-Ab3dE9", 120);  // killed two minutes ago: removed
  PlaceTempFile(here / "kankyo.txt.tmp-zzzzzz", 61);   // removed
  PlaceTempFile(here / "kankyo.txt.tmp-Fresh1", 0);    // a write in progress on another desk
  PlaceTempFile(here / "kankyo.txt.tmp-Ab3dE", 120);   // not the pattern: five letters
  PlaceTempFile(here / "kankyo.txt.tmp-Ab3dE9x", 120);
  PlaceTempFile(here / "kankyo.txt.tmp-Ab3d.9", 120);
  PlaceTempFile(here / "Kankyo.txt.tmp-Ab3dE9", 120);
  PlaceTempFile(here / "other.txt.tmp-Ab3dE9", 120);
  std::filesystem::create_directory(here / "kankyo.txt.tmp-Dir123");
  Age(here / "kankyo.txt.tmp-Dir123", 120);
  std::filesystem::create_symlink(here / "other.txt.tmp-Ab3dE9", here / "kankyo.txt.tmp-Lnk123");
  Age(here / "kankyo.txt.tmp-Lnk123", 120);

  form.Load();

  EXPECT_EQ(NamesIn(here),
            (std::set<std::string>{"kankyo.txt", "kankyo.txt.tmp-Fresh1", "kankyo.txt.tmp-Ab3dE",
                                   "kankyo.txt.tmp-Ab3dE9x", "kankyo.txt.tmp-Ab3d.9", "Kankyo.txt.tmp-Ab3dE9",
                                   "other.txt.tmp-Ab3dE9", "kankyo.txt.tmp-Dir123", "kankyo.txt.tmp-Lnk123"}));
  EXPECT_EQ(ReadBytes(settings()), FirstRunBytes());
}

// Writes through a link land beside the file it points to, and so do their leftovers.
TEST_F(StrayTempFilesTest, BesideTheFileALinkPointsTo) {
  const std::filesystem::path share = folder.path() / "share";
  std::filesystem::create_directory(share);
  PlaceFile(share / "desk.txt", FirstRunBytes());
  std::filesystem::create_symlink(share / "desk.txt", settings());
  PlaceTempFile(share / "desk.txt.tmp-Ab3dE9", 120);

  form.Load();

  EXPECT_EQ(NamesIn(share), std::set<std::string>{"desk.txt"});
}

// Another user's leftover in a shared folder is theirs to tidy. Handing a file to another
// user needs root.
TEST_F(StrayTempFilesTest, AnotherUsersTemporaryFileStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user (nobody) needs root";
  PlaceFile(settings(), FirstRunBytes());
  const std::filesystem::path theirs = folder.path() / "kankyo.txt.tmp-Ab3dE9";
  PlaceTempFile(theirs, 120);
  ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);

  form.Load();

  EXPECT_TRUE(std::filesystem::exists(theirs));
}

}  // namespace
}  // namespace hakobune::testing
