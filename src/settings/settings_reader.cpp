// Reading kankyo.txt as one stream of items, from the file or from bytes in memory, through
// one parser. From the file only as much is read as the items asked for need, through the
// stdio buffer, so a large or damaged file costs no more than its first items.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/cp932.h"
#include "settings/item_quoting.h"
#include "settings/settings_file.h"

namespace hakobune {

namespace {

using namespace settings_format;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opened without blocking so that a pipe or device in the file's place is refused rather
// than waited on; only a regular file is read. Nothing when there is no file at the path.
std::optional<FileHandle> OpenStreamIfExists(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw Failure(FailureCode::NoAccess, "settings file cannot be opened");
  }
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

FileHandle OpenForReading(const std::filesystem::path& file) {
  std::optional<FileHandle> stream = OpenStreamIfExists(file);
  if (!stream) throw Failure(FailureCode::FileNotFound, "settings file not found");
  return std::move(*stream);
}

bool IsLineEnd(int byte) { return byte == kCr || byte == kLf; }

// Bytes from the file, through the stdio buffer: only as much of the file is read as the
// items asked for need.
class FileBytes {
 public:
  explicit FileBytes(FileHandle stream) : stream_(std::move(stream)) {}
  int Get() { return std::getc(stream_.get()); }
  void Unget(int byte) { std::ungetc(byte, stream_.get()); }
  bool Failed() const { return std::ferror(stream_.get()) != 0; }

 private:
  FileHandle stream_;
};

// Bytes already in memory, such as a whole file handed over at once.
class BufferBytes {
 public:
  explicit BufferBytes(std::string_view bytes) : bytes_(bytes) {}
  int Get() { return next_ < bytes_.size() ? static_cast<unsigned char>(bytes_[next_++]) : EOF; }
  void Unget(int byte) {
    if (byte != EOF && next_ > 0) --next_;
  }
  bool Failed() const { return false; }

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

// The one parser of items, whatever holds the bytes.
template <typename Bytes>
class ItemParser {
 public:
  explicit ItemParser(Bytes& bytes) : bytes_(bytes) {}

  // The next item's bytes; false at the end of the bytes.
  bool Next(std::string& item) {
    int first = bytes_.Get();
    while (first == kSpace) first = bytes_.Get();
    if (first == EOF) return false;
    item = first == kQuote ? ReadQuotedItem() : ReadPlainItem(first);
    return true;
  }

 private:
  // After a CR, a following LF belongs to the same line end. A lone CR or LF, as an
  // editor on another system may leave, ends a line too.
  void PassOverLineEnd(int line_end) {
    if (line_end != kCr) return;
    int next = bytes_.Get();
    if (next != kLf && next != EOF) bytes_.Unget(next);
  }

  // What follows a closing quote, up to and including the next comma or line end, is not
  // part of any item.
  void PassOverRestOfItem() {
    for (;;) {
      int byte = bytes_.Get();
      if (byte == EOF || byte == kComma) return;
      if (IsLineEnd(byte)) return PassOverLineEnd(byte);
    }
  }

  // The item began with a quote: it runs to the closing quote, commas and line breaks
  // included; a doubled quote stands for one quote (see item_quoting.h). A quote that is
  // never closed takes the rest of the file.
  std::string ReadQuotedItem() {
    std::string item;
    for (;;) {
      int byte = bytes_.Get();
      if (byte == EOF) return item;
      if (byte == kQuote) {
        int next = bytes_.Get();
        if (next == kQuote) {
          item += kQuote;
          continue;
        }
        if (next != EOF) bytes_.Unget(next);
        PassOverRestOfItem();
        return item;
      }
      item += static_cast<char>(byte);
    }
  }

  // An item without quotes, as a hand-edited file may hold: it runs to the next comma or
  // line end. Spaces at its end are dropped just as those ahead of it are passed over, so
  // "30 , 15" reads as 30 and 15.
  std::string ReadPlainItem(int first) {
    std::string item;
    int byte = first;
    while (byte != EOF && byte != kComma && !IsLineEnd(byte)) {
      item += static_cast<char>(byte);
      byte = bytes_.Get();
    }
    if (IsLineEnd(byte)) PassOverLineEnd(byte);
    while (!item.empty() && item.back() == kSpace) item.pop_back();
    return item;
  }

  Bytes& bytes_;
};

}  // namespace

struct SettingsReader::Impl {
  std::variant<std::monostate, FileBytes, BufferBytes> bytes;
};

SettingsReader::SettingsReader(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>(Impl{FileBytes(OpenForReading(file))})) {}

SettingsReader::SettingsReader(SettingsBytes bytes) : impl_(std::make_unique<Impl>(Impl{BufferBytes(bytes.bytes)})) {}

SettingsReader::SettingsReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::optional<SettingsReader> SettingsReader::OpenIfExists(const std::filesystem::path& file) {
  std::optional<FileHandle> stream = OpenStreamIfExists(file);
  if (!stream) return std::nullopt;
  return SettingsReader(std::make_unique<Impl>(Impl{FileBytes(std::move(*stream))}));
}

SettingsReader::~SettingsReader() = default;
SettingsReader::SettingsReader(SettingsReader&&) noexcept = default;
SettingsReader& SettingsReader::operator=(SettingsReader&&) noexcept = default;

std::optional<std::u16string> SettingsReader::NextItemIfAny() {
  return std::visit(
      [](auto& bytes) -> std::optional<std::u16string> {
        if constexpr (std::is_same_v<std::decay_t<decltype(bytes)>, std::monostate>) {
          throw Failure(FailureCode::FileNotOpen, "settings file is not open");
        } else {
          std::string item;
          const bool found = ItemParser(bytes).Next(item);
          if (bytes.Failed()) throw Failure(FailureCode::NoAccess, "settings file cannot be read");
          if (!found) return std::nullopt;
          return DecodeCp932(item);
        }
      },
      impl_->bytes);
}

std::u16string SettingsReader::NextItem() {
  std::optional<std::u16string> item = NextItemIfAny();
  if (!item) throw Failure(FailureCode::PastEndOfFile, "input past end of settings file");
  return std::move(*item);
}

void SettingsReader::Close() { impl_->bytes = std::monostate{}; }

SettingsItems ReadSettingsItems(const std::filesystem::path& file, int count) {
  SettingsReader reader(file);
  SettingsItems items;
  items.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) items.push_back(reader.NextItem());
  reader.Close();
  return items;
}

}  // namespace hakobune
