// Reading and writing insatu-ichi.txt (printer_offsets.h). Reading never fails: what a line
// cannot give is 0, and the other lines are used as they stand.
#include "settings/printer_offsets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>

#include "base/descriptor.h"
#include "base/file_name_text.h"
#include "base/utf8.h"
#include "settings/settings_file.h"

namespace hakobune {

namespace {

constexpr char kTab = '\t';
constexpr char kNote = '#';
constexpr char kEscape = '\\';
// A file this large was not written by the program; reading stops short of it.
constexpr std::size_t kLargestFile = 1 << 20;

constexpr char kHeader[] =
    "# ハコブネ送り状印刷: プリンターごとの印刷位置 (UTF-8)\n"
    "# 1 行に 1 台: 右へ<タブ>下へ<タブ>プリンター名。単位は twip (28 = 0.5mm、マイナスは左・上)。\n"
    "# 名前の中の \\ タブ 復帰 改行 は \\\\ \\t \\r \\n と書きます。\n";

std::string Escaped(const std::string& utf8) {
  std::string escaped;
  for (char byte : utf8) {
    switch (byte) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      default:
        escaped += byte;
    }
  }
  return escaped;
}

// Nothing when an escape is unknown or the name ends inside one.
std::optional<std::string> Unescaped(std::string_view escaped) {
  std::string text;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != kEscape) {
      text += escaped[i];
      continue;
    }
    if (++i == escaped.size()) return std::nullopt;
    switch (escaped[i]) {
      case '\\':
        text += '\\';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'n':
        text += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

// A whole number that fits 16 bits, with spaces around it allowed as an editor may leave.
std::optional<std::int16_t> OffsetNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::int16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One printer line; nothing when its name cannot be read.
std::optional<PrinterOffset> ParseLine(std::string_view line, bool& damaged) {
  const std::size_t first_tab = line.find(kTab);
  if (first_tab == std::string_view::npos) return std::nullopt;
  const std::size_t second_tab = line.find(kTab, first_tab + 1);
  if (second_tab == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> name_bytes = Unescaped(line.substr(second_tab + 1));
  if (!name_bytes) return std::nullopt;
  Utf8Decoding name = DecodeUtf8(*name_bytes);
  if (!name.ok() || name.text.empty()) return std::nullopt;
  const std::optional<std::int16_t> right = OffsetNumber(line.substr(0, first_tab));
  const std::optional<std::int16_t> down = OffsetNumber(line.substr(first_tab + 1, second_tab - first_tab - 1));
  damaged = !right || !down;
  return PrinterOffset{std::move(name.text), {right.value_or(0), down.value_or(0)}};
}

std::u16string Number(long value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

}  // namespace

bool PrinterOffsets::Holds(const std::u16string& printer) const {
  return std::any_of(printers.begin(), printers.end(),
                     [&](const PrinterOffset& entry) { return entry.printer == printer; });
}

OffsetPair PrinterOffsets::Of(const std::u16string& printer) const {
  for (const PrinterOffset& entry : printers)
    if (entry.printer == printer) return entry.offset;
  return {};
}

void PrinterOffsets::Set(const std::u16string& printer, OffsetPair offset) {
  for (PrinterOffset& entry : printers) {
    if (entry.printer == printer) {
      entry.offset = offset;
      return;
    }
  }
  printers.push_back({printer, offset});
}

std::u16string PrinterOffsetsReading::Notice(const std::filesystem::path& file) const {
  const std::u16string name = FileNameText(file, u"insatu-ichi.txt");
  switch (state) {
    case State::kMissing:
      return u"「" + name + u"」がないので、上下の印刷位置とほかのプリンターの印刷位置は 0 です。";
    case State::kUnreadable:
      return u"「" + name + u"」を読めないので、上下の印刷位置とほかのプリンターの印刷位置は 0 です。";
    case State::kRead:
      break;
  }
  if (damaged_lines.empty()) return u"";
  std::u16string lines;
  for (int line : damaged_lines) lines += (lines.empty() ? u"" : u"、") + Number(line);
  return u"「" + name + u"」の " + lines +
         u" 行目を読めないので、読めない印刷位置は 0 です。ほかの行はそのまま使います。";
}

std::filesystem::path PrinterOffsetsFileBeside(const std::filesystem::path& settings_file) {
  return settings_file.parent_path() / kPrinterOffsetsFileName;
}

PrinterOffsetsReading ParsePrinterOffsets(std::string_view bytes) {
  PrinterOffsetsReading reading;
  // The mark that some editors put at the start of a UTF-8 file.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++number;
    // A line end that an editor on another system wrote; a carriage return inside a
    // name is always written \r.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == kNote) continue;
    bool damaged = false;
    std::optional<PrinterOffset> entry = ParseLine(line, damaged);
    const bool repeated = entry && reading.offsets.Holds(entry->printer);
    if (!entry || repeated || damaged) reading.damaged_lines.push_back(number);
    if (entry && !repeated) reading.offsets.printers.push_back(std::move(*entry));
  }
  return reading;
}

PrinterOffsetsReading ReadPrinterOffsets(const std::filesystem::path& file) {
  PrinterOffsetsReading unread;
  // Opened without blocking, so that a pipe in the file's place is refused, not waited on.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    unread.state = errno == ENOENT || errno == ENOTDIR ? PrinterOffsetsReading::State::kMissing
                                                       : PrinterOffsetsReading::State::kUnreadable;
    return unread;
  }
  unread.state = PrinterOffsetsReading::State::kUnreadable;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::size_t>(status.st_size) > kLargestFile)
    return unread;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unread;
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kLargestFile) return unread;
  }
  return ParsePrinterOffsets(bytes);
}

std::string PrinterOffsetsText(const PrinterOffsets& offsets) {
  std::string text = kHeader;
  for (const PrinterOffset& entry : offsets.printers) {
    const Utf8Encoding name = EncodeUtf8(entry.printer);
    if (!name.ok()) throw Failure(FailureCode::InvalidArgument, "a printer name that is not Unicode text");
    text += std::to_string(entry.offset.right) + kTab + std::to_string(entry.offset.down) + kTab + Escaped(name.bytes) +
            '\n';
  }
  return text;
}

void WritePrinterOffsets(const std::filesystem::path& file, const PrinterOffsets& offsets) {
  try {
    ReplaceFileContent(file, PrinterOffsetsText(offsets));
  } catch (const Failure& failure) {
    throw FailureInFile(failure, file);
  }
}

}  // namespace hakobune
