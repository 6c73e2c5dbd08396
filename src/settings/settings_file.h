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
#include <vector>

#include "text/failure.h"

namespace hakobune {

inline constexpr int kSettingsItemCount = 17;
inline constexpr char kSettingsFileName[] = "kankyo.txt";
using SettingsItems = std::vector<std::u16string>;

// Raised when an item holds a character that code page 932 cannot store, so nothing is
// written rather than the character being lost.
class UnencodableItem : public Failure {
 public:
  UnencodableItem(int item_index, std::int32_t position)
      : Failure(FailureCode::NotInCodePage, "character not held by code page 932"),
        item_index_(item_index),
        position_(position) {}
  int item_index() const noexcept { return item_index_; }       // 0-based item number
  std::int32_t position() const noexcept { return position_; }  // 1-based character position

 private:
  int item_index_;
  std::int32_t position_;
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
  void Close();

 private:
  struct Impl;
  explicit SettingsReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Opens, reads the first `count` items, closes.
SettingsItems ReadSettingsItems(const std::filesystem::path& file, int count);
SettingsItems ReadSettingsItems(SettingsBytes bytes, int count);

// Writes the 17 items as the five lines, replacing the file as a whole: the old file
// stays whole until the new one is complete. Fails with NoAccess (or UnencodableItem).
void WriteSettingsFile(const std::filesystem::path& file, const SettingsItems& items);

// The operator's message for a failure of a settings operation, naming the file.
std::u16string SettingsFailureMessage(const Failure& failure, const std::filesystem::path& file);

}  // namespace hakobune
