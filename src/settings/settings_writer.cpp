// Writing kankyo.txt: the five lines are built in memory, written to a new file beside the
// old one and renamed over it only when complete and on disk. A crash, a full disk or a
// killed process mid-write therefore leaves the old file whole; at worst a stray
// kankyo.txt.tmp-XXXXXX stays behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "settings/item_quoting.h"
#include "settings/settings_file.h"
#include "text/cp932.h"

namespace hakobune {

namespace {

using namespace settings_format;

// Printer, offset, font, the sender record and the destination sizes.
constexpr std::array<int, 5> kItemsPerLine = {1, 1, 1, 8, 6};
constexpr mode_t kNewFileMode = 0644;

[[noreturn]] void ThrowNoAccess(const char* what) { throw Failure(FailureCode::NoAccess, what); }

// Every item is encoded before anything touches the disk, so an item that code page 932
// cannot hold stops the write with the file untouched.
std::string FileContent(const SettingsItems& items) {
  std::vector<std::string> encoded;
  encoded.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    Cp932Encoding encoding = EncodeCp932(items[i]);
    if (!encoding.ok()) throw UnencodableItem(static_cast<int>(i), *encoding.bad);
    encoded.push_back(QuoteItem(encoding.bytes));
  }
  std::string content;
  std::size_t next = 0;
  for (int count : kItemsPerLine) {
    for (int i = 0; i < count; ++i, ++next) {
      if (i > 0) content += kComma;
      content += encoded[next];
    }
    content += kCr;
    content += kLf;
  }
  return content;
}

// A link named kankyo.txt keeps pointing where it did: the file it points to is replaced.
std::filesystem::path ReplacedFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(file, error)) return file;
  std::filesystem::path target = std::filesystem::canonical(file, error);
  return error ? file : target;
}

// The new file beside the old one; removed again unless it was renamed into place.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& beside) {
    std::filesystem::path folder = beside.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / (beside.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowNoAccess("cannot create a file beside the settings file");
    path_ = name.data();
  }
  ~TempFile() {
    CloseQuietly();
    if (!renamed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void WriteAll(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      ssize_t written = ::write(fd_, data, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) ThrowNoAccess("cannot write the settings file");
      data += written;
      left -= static_cast<std::size_t>(written);
    }
  }

  // The old file's mode and owner carry over; a new file gets rw-r--r-- rather than the
  // private mode of a temporary file.
  void TakeModeOf(const std::filesystem::path& old_file) {
    struct stat status {};
    if (::stat(old_file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      if (::fchmod(fd_, status.st_mode & 07777) != 0) ThrowNoAccess("cannot set the settings file's mode");
      [[maybe_unused]] int ignored = ::fchown(fd_, status.st_uid, status.st_gid);
    } else if (::fchmod(fd_, kNewFileMode) != 0) {
      ThrowNoAccess("cannot set the settings file's mode");
    }
  }

  void SyncAndClose() {
    if (::fsync(fd_) != 0) ThrowNoAccess("cannot write the settings file");
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowNoAccess("cannot write the settings file");
  }

  void RenameTo(const std::filesystem::path& file) {
    if (::rename(path_.c_str(), file.c_str()) != 0) ThrowNoAccess("cannot replace the settings file");
    renamed_ = true;
  }

 private:
  void CloseQuietly() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  std::string path_;
  bool renamed_ = false;
};

// The rename is durable only once the folder itself is on disk; a failure here cannot
// undo the rename, and the new file is complete either way.
void SyncFolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteSettingsFile(const std::filesystem::path& file, const SettingsItems& items) {
  if (items.size() != static_cast<std::size_t>(kSettingsItemCount))
    throw Failure(FailureCode::InvalidArgument, "the settings file holds 17 items");
  const std::string content = FileContent(items);
  const std::filesystem::path target = ReplacedFile(file);

  // A settings file made read-only stays as it is, as it would if it were written in place.
  if (::faccessat(AT_FDCWD, target.c_str(), F_OK, AT_EACCESS) == 0 &&
      ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    ThrowNoAccess("the settings file is read-only");

  TempFile temp(target);
  temp.WriteAll(content);
  temp.TakeModeOf(target);
  temp.SyncAndClose();
  temp.RenameTo(target);
  SyncFolderOf(target);
}

}  // namespace hakobune
