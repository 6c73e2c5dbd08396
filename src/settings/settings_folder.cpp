#include "settings/settings_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hakobune {

std::optional<std::filesystem::path> UserSettingsFolder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute())
    return std::filesystem::path(xdg_data_home) / kUserFolderName;
  if (home != nullptr && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share" / kUserFolderName;
  return std::nullopt;
}

FolderProblem CheckSettingsFolder(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (!std::filesystem::exists(status)) return FolderProblem::kMissing;
  if (!std::filesystem::is_directory(status)) return FolderProblem::kNotAFolder;
  // Creating a file needs write and search permission on the folder.
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return FolderProblem::kNotWritable;
  return FolderProblem::kNone;
}

void CreateUserSettingsFolder(const std::filesystem::path& folder, std::error_code& error) {
  error.clear();
  std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return;
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) error.assign(errno, std::generic_category());
}

}  // namespace hakobune
