// The tests' CUPS daemon runs as root in CI and has a file device. Another local user must
// not be able to use it to write a file anywhere: neither add a queue pointing at a file
// nor submit a job to an existing queue.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/private_cupsd.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;

constexpr uid_t kNobody = 65534;

// Runs a program as nobody with the process's environment (CUPS_SERVER among it) and
// returns its exit code.
int RunAsNobody(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectRefusedEvenThroughAnOpenFolder();

TEST(TestDaemonAccess, AnotherUserCanNeitherAddAFileQueueNorPrint) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user (nobody)";
  PrivateCupsd& cupsd = PrivateCupsd::Get();
  cupsd.AddCaptureQueue("guarded");

  const std::filesystem::path target = cupsd.Folder() / "written-by-nobody";
  const std::filesystem::path document = cupsd.Folder() / "home-document.txt";
  {
    std::ofstream(document) << "not for nobody\n";
    std::filesystem::permissions(document, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
  }
  const std::string queue = cupsd.QueueName("nobodys");

  EXPECT_NE(RunAsNobody({"/usr/sbin/lpadmin", "-p", queue, "-E", "-v", "file://" + target.string(), "-m", "raw"}), 0);
  EXPECT_NE(RunAsNobody({"/usr/bin/lp", "-d", cupsd.QueueName("guarded"), document.string()}), 0);
  EXPECT_NE(RunAsNobody({"/usr/bin/lpstat", "-v"}), 0) << "the socket should be out of nobody's reach";

  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(cupsd.WaitForCapture("guarded", std::chrono::milliseconds(500)))
      << "a job from nobody reached the queue";
  std::filesystem::remove(document);
  // Run here, after the closed-folder checks, not as a test of its own: a test beside this one
  // would find the shared daemon's folder open for a moment.
  ExpectRefusedEvenThroughAnOpenFolder();
}

// Should the socket's folder ever be opened up, the daemon itself still refuses another
// user's administration and jobs.
void ExpectRefusedEvenThroughAnOpenFolder() {
  PrivateCupsd& cupsd = PrivateCupsd::Get();
  cupsd.AddCaptureQueue("guarded2");
  const std::filesystem::path socket_folder = cupsd.Folder() / "socket";
  const std::filesystem::path target = cupsd.Folder() / "written-by-nobody-2";
  const std::filesystem::path document = cupsd.Folder() / "home-document-2.txt";
  std::ofstream(document) << "not for nobody\n";
  std::filesystem::permissions(document, std::filesystem::perms::others_read, std::filesystem::perm_options::add);

  std::filesystem::permissions(socket_folder, std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  const int add_queue = RunAsNobody(
      {"/usr/sbin/lpadmin", "-p", cupsd.QueueName("nobodys2"), "-E", "-v", "file://" + target.string(), "-m", "raw"});
  const int submit = RunAsNobody({"/usr/bin/lp", "-d", cupsd.QueueName("guarded2"), document.string()});
  const int list = RunAsNobody({"/usr/bin/lpstat", "-v"});
  std::filesystem::permissions(socket_folder, std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::remove);

  EXPECT_EQ(list, 0) << "through the open folder nobody should reach the daemon, or this test proves nothing";
  EXPECT_NE(add_queue, 0);
  EXPECT_NE(submit, 0);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_FALSE(cupsd.WaitForCapture("guarded2", std::chrono::milliseconds(500)));
  std::filesystem::remove(document);
}

}  // namespace
}  // namespace hakobune
