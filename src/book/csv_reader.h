#pragma once
// Reading a CSV file as Japanese offices exchange them with Excel: code page 932 unless the
// bytes are UTF-8 (with or without a byte order mark), RFC 4180 quoting with line breaks
// inside quoted fields. The file is refused whole, with the line and a sentence for the
// operator, when it cannot be read faithfully: bytes that are not text in the encoding it is
// read in are never turned into U+FFFD.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/csv_failure.h"

namespace hakobune {

enum class CsvEncoding { Cp932, Utf8, Utf8WithBom };

// Limits that keep a wrong or hostile file from freezing the program or filling memory. A
// file is read a piece at a time and its records handed on as they are parsed, so memory
// does not grow with the file; the work does, once per pass over its bytes, so the file's
// size is bounded: 256 MB holds 1,000,000 rows of 250 bytes (a long address and a note in
// UTF-8) and is read, checked and imported in a few minutes at most, with 取り消し working
// all the while.
inline constexpr std::size_t kMostCsvBytes = 256u << 20;
inline constexpr std::size_t kMostCsvFieldBytes = 64u << 10;
inline constexpr std::size_t kMostCsvFields = 256;

struct CsvRecord {
  std::size_t line = 0;  // the physical line the record starts on, from 1
  std::vector<std::u16string> fields;
  friend bool operator==(const CsvRecord&, const CsvRecord&) = default;
};

class CsvRecordReader;

// Every record of a file held at once; for files known to be small (tests, the fuzzer, the
// benchmark). The import reads a file through CsvRecordReader instead.
class CsvDocument {
 public:
  CsvEncoding encoding() const { return encoding_; }
  std::size_t size() const { return records_.size(); }  // blank lines are skipped
  bool empty() const { return records_.empty(); }
  const CsvRecord& Record(std::size_t index) const { return records_.at(index); }
  const std::vector<CsvRecord>& Records() const { return records_; }

 private:
  friend CsvDocument ReadAll(CsvRecordReader&& reader);
  CsvEncoding encoding_ = CsvEncoding::Cp932;
  std::vector<CsvRecord> records_;
};

// Called as the file is read and parsed, with the work done and the work in all; returning
// false stops the reading, which then throws CsvCancelled.
using CsvProgress = std::function<bool(std::size_t done, std::size_t total)>;

class CsvCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the CSV file's reading was cancelled"; }
};

// What tells that a file changed: a file still being written grows, and one rewritten in
// place gets a new modification time.
struct CsvFileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  friend bool operator==(const CsvFileStamp&, const CsvFileStamp&) = default;
};

// The records of a file, one at a time as they are parsed, with a piece of the file in
// memory at most. Its making checks every byte of the file to be text in one encoding (a
// first pass over the file); Next then parses the file again. Both passes report to
// `progress`. Every failure is a CsvFailure, or CsvCancelled when `progress` says stop.
class CsvRecordReader {
 public:
  static CsvRecordReader OfBytes(std::string_view bytes, const CsvProgress& progress = {});
  // Refuses the file when its size or modification time changes while it is read (one still
  // being written), or when it is no longer as `expected` (the stamp of an earlier reading).
  static CsvRecordReader OfFile(const std::filesystem::path& file, const CsvProgress& progress = {},
                                const std::optional<CsvFileStamp>& expected = std::nullopt);
  CsvRecordReader(CsvRecordReader&&) noexcept;
  CsvRecordReader& operator=(CsvRecordReader&&) noexcept;
  ~CsvRecordReader();

  CsvEncoding encoding() const;
  // The file's size and time before it was read; for bytes in memory, their size.
  const CsvFileStamp& stamp() const;
  // The next record; false at the end of the file, once the file was found unchanged.
  bool Next(CsvRecord& record);

  class Parsing;

 private:
  explicit CsvRecordReader(std::unique_ptr<Parsing> parsing);
  std::unique_ptr<Parsing> parsing_;
};

// The refusal of a file that changed while it was read, or since it was checked.
CsvFailure ChangedWhileRead(const std::filesystem::path& file);

// Every record at once; both throw as CsvRecordReader does.
CsvDocument ReadCsv(std::string_view bytes, const CsvProgress& progress = {});
CsvDocument ReadCsvFile(const std::filesystem::path& file, const CsvProgress& progress = {});

// The encoding's name as the operator knows it.
std::u16string EncodingName(CsvEncoding encoding);

}  // namespace hakobune
