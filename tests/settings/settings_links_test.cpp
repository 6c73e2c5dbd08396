// kankyo.txt where it is not a plain file alone in a folder of one's own: a hard link, a
// symbolic link to a shared file (live, or not mounted yet), a writable file in a folder
// the user cannot write, a disk that fills during a rewrite in place; and the mode a new
// file gets under the umask.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "settings/settings_file.h"
#include "settings_test_support.h"

namespace hakobune::testing {
namespace {

using std::filesystem::perms;

class SettingsLinksTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder.path() / "kankyo.txt";
};

// A file much longer than the first-run file, so a rewrite with the first-run items must
// also shorten it.
SettingsItems LongItems() {
  SettingsItems items = FirstRunItems();
  items[0] = u"office";
  items[7] = std::u16string(3000, u'住');  // two pages of 4 kB
  return items;
}

std::string BytesOf(const SettingsItems& items) {
  TempFolder scratch;
  WriteSettingsFile(scratch.path() / "kankyo.txt", items);
  return ReadBytes(scratch.path() / "kankyo.txt");
}

ino_t InodeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return status.st_ino;
}

TEST_F(SettingsLinksTest, AHardLinkedFileIsRewrittenInPlaceForEveryName) {
  const std::filesystem::path other = folder.path() / "desk2-kankyo.txt";
  WriteSettingsFile(file, LongItems());
  std::filesystem::create_hard_link(file, other);
  const ino_t inode = InodeOf(file);

  WriteSettingsFile(file, FirstRunItems());  // shorter: the rest is cut off
  EXPECT_EQ(ReadBytes(file), FirstRunBytes());
  EXPECT_EQ(ReadBytes(other), FirstRunBytes());
  WriteSettingsFile(other, LongItems());  // longer, through the other name
  EXPECT_EQ(ReadBytes(file), BytesOf(LongItems()));

  EXPECT_EQ(InodeOf(file), inode);
  EXPECT_EQ(std::filesystem::hard_link_count(file), 2u);
  EXPECT_EQ(FilesIn(folder.path()), 2);  // no temporary file left behind
}

// An office links kankyo.txt to a shared folder that is not mounted yet: the link stays,
// nothing is written, and the message names where the link points.
TEST_F(SettingsLinksTest, ADanglingLinkIsRefusedAndNamedNotReplaced) {
  const std::filesystem::path share = folder.path() / "share" / "kankyo.txt";
  for (const std::filesystem::path& written_target : {share, std::filesystem::path("share/kankyo.txt")}) {
    SCOPED_TRACE(written_target);
    std::filesystem::create_symlink(written_target, file);
    try {
      WriteSettingsFile(file, FirstRunItems());
      ADD_FAILURE() << "wrote through a link to nowhere";
    } catch (const DanglingLink& failure) {
      EXPECT_EQ(failure.code(), FailureCode::FileNotFound);
      EXPECT_EQ(failure.target(), share);
      const std::u16string message = SettingsFailureMessage(failure, file);
      EXPECT_NE(message.find(u"リンク先「" + share.u16string() + u"」がありません"), std::u16string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::read_symlink(file), written_target);
    EXPECT_EQ(FilesIn(folder.path()), 1);
    std::filesystem::remove(file);
  }

  // Once the share is there, the same link is written through.
  std::filesystem::create_directory(share.parent_path());
  PlaceFile(share, BytesOf(LongItems()));
  std::filesystem::create_symlink(share, file);
  WriteSettingsFile(file, FirstRunItems());
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(ReadBytes(share), FirstRunBytes());
}

TEST_F(SettingsLinksTest, ALiveLinkKeepsPointingAtTheFileItNames) {
  const std::filesystem::path share = folder.path() / "share";
  std::filesystem::create_directory(share);
  WriteSettingsFile(share / "desk.txt", FirstRunItems());
  std::filesystem::create_symlink(share / "desk.txt", file);

  WriteSettingsFile(file, LongItems());
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(std::filesystem::read_symlink(file), share / "desk.txt");
  EXPECT_EQ(ReadBytes(share / "desk.txt"), BytesOf(LongItems()));
  EXPECT_EQ(FilesIn(share), 1);
}

// A shared folder that takes no new files but holds a kankyo.txt its users may write. A
// root test run tries it as nobody, for whom the permissions hold.
TEST_F(SettingsLinksTest, AWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
  WriteSettingsFile(file, LongItems());
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  }
  std::filesystem::permissions(folder.path(), perms(0555));
  const int status = ExitStatusOfChild(
      [&] {
        WriteSettingsFile(file, FirstRunItems());
        return 0;
      },
      /*unprivileged=*/true);
  std::filesystem::permissions(folder.path(), perms(0755));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(file), FirstRunBytes());
  EXPECT_EQ(std::filesystem::status(file).permissions(), perms(0644));
  EXPECT_EQ(FilesIn(folder.path()), 1);
}

// Room for the new text is taken before the first byte is written over the old, so a full
// disk leaves the file as it was. Mounting a tiny disk needs root.
TEST_F(SettingsLinksTest, AFullDiskLeavesAFileRewrittenInPlaceWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tiny tmpfs needs root";
  const std::filesystem::path disk = folder.path() / "disk";
  std::filesystem::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
    GTEST_SKIP() << "this machine allows no tmpfs mount here";
  const std::filesystem::path on_disk = disk / "kankyo.txt";
  WriteSettingsFile(on_disk, FirstRunItems());
  std::filesystem::create_hard_link(on_disk, disk / "other.txt");
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  const FileState before = StateOf(on_disk);

  FailureCode code = FailureCode::InvalidArgument;
  try {
    WriteSettingsFile(on_disk, LongItems());
  } catch (const Failure& failure) {
    code = failure.code();
  }
  const FileState after = StateOf(on_disk);
  ::umount2(disk.c_str(), MNT_DETACH);
  EXPECT_EQ(code, FailureCode::NoAccess);
  EXPECT_EQ(after, before);
}

// Sets the umask while it lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

// The file holds the sender's name, address and telephone: a new one is as private as
// the user's umask asks, and an existing one keeps the mode it was given.
TEST_F(SettingsLinksTest, ANewFileTakesTheUmaskAnExistingOneKeepsItsMode) {
  struct Case {
    mode_t umask;
    perms mode;
  };
  for (const Case& c : {Case{077, perms(0600)}, Case{022, perms(0644)}}) {
    SCOPED_TRACE(c.umask);
    std::filesystem::remove(file);
    Umask umask(c.umask);
    WriteSettingsFile(file, FirstRunItems());
    EXPECT_EQ(std::filesystem::status(file).permissions(), c.mode);
  }
  std::filesystem::permissions(file, perms(0640));
  Umask umask(077);
  WriteSettingsFile(file, LongItems());
  EXPECT_EQ(std::filesystem::status(file).permissions(), perms(0640));
}

}  // namespace
}  // namespace hakobune::testing
