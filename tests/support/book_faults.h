#pragma once
// A fault of the book's file that only another process can cause: a second program
// holding the book's write lock. (A folder read-only even for root: support/as_nobody.h.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/as_nobody.h"

namespace hakobune::testing {

// Another process holding the book's write lock until it is stopped. Its whole line is
// read before the pipe is closed: with PYTHONUNBUFFERED the child writes "locked" and the
// line break separately, and a pipe closed between the two kills it with a broken pipe,
// taking its lock along.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& file) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], STDOUT_FILENO);
      close(ends[0]);
      execl("/usr/bin/python3", "python3", "-c",
            "import sqlite3, sys, time\n"
            "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
            "c.execute('BEGIN EXCLUSIVE')\n"
            "print('locked', flush=True)\n"
            "time.sleep(60)\n",
            file.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    std::string line;
    char c = 0;
    while (line.size() < 16) {
      const ssize_t got = read(ends[0], &c, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got != 1 || c == '\n') break;
      line += c;
    }
    EXPECT_EQ(line, "locked");
    close(ends[0]);
  }
  ~LockHolder() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace hakobune::testing
