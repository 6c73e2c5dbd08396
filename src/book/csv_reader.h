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
#include <string>
#include <string_view>
#include <vector>

#include "book/csv_failure.h"

namespace hakobune {

enum class CsvEncoding { Cp932, Utf8, Utf8WithBom };

// Limits that keep a wrong or hostile file from freezing the program or filling memory.
inline constexpr std::size_t kMostCsvBytes = 64u << 20;
inline constexpr std::size_t kMostCsvFieldBytes = 64u << 10;
inline constexpr std::size_t kMostCsvRecords = 200000;
inline constexpr std::size_t kMostCsvFields = 256;
// Each field costs its place in the document, however short it is, so the whole file has a
// budget of fields too: room for 200,000 rows of 50 columns, and a file of 256 empty columns
// on every row cannot make millions of them from a few bytes each.
inline constexpr std::size_t kMostCsvFieldsInFile = 10'000'000;

struct CsvRecord {
  std::size_t line = 0;  // the physical line the record starts on, from 1
  std::vector<std::u16string> fields;
  friend bool operator==(const CsvRecord&, const CsvRecord&) = default;
};

// The records of a file as compact as the file itself: every field's bytes one after
// another in the file's own encoding, and where each ends. A record becomes text only when
// it is asked for, so that an empty field costs four bytes rather than a string.
class CsvDocument {
 public:
  CsvEncoding encoding() const { return encoding_; }
  std::size_t size() const { return records_.size(); }  // blank lines are skipped
  bool empty() const { return records_.empty(); }
  CsvRecord Record(std::size_t index) const;
  // Every record as text; for files known to be small.
  std::vector<CsvRecord> Records() const;

 private:
  friend class CsvDocumentBuilder;
  struct Start {
    std::uint32_t line;   // as CsvRecord::line
    std::uint32_t field;  // the index of its first field in field_ends_
  };
  CsvEncoding encoding_ = CsvEncoding::Cp932;
  std::string bytes_;
  std::vector<std::uint32_t> field_ends_;
  std::vector<Start> records_;
};

// Called as the file is read and parsed, with the work done and the work in all; returning
// false stops the reading, which then throws CsvCancelled.
using CsvProgress = std::function<bool(std::size_t done, std::size_t total)>;

class CsvCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the CSV file's reading was cancelled"; }
};

// Both throw CsvFailure, or CsvCancelled when `progress` says so.
CsvDocument ReadCsv(std::string_view bytes, const CsvProgress& progress = {});
// Reads to the end of the file, and refuses it when its size or modification time changed
// while it was read (a file still being written).
CsvDocument ReadCsvFile(const std::filesystem::path& file, const CsvProgress& progress = {});

// The encoding's name as the operator knows it.
std::u16string EncodingName(CsvEncoding encoding);

}  // namespace hakobune
