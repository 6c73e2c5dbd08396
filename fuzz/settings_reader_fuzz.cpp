// kankyo.txt holding any bytes at all, as a hand edit or a damaged disk may leave it.
//
// Reading item by item ends only in the reader's own failures; reading 17 items at once
// gives the first 17 of that stream. Items that code page 932 can hold are written and read
// back unchanged, and nothing follows the 17th. Start-up on the file never lets a failure
// out, and when the font button it selects rewrites the file, only the font name may
// change. Recalling the profile afterwards fails, if at all, with a settings failure.
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/cp932.h"
#include "fuzz_support.h"
#include "settings/settings_file.h"
#include "support/recording_printer.h"
#include "waybill/waybill_form.h"

namespace hakobune::fuzz {
namespace {

constexpr int kMostItemsRead = 40;

bool IsSettingsFailure(FailureCode code) {
  return code == FailureCode::PastEndOfFile || code == FailureCode::NoAccess || code == FailureCode::FileNotFound;
}

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  FUZZ_REQUIRE(out.good());
}

// `source` is the file's path or its bytes in memory.
template <typename Source>
SettingsItems ReadStream(const Source& source) {
  SettingsItems items;
  SettingsReader reader(source);
  while (items.size() < kMostItemsRead) {
    std::optional<std::u16string> item = reader.NextItemIfAny();
    if (!item) break;
    items.push_back(std::move(*item));
  }
  return items;
}

bool AllEncodable(const SettingsItems& items) {
  for (const std::u16string& item : items)
    if (!EncodeCp932(item).ok()) return false;
  return true;
}

void CheckRoundTrip(const std::filesystem::path& copy, const SettingsItems& items) {
  WriteSettingsFile(copy, items);
  SettingsReader reader(copy);
  for (const std::u16string& item : items) FUZZ_REQUIRE(reader.NextItem() == item);
  try {
    reader.NextItem();
    FUZZ_REQUIRE(!"an item after the 17th");
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(failure.code() == FailureCode::PastEndOfFile);
  }
}

void CheckStartup(const std::filesystem::path& file, const SettingsItems& stream) {
  testing::RecordingPrinter printer;
  printer.printers = {{u"office", u"Generic", u"file:/dev/null"}};
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, file);
  form.Load();

  const SettingsItems now = ReadStream(file);
  if (now != stream) {
    // Rewritten by the font button: the 17 items with only the font name replaced.
    FUZZ_REQUIRE(stream.size() >= kSettingsItemCount);
    SettingsItems expected(stream.begin(), stream.begin() + kSettingsItemCount);
    expected[2] = form.face_name;
    FUZZ_REQUIRE(now == expected);
  }

  form.MarkShown();
  try {
    form.RecallSender();
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(IsSettingsFailure(failure.code()));
  }
}

// The first 17 items of the file, read at once, are the first 17 of the stream, or the read
// fails past the end when the stream is shorter.
bool FirstItemsAgree(const std::filesystem::path& file, const SettingsItems& stream, SettingsItems& items) {
  try {
    items = ReadSettingsItems(file, kSettingsItemCount);
    FUZZ_REQUIRE(stream.size() >= kSettingsItemCount);
    FUZZ_REQUIRE(SettingsItems(stream.begin(), stream.begin() + kSettingsItemCount) == items);
    return true;
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(failure.code() == FailureCode::PastEndOfFile);
    FUZZ_REQUIRE(stream.size() < kSettingsItemCount);
    return false;
  }
}

}  // namespace
}  // namespace hakobune::fuzz

// Every input is read from memory, which is fast. One input in sixty-four is also written to
// a real file and read from there, which must give exactly the same items, and goes on
// through the writer and start-up, which need the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hakobune;
  using namespace hakobune::fuzz;
  const std::string_view view(reinterpret_cast<const char*>(data), size);
  const SettingsBytes bytes{view};
  const SettingsItems stream = ReadStream(bytes);
  const bool whole = stream.size() >= kSettingsItemCount;
  const SettingsItems items =
      whole ? SettingsItems(stream.begin(), stream.begin() + kSettingsItemCount) : SettingsItems{};
  if (std::hash<std::string_view>{}(view) % 64 != 0) return 0;

  static const ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "kankyo.txt";
  WriteFile(file, data, size);
  FUZZ_REQUIRE(ReadStream(file) == stream);
  SettingsItems from_file;
  FUZZ_REQUIRE(FirstItemsAgree(file, stream, from_file) == whole);
  if (whole && AllEncodable(items)) CheckRoundTrip(folder.path() / "copy.txt", items);
  CheckStartup(file, stream);
  return 0;
}
