/*
 * Converts a file name to UTF-16, answering a thrown conversion with the caller's fallback.
 */
#include "base/file_name_text.h"

#include <exception>

namespace hakobune {

std::u16string FileNameText(const std::filesystem::path& file, const std::u16string& unshowable) {
  try {
    // Empty, not `unshowable`, for a path ending in a slash.
    return file.filename().u16string();
  } catch (const std::exception&) {
    return unshowable;
  }
}

}  // namespace hakobune
