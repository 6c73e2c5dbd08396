#pragma once
// Which folder holds kankyo.txt. A start from a terminal keeps it in the working folder; a
// start from the application menu has the home folder as its working folder, so the menu
// entry names the per-user data folder instead.
#include <filesystem>
#include <optional>
#include <string_view>

namespace hakobune {

// The folder's name under the per-user data folder.
inline constexpr char kUserFolderName[] = "hakobune-okurijo";

// The per-user folder: $XDG_DATA_HOME/hakobune-okurijo, or ~/.local/share/hakobune-okurijo
// when XDG_DATA_HOME is unset, empty or relative (relative values are to be ignored).
// Empty when neither gives an absolute folder. Pass the two variables' values, or
// nullptr when one is unset.
std::optional<std::filesystem::path> UserSettingsFolder(const char* xdg_data_home, const char* home);

enum class FolderProblem { kNone, kMissing, kNotAFolder, kNotWritable };

// Whether `folder` can hold kankyo.txt: it exists, is a folder, and this user may create
// and replace files in it (the settings are written as a new file put in place).
FolderProblem CheckSettingsFolder(const std::filesystem::path& folder);

// Creates the per-user folder, and the folders above it, when missing. Only its owner may
// enter it: it holds the sender's name, address and telephone number.
void CreateUserSettingsFolder(const std::filesystem::path& folder, std::error_code& error);

}  // namespace hakobune
