#pragma once
// kankyo.txt: five lines of quoted items in code page 932, each line ended by CR LF.
//   1 printer name · 2 offset · 3 font name · 4 sender record (8 items) · 5 destination sizes (6)
// Every writer reads first, closes the file, then writes all five lines anew. A double
// quote inside an item is written doubled (settings/item_quoting.h).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/failure.h"

namespace hakobune {

inline constexpr int kSettingsItemCount = 17;
inline constexpr char kSettingsFileName[] = "kankyo.txt";
using SettingsItems = std::vector<std::u16string>;

// Raised when an item holds a character that code page 932 cannot store, so nothing is
// written rather than the character being lost.
class UnencodableItem final : public Failure {
 public:
  UnencodableItem(int item_index, std::int32_t position)
      : Failure(FailureCode::NotInCodePage, "character not held by code page 932"),
        item_index_(item_index),
        position_(position) {}
  int item_index() const noexcept { return item_index_; }       // 0-based item number
  std::int32_t position() const noexcept { return position_; }  // 1-based character position
  std::unique_ptr<Failure> Clone() const override { return std::make_unique<UnencodableItem>(*this); }

 private:
  int item_index_;
  std::int32_t position_;
};

// Raised instead of writing through a symbolic link named kankyo.txt whose target does not
// exist, such as a shared folder that is not mounted yet: a plain file put in the link's
// place would silently end the sharing.
class DanglingLink final : public Failure {
 public:
  explicit DanglingLink(std::filesystem::path target)
      : Failure(FailureCode::FileNotFound, "the settings file is a link to a missing file"),
        target_(std::move(target)) {}
  const std::filesystem::path& target() const noexcept { return target_; }
  std::unique_ptr<Failure> Clone() const override { return std::make_unique<DanglingLink>(*this); }

 private:
  std::filesystem::path target_;
};

// A failure of another settings file than kankyo.txt, with the file it happened to, so that
// the operator's message names that file.
class FailureInFile final : public Failure {
 public:
  FailureInFile(const Failure& cause, std::filesystem::path file)
      : Failure(cause.code(), cause.what()), cause_(cause.Clone()), file_(std::move(file)) {}
  const Failure& cause() const noexcept { return *cause_; }
  const std::filesystem::path& file() const noexcept { return file_; }
  std::unique_ptr<Failure> Clone() const override { return std::make_unique<FailureInFile>(*this); }

 private:
  std::shared_ptr<const Failure> cause_;
  std::filesystem::path file_;
};

// The bytes of a settings file already in memory.
struct SettingsBytes {
  std::string_view bytes;
};

// Reads items one at a time from an open settings file, or from its bytes in memory. Opening fails with FileNotFound
// when the file does not exist and NoAccess when it cannot be read; a read past the last
// item fails with PastEndOfFile.
class SettingsReader {
 public:
  explicit SettingsReader(const std::filesystem::path& file);
  explicit SettingsReader(SettingsBytes bytes);  // the bytes must outlive the reader
  // For start-up, where a file not yet written is the first run, not a failure: nothing
  // when the file does not exist. A file that exists but cannot be read still fails.
  static std::optional<SettingsReader> OpenIfExists(const std::filesystem::path& file);
  ~SettingsReader();
  SettingsReader(SettingsReader&&) noexcept;
  SettingsReader& operator=(SettingsReader&&) noexcept;

  std::u16string NextItem();
  // The same, but nothing rather than a failure past the last item.
  std::optional<std::u16string> NextItemIfAny();
  void Close();

 private:
  struct Impl;
  explicit SettingsReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Opens, reads the first `count` items, closes.
SettingsItems ReadSettingsItems(const std::filesystem::path& file, int count);

// Writes the 17 items as the five lines, replacing the file as a whole: the old file
// stays whole until the new one is complete. A file with a second hard link, or in a
// folder the user cannot write, is rewritten where it stands instead. A new file gets the
// mode 0666 less the umask; an existing one keeps its mode. Fails with NoAccess,
// UnencodableItem or DanglingLink.
void WriteSettingsFile(const std::filesystem::path& file, const SettingsItems& items);

// Puts `content` in the place of `file` as WriteSettingsFile does, with the same care for
// links, hard links, modes and a save that is killed or fails partway; the one way every
// settings file is written. Fails with NoAccess or DanglingLink.
void ReplaceFileContent(const std::filesystem::path& file, const std::string& content);

// Removes the temporary files that a write killed before its rename left beside the
// settings file: only the current user's, and only those older than a minute, which no
// write still in progress can own. Failures are passed over.
void RemoveStrayTempFiles(const std::filesystem::path& file) noexcept;

// The operator's message for a failure of a settings operation, naming the file.
std::u16string SettingsFailureMessage(const Failure& failure, const std::filesystem::path& file);

}  // namespace hakobune
