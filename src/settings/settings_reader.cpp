// Reading kankyo.txt as one stream of items. Only as much of the file is read as the
// items asked for need, through the stdio buffer, so a large or damaged file costs no more
// than its first items.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "settings/item_quoting.h"
#include "settings/settings_file.h"
#include "text/cp932.h"

namespace hakobune {

namespace {

using namespace settings_format;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void ThrowOpenFailure(int error) {
  if (error == ENOENT || error == ENOTDIR) throw Failure(FailureCode::FileNotFound, "settings file not found");
  throw Failure(FailureCode::NoAccess, "settings file cannot be opened");
}

// Opened without blocking so that a pipe or device in the file's place is refused rather
// than waited on; only a regular file is read.
FileHandle OpenForReading(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) ThrowOpenFailure(errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw Failure(FailureCode::NoAccess, "settings file is not a readable file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) {
    ::close(fd);
    throw Failure(FailureCode::NoAccess, "settings file cannot be opened");
  }
  return FileHandle(stream);
}

bool IsLineEnd(int byte) { return byte == kCr || byte == kLf; }

// After a CR, a following LF belongs to the same line end. A lone CR or LF, as an editor
// on another system may leave, ends a line too.
void PassOverLineEnd(std::FILE* stream, int line_end) {
  if (line_end != kCr) return;
  int next = std::getc(stream);
  if (next != kLf && next != EOF) std::ungetc(next, stream);
}

// What follows a closing quote, up to and including the next comma or line end, is not
// part of any item.
void PassOverRestOfItem(std::FILE* stream) {
  for (;;) {
    int byte = std::getc(stream);
    if (byte == EOF || byte == kComma) return;
    if (IsLineEnd(byte)) return PassOverLineEnd(stream, byte);
  }
}

// The item began with a quote: it runs to the closing quote, commas and line breaks
// included; a doubled quote stands for one quote (see item_quoting.h). A quote that is
// never closed takes the rest of the file.
std::string ReadQuotedItem(std::FILE* stream) {
  std::string bytes;
  for (;;) {
    int byte = std::getc(stream);
    if (byte == EOF) return bytes;
    if (byte == kQuote) {
      int next = std::getc(stream);
      if (next == kQuote) {
        bytes += kQuote;
        continue;
      }
      if (next != EOF) std::ungetc(next, stream);
      PassOverRestOfItem(stream);
      return bytes;
    }
    bytes += static_cast<char>(byte);
  }
}

// An item without quotes, as a hand-edited file may hold: it runs to the next comma or
// line end. Spaces at its end are dropped just as those ahead of it are passed over, so
// "30 , 15" reads as 30 and 15.
std::string ReadPlainItem(std::FILE* stream, int first) {
  std::string bytes;
  int byte = first;
  while (byte != EOF && byte != kComma && !IsLineEnd(byte)) {
    bytes += static_cast<char>(byte);
    byte = std::getc(stream);
  }
  if (IsLineEnd(byte)) PassOverLineEnd(stream, byte);
  while (!bytes.empty() && bytes.back() == kSpace) bytes.pop_back();
  return bytes;
}

}  // namespace

struct SettingsReader::Impl {
  FileHandle stream;
};

SettingsReader::SettingsReader(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>(Impl{OpenForReading(file)})) {}

SettingsReader::~SettingsReader() = default;

std::u16string SettingsReader::NextItem() {
  std::FILE* stream = impl_->stream.get();
  if (stream == nullptr) throw Failure(FailureCode::BadFileNumber, "settings file is not open");
  int first = std::getc(stream);
  while (first == kSpace) first = std::getc(stream);
  if (first == EOF) {
    if (std::ferror(stream)) throw Failure(FailureCode::NoAccess, "settings file cannot be read");
    throw Failure(FailureCode::PastEndOfFile, "input past end of settings file");
  }
  std::string bytes = first == kQuote ? ReadQuotedItem(stream) : ReadPlainItem(stream, first);
  if (std::ferror(stream)) throw Failure(FailureCode::NoAccess, "settings file cannot be read");
  return DecodeCp932(bytes);
}

void SettingsReader::Close() { impl_->stream.reset(); }

SettingsItems ReadSettingsItems(const std::filesystem::path& file, int count) {
  SettingsReader reader(file);
  SettingsItems items;
  items.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) items.push_back(reader.NextItem());
  reader.Close();
  return items;
}

}  // namespace hakobune
