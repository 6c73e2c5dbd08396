#pragma once
// Shared pieces of the settings tests: the first-run items and their exact bytes, a
// file's bytes with its modification time, and running code in a child process.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/settings_file.h"
#include "support/as_nobody.h"
#include "support/form_fixture.h"

namespace hakobune::testing {

inline SettingsItems FirstRunItems() {
  return {u"",   u"",  u"ＭＳ ゴシック", u"", u"15", u"", u"15", u"", u"15", u"", u"15", u"30", u"15", u"15", u"15",
          u"20", u"20"};
}

// "ＭＳ ゴシック" and "ＭＳ 明朝" in code page 932.
inline const std::string kGothicBytes = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
inline const std::string kMinchoBytes = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";

inline std::string FirstRunBytes(const std::string& font_bytes = kGothicBytes) {
  return "\"\"\r\n"
         "\"\"\r\n"
         "\"" +
         font_bytes +
         "\"\r\n"
         "\"\",\"15\",\"\",\"15\",\"\",\"15\",\"\",\"15\"\r\n"
         "\"30\",\"15\",\"15\",\"15\",\"20\",\"20\"\r\n";
}

// The first-run file without its last item.
inline std::string ShortFileBytes() {
  std::string bytes = FirstRunBytes();
  return bytes.substr(0, bytes.size() - std::string(",\"20\"\r\n").size()) + "\r\n";
}

// What a rewrite would change: the bytes, and the modification time, set an hour back so
// that even a rewrite of the same bytes within the clock's resolution shows.
struct FileState {
  std::string bytes;
  std::filesystem::file_time_type modified;
  friend bool operator==(const FileState&, const FileState&) = default;
};

inline FileState StateOf(const std::filesystem::path& file) {
  return {ReadBytes(file), std::filesystem::last_write_time(file)};
}

inline FileState PlaceFile(const std::filesystem::path& file, const std::string& bytes) {
  WriteBytes(file, bytes);
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  return StateOf(file);
}

inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

inline int FilesIn(const std::filesystem::path& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
// With `unprivileged`, a root child first becomes nobody, so that file permissions hold
// for it as they do for an operator.
inline int ExitStatusOfChild(const std::function<int()>& body, bool unprivileged = false) {
  pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(120);
    int status = 121;
    try {
      status = body();
    } catch (...) {
    }
    ::_exit(status);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace hakobune::testing
