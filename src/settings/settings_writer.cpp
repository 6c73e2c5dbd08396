// Writing kankyo.txt: the five lines are built in memory, written to a new file beside the
// old one and renamed over it only when complete and on disk. A crash, a full disk or a
// killed process mid-write therefore leaves the old file whole; at worst a stray
// kankyo.txt.tmp-XXXXXX stays behind, which the next start-up removes. Where a rename
// cannot serve (a hard-linked file, a folder the user cannot write) the file is rewritten
// in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "base/cp932.h"
#include "base/descriptor.h"
#include "settings/item_quoting.h"
#include "settings/save_steps.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace hakobune {

namespace {

using namespace settings_format;
using namespace settings_location;

// Printer, offset, font, the sender record and the destination sizes.
constexpr std::array<int, 5> kItemsPerLine = {1, 1, 1, 8, 6};

[[noreturn]] void ThrowNoAccess(const char* what) { throw Failure(FailureCode::NoAccess, what); }

// A fault that a test build injects at `step` looks to the save exactly like the step's
// system call failing; in the program this is always false.
bool Injected(SaveStep step) {
  const int error = AtSaveStep(step);
  if (error == 0) return false;
  errno = error;
  return true;
}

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

// A file's last write errors may show only at its close.
void CloseOrThrow(Descriptor& descriptor, SaveStep step) {
  const int fd = descriptor.Release();
  if (Injected(step)) {
    ::close(fd);
    ThrowNoAccess("cannot write the settings file");
  }
  if (::close(fd) != 0) ThrowNoAccess("cannot write the settings file");
}

void WriteAll(int fd, const std::string& bytes, SaveStep step) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = Injected(step) ? -1 : ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ThrowNoAccess("cannot write the settings file");
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

void SyncOrThrow(int fd, SaveStep step) {
  if (Injected(step) || ::fsync(fd) != 0) ThrowNoAccess("cannot write the settings file");
}

// The new file beside the old one; removed again unless it was renamed into place. A new
// settings file is created as 0666 less the umask, as any program creates its files; while
// it replaces an existing one it stays private until it takes the old file's mode.
class TempFile {
 public:
  TempFile(const std::filesystem::path& beside, bool replaces_a_file)
      : fd_(CreateBeside(beside, replaces_a_file ? 0600 : 0666, path_)) {}
  ~TempFile() {
    if (!renamed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void Write(const std::string& bytes) { WriteAll(fd_.get(), bytes, SaveStep::kWriteTemp); }

  // The old file's mode and owner carry over.
  void TakeModeOf(const struct stat& old_file) {
    if (Injected(SaveStep::kTakeMode) || ::fchmod(fd_.get(), old_file.st_mode & 07777) != 0)
      ThrowNoAccess("cannot set the settings file's mode");
    [[maybe_unused]] int ignored = ::fchown(fd_.get(), old_file.st_uid, old_file.st_gid);
  }

  void SyncAndClose() {
    SyncOrThrow(fd_.get(), SaveStep::kSyncTemp);
    CloseOrThrow(fd_, SaveStep::kCloseTemp);
  }

  void RenameTo(const std::filesystem::path& file) {
    if (Injected(SaveStep::kRename) || ::rename(path_.c_str(), file.c_str()) != 0)
      ThrowNoAccess("cannot replace the settings file");
    renamed_ = true;
  }

 private:
  static constexpr int kNameAttempts = 100;

  // Creates a file of a new name beside `beside`, and never opens one that exists.
  static int CreateBeside(const std::filesystem::path& beside, mode_t mode, std::filesystem::path& path) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      path = FolderOf(beside) / NewTempFileName(beside);
      const int fd =
          Injected(SaveStep::kCreateTemp) ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) return fd;
      if (errno != EEXIST) break;
    }
    ThrowNoAccess("cannot create a file beside the settings file");
  }

  std::filesystem::path path_;  // set by CreateBeside before fd_ is made
  Descriptor fd_;
  bool renamed_ = false;
};

// The rename is durable only once the folder itself is on disk; a failure here cannot
// undo the rename, and the new file is complete either way.
void SyncFolderOf(const std::filesystem::path& file) {
  if (Injected(SaveStep::kSyncFolder)) return;
  int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A rename would give the other names of a hard-linked file the old text, and a folder
// that the user cannot write takes no new file, while the file itself may still be written.
bool MustRewriteInPlace(const std::filesystem::path& file, const struct stat& status) {
  if (status.st_nlink > 1) return true;
  return ::faccessat(AT_FDCWD, FolderOf(file).c_str(), W_OK, AT_EACCESS) != 0;
}

// What the file holds before it is rewritten in place; nothing when it cannot be read.
std::optional<std::string> ContentOf(int fd) {
  std::string content;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

// Puts the old content back after a rewrite in place failed partway, so that a failure
// the operator is told of leaves the old settings, as it does on the rename's path. The
// old bytes fill blocks the file already has, so this mostly succeeds where the new
// content could not; whatever fails here, the failure reported stays the first one.
void PutBack(const std::filesystem::path& file, const std::string& old_content) {
  const Descriptor fd(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return;
  const char* data = old_content.data();
  std::size_t left = old_content.size();
  for (off_t at = 0; left > 0;) {
    const ssize_t written = ::pwrite(fd.get(), data, left, at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::ftruncate(fd.get(), static_cast<off_t>(old_content.size())) == 0) ::fsync(fd.get());
}

// Writing over the file where it stands is less safe than the rename, and used only where
// the rename cannot serve: a crash or a kill between the write and the cut to the new
// length leaves the new text followed by the end of a longer old one (the readers stop at
// the last item and read the new settings), and a crash of the machine may leave part of
// the new text over the old, where the rename leaves either the old file or the new one
// whole. Three steps narrow that: room for the new content is reserved first, so that a
// full disk fails before any byte changes; the file is cut to the new length only once
// the whole content is on disk, so it is never shorter than what it holds; and a step
// that fails after the write began puts the old content back before the failure is told.
void RewriteInPlace(const std::filesystem::path& file, const std::string& content) {
  // O_NONBLOCK: a FIFO put in the file's place is refused below rather than waited on.
  // Read access serves only to keep the old content; a file the user may write but not
  // read is still rewritten.
  constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  if (Injected(SaveStep::kOpenInPlace)) ThrowNoAccess("cannot open the settings file");
  Descriptor fd(::open(file.c_str(), O_RDWR | kFlags));
  const bool readable = fd.valid();
  if (!readable) fd.Reset(::open(file.c_str(), O_WRONLY | kFlags));
  if (!fd.valid()) ThrowNoAccess("cannot open the settings file");
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) ThrowNoAccess("the settings file is no file");
  const std::optional<std::string> old_content = readable ? ContentOf(fd.get()) : std::nullopt;
  const off_t length = static_cast<off_t>(content.size());
  if ((Injected(SaveStep::kReserve) || ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, length) != 0) &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    ThrowNoAccess("no room for the settings file");
  try {
    WriteAll(fd.get(), content, SaveStep::kWriteInPlace);
    SyncOrThrow(fd.get(), SaveStep::kSyncInPlace);
    if (Injected(SaveStep::kTruncate) || ::ftruncate(fd.get(), length) != 0)
      ThrowNoAccess("cannot write the settings file");
    SyncOrThrow(fd.get(), SaveStep::kSyncTruncated);
    CloseOrThrow(fd, SaveStep::kCloseInPlace);
  } catch (const Failure&) {
    if (old_content) PutBack(file, *old_content);
    throw;
  }
}

}  // namespace

void WriteSettingsFile(const std::filesystem::path& file, const SettingsItems& items) {
  if (items.size() != static_cast<std::size_t>(kSettingsItemCount))
    throw Failure(FailureCode::InvalidArgument, "the settings file holds 17 items");
  ReplaceFileContent(file, FileContent(items));
}

void ReplaceFileContent(const std::filesystem::path& file, const std::string& content) {
  const std::filesystem::path target = WrittenFile(file);

  struct stat status {};
  const bool exists = ::stat(target.c_str(), &status) == 0;
  // A settings file made read-only stays as it is, as it would if it were written in place.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    ThrowNoAccess("the settings file is read-only");

  const bool replaces_a_file = exists && S_ISREG(status.st_mode);
  if (replaces_a_file && MustRewriteInPlace(target, status)) {
    RewriteInPlace(target, content);
    return;
  }
  TempFile temp(target, replaces_a_file);
  temp.Write(content);
  if (replaces_a_file) temp.TakeModeOf(status);
  temp.SyncAndClose();
  temp.RenameTo(target);
  SyncFolderOf(target);
}

}  // namespace hakobune
