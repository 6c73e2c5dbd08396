#pragma once
// insatu-ichi.txt, beside kankyo.txt: each printer's print position, right and down, so that
// an office with several printers aligns each one once. kankyo.txt keeps the chosen
// printer's sideways offset in its line 2 as it always has; this file holds what kankyo.txt
// has no place for.
//
// The file is UTF-8 text, one printer a line, and lines that begin with "#" are notes:
//
//   # ...
//   56<TAB>-28<TAB>事務所, 2階
//
// The offset right and the offset down in twips (28 to each half millimetre that the window
// shows), then the printer's name to the end of the line. The numbers come first so that no
// name can make a line look like a note, and the tab cannot be part of a number, so a name
// with commas, quotes or spaces needs nothing. A backslash, tab, carriage return or line feed
// inside the name is written \\, \t, \r or \n, so that every printer stays on its own line
// and a damaged line costs only that printer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hakobune {

inline constexpr char kPrinterOffsetsFileName[] = "insatu-ichi.txt";

struct OffsetPair {
  std::int16_t right = 0;  // twips; positive moves the print right
  std::int16_t down = 0;   // twips; positive moves the print down
  friend bool operator==(const OffsetPair&, const OffsetPair&) = default;
};

struct PrinterOffset {
  std::u16string printer;
  OffsetPair offset;
  friend bool operator==(const PrinterOffset&, const PrinterOffset&) = default;
};

// The printers in the order of the file; a printer saved for the first time goes last.
struct PrinterOffsets {
  std::vector<PrinterOffset> printers;

  bool Holds(const std::u16string& printer) const;
  // The printer's pair; 0, 0 for a printer that was never aligned.
  OffsetPair Of(const std::u16string& printer) const;
  void Set(const std::u16string& printer, OffsetPair offset);
};

// What reading the file gave: every printer that could be read, and the numbers of the lines
// that could not (a name that is not UTF-8 or holds an unknown escape, a line without two
// tabs, the same printer twice). A number that cannot be read as a 16-bit whole number is 0
// and its line counts as damaged, while the other number of the line is kept.
struct PrinterOffsetsReading {
  enum class State { kRead, kMissing, kUnreadable };  // kUnreadable: the file exists but cannot be read
  State state = State::kRead;
  PrinterOffsets offsets;
  std::vector<int> damaged_lines;  // 1-based

  // One line for the operator when the offsets are not all as saved; empty when they are.
  std::u16string Notice(const std::filesystem::path& file) const;
};

// The file's path beside kankyo.txt.
std::filesystem::path PrinterOffsetsFileBeside(const std::filesystem::path& settings_file);

PrinterOffsetsReading ParsePrinterOffsets(std::string_view bytes);
// Never fails: a missing or unreadable file gives no printers.
PrinterOffsetsReading ReadPrinterOffsets(const std::filesystem::path& file);

std::string PrinterOffsetsText(const PrinterOffsets& offsets);
// Replaces the file as kankyo.txt is replaced (settings_file.h, ReplaceFileContent); a
// failure is thrown as a FailureInFile that names this file.
void WritePrinterOffsets(const std::filesystem::path& file, const PrinterOffsets& offsets);

}  // namespace hakobune
