// Temporary files that a write killed between creating its new file and the rename left
// beside kankyo.txt. Only what such a write leaves is removed: a regular file of exactly
// the temporary name, owned by this user, untouched for a minute, while a write takes
// milliseconds; another desk's file, or one being written now, stays.
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <system_error>

#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace hakobune {

namespace {

constexpr std::time_t kOldEnoughSeconds = 60;

}  // namespace

void RemoveStrayTempFiles(const std::filesystem::path& file) noexcept {
  try {
    const std::filesystem::path written = settings_location::WrittenFile(file);
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(settings_location::FolderOf(written), error)) {
      if (!settings_location::IsTempFileName(entry.path().filename().string(), written)) continue;
      struct stat status {};
      if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
      if (status.st_uid != ::geteuid() || now - status.st_mtime <= kOldEnoughSeconds) continue;
      ::unlink(entry.path().c_str());
    }
  } catch (...) {  // a link to nowhere, a folder that cannot be read: nothing to tidy
  }
}

}  // namespace hakobune
