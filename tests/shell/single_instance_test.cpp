// One window per settings folder, with the built program started more than once: a second
// start on the same folder raises the running window and ends, a start on another folder
// opens its own window, and the lock of a run that was killed is taken over.
#include "shell/single_instance.h"

#include <gtest/gtest.h>
#include <QWidget>
#include <QtTest/QTest>

#include <filesystem>

#include "support/form_fixture.h"
#include "support/private_cupsd.h"
#include "support/program_process.h"

namespace hakobune {
namespace {

namespace fs = std::filesystem;
using testing::ProgramProcess;

QString Shown(const fs::path& folder) { return QString::fromStdString(folder.string()); }

bool WaitForFile(const fs::path& file) {
  return QTest::qWaitFor([&] { return fs::exists(file); }, 20000);
}

TEST(SingleInstance, ASecondStartOnTheSameFolderEndsAndAnotherFolderOpensItsOwnWindow) {
  testing::PrivateCupsd::Get();
  testing::TempFolder temp;
  const fs::path office = temp.path() / "office";
  const fs::path branch = temp.path() / "branch";
  fs::create_directory(office);
  fs::create_directory(branch);

  ProgramProcess first({"--settings-dir", Shown(office)});
  first.Start();
  ASSERT_TRUE(WaitForFile(office / "kankyo.txt.lock")) << first.Errors().toStdString();

  // The same folder, named another way: through a link and relative to the working folder.
  fs::create_directory_symlink(office, temp.path() / "link");
  ProgramProcess second({"--settings-dir", "link"}, temp.path());
  EXPECT_EQ(second.Run(), 0) << second.Errors().toStdString();
  EXPECT_TRUE(first.Running());

  ProgramProcess other({"--settings-dir", Shown(branch)});
  other.Start();
  EXPECT_TRUE(WaitForFile(branch / "kankyo.txt.lock")) << other.Errors().toStdString();
  EXPECT_EQ(other.WaitForExit(1000), -1) << "a start on another folder keeps its window";
  EXPECT_TRUE(first.Running());
}

TEST(SingleInstance, TheLockOfAKilledRunIsTakenOver) {
  testing::PrivateCupsd::Get();
  testing::TempFolder temp;
  ProgramProcess crashed({"--settings-dir", Shown(temp.path())});
  crashed.Start();
  ASSERT_TRUE(WaitForFile(temp.path() / "kankyo.txt.lock"));
  crashed.Kill();
  ASSERT_TRUE(fs::exists(temp.path() / "kankyo.txt.lock")) << "a killed run leaves its lock";

  ProgramProcess next({"--settings-dir", Shown(temp.path())});
  next.Start();
  EXPECT_EQ(next.WaitForExit(3000), -1) << next.Errors().toStdString();
  // It owns the folder now: a further start is answered by it.
  ProgramProcess further({"--settings-dir", Shown(temp.path())});
  EXPECT_EQ(further.Run(), 0) << further.Errors().toStdString();
  EXPECT_TRUE(next.Running());
}

// Killed between making its lock file and writing itself into it, a run leaves a lock that
// names nobody; the next start takes it over once nobody has answered.
TEST(SingleInstance, ALockThatNamesNoRunIsTakenOver) {
  testing::PrivateCupsd::Get();
  testing::TempFolder temp;
  testing::WriteBytes(temp.path() / "kankyo.txt.lock", "");
  ProgramProcess next({"--settings-dir", Shown(temp.path())});
  next.Start();
  EXPECT_EQ(next.WaitForExit(8000), -1) << next.Errors().toStdString();
  ProgramProcess further({"--settings-dir", Shown(temp.path())});
  EXPECT_EQ(further.Run(), 0) << further.Errors().toStdString();
  EXPECT_TRUE(next.Running());
}

// The running window here is this test's own, minimised; the built program started on its
// folder brings it back and ends.
TEST(SingleInstance, ASecondStartRaisesTheRunningWindow) {
  testing::PrivateCupsd::Get();
  testing::TempFolder temp;
  SingleInstance owner(Shown(temp.path()));
  ASSERT_EQ(owner.ClaimFolder(), SingleInstance::Claim::kOwner);
  QWidget window;
  int raised = 0;
  owner.OnRaiseRequest([&] {
    ++raised;
    RaiseWindow(window);
  });
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());

  ProgramProcess second({"--settings-dir", Shown(temp.path())});
  EXPECT_EQ(second.Run(), 0) << second.Errors().toStdString();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(fs::exists(temp.path() / "kankyo.txt")) << "the second start wrote nothing";
}

// The same folder spelt differently meets the same owner; another folder does not.
TEST(SingleInstance, TheSocketIsNamedAfterTheCanonicalFolder) {
  testing::TempFolder temp;
  fs::create_directory(temp.path() / "a");
  fs::create_directory(temp.path() / "b");
  const QString a = SingleInstance::ServerName(Shown(temp.path() / "a"));
  EXPECT_EQ(SingleInstance::ServerName(Shown(temp.path() / "b" / ".." / "a")), a);
  EXPECT_NE(SingleInstance::ServerName(Shown(temp.path() / "b")), a);
}

}  // namespace
}  // namespace hakobune
