#pragma once
// Where a write of kankyo.txt lands, and the names of the temporary files it makes there.
// The writer and the start-up clean-up of stray temporary files share these, so that the
// clean-up looks exactly where, and for exactly the names, that a write leaves behind.
#include <filesystem>
#include <string>

namespace hakobune::settings_location {

// The file that a write replaces: `file` itself, or the file that a symbolic link named
// `file` points to. A link whose target does not exist fails with DanglingLink, a link that
// cannot be followed with NoAccess: replacing the link by a plain file would silently part
// this desk from the file it shares.
std::filesystem::path WrittenFile(const std::filesystem::path& file);

// The folder that holds `file`; "." for a bare file name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// "<name of file>.tmp-" and six letters or digits, as mkstemp makes them.
std::string NewTempFileName(const std::filesystem::path& beside);
bool IsTempFileName(const std::string& name, const std::filesystem::path& beside);

}  // namespace hakobune::settings_location
