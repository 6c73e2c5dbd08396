// Which folder holds kankyo.txt when the program is told to use the per-user folder or a
// named one, and when such a folder cannot be used.
#include "settings/settings_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "settings/settings_test_support.h"
#include "support/form_fixture.h"

namespace hakobune {
namespace {

namespace fs = std::filesystem;

TEST(UserSettingsFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
  const struct {
    const char* xdg_data_home;
    const char* home;
    std::optional<fs::path> folder;
  } cases[] = {
      {"/data/op", "/home/op", fs::path("/data/op/hakobune-okurijo")},
      {nullptr, "/home/op", fs::path("/home/op/.local/share/hakobune-okurijo")},
      {"", "/home/op", fs::path("/home/op/.local/share/hakobune-okurijo")},
      // A relative XDG_DATA_HOME is to be ignored: it would depend on the working folder.
      {"data", "/home/op", fs::path("/home/op/.local/share/hakobune-okurijo")},
      {"/data/op", nullptr, fs::path("/data/op/hakobune-okurijo")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
      {"data", "home", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserSettingsFolder(c.xdg_data_home, c.home), c.folder)
        << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

TEST(CheckSettingsFolder, NamesWhyAFolderCannotHoldTheSettings) {
  testing::TempFolder temp;
  fs::create_directory(temp.path() / "usable");
  testing::WriteBytes(temp.path() / "a-file", "x");
  fs::create_directory(temp.path() / "read-only");
  fs::permissions(temp.path() / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(temp.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);

  EXPECT_EQ(CheckSettingsFolder(temp.path() / "usable"), FolderProblem::kNone);
  EXPECT_EQ(CheckSettingsFolder(temp.path() / "missing"), FolderProblem::kMissing);
  EXPECT_EQ(CheckSettingsFolder(""), FolderProblem::kMissing);
  EXPECT_EQ(CheckSettingsFolder(temp.path() / "a-file"), FolderProblem::kNotAFolder);
  // As an operator, for whom permissions hold (root, too, is made nobody for this).
  const fs::path read_only = temp.path() / "read-only";
  EXPECT_EQ(testing::ExitStatusOfChild([&] { return static_cast<int>(CheckSettingsFolder(read_only)); },
                                       /*unprivileged=*/true),
            static_cast<int>(FolderProblem::kNotWritable));
}

TEST(CreateUserSettingsFolder, MakesTheMissingFoldersAndOnlyTheOwnerMayEnterTheLast) {
  testing::TempFolder temp;
  const fs::path folder = temp.path() / "home" / ".local" / "share" / kUserFolderName;
  std::error_code error;
  CreateUserSettingsFolder(folder, error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(CheckSettingsFolder(folder), FolderProblem::kNone);
  struct stat status {};
  ASSERT_EQ(stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  // A second start finds it and changes nothing.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  CreateUserSettingsFolder(folder, error);
  EXPECT_FALSE(error) << error.message();
  ASSERT_EQ(stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0750u);

  // A file where a folder above it should be.
  testing::WriteBytes(temp.path() / "blocked", "x");
  CreateUserSettingsFolder(temp.path() / "blocked" / kUserFolderName, error);
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace hakobune
