#pragma once
// A file's name for a message to the operator.
#include <filesystem>
#include <string>

namespace hakobune {

// The last part of `file`; `unshowable` when the name is not UTF-8 and cannot be shown.
std::u16string FileNameText(const std::filesystem::path& file, const std::u16string& unshowable);

}  // namespace hakobune
