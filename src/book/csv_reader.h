#pragma once
// Reading a CSV file as Japanese offices exchange them with Excel: code page 932 unless the
// bytes are UTF-8 (with or without a byte order mark), RFC 4180 quoting with line breaks
// inside quoted fields. The file is refused whole, with the line and a sentence for the
// operator, when it cannot be read faithfully: bytes that are not text in the encoding it is
// read in are never turned into U+FFFD.
#include <cstddef>
#include <filesystem>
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

struct CsvRecord {
  std::size_t line = 0;  // the physical line the record starts on, from 1
  std::vector<std::u16string> fields;
  friend bool operator==(const CsvRecord&, const CsvRecord&) = default;
};

struct CsvDocument {
  CsvEncoding encoding = CsvEncoding::Cp932;
  std::vector<CsvRecord> records;  // blank lines are skipped
};

// Both throw CsvFailure.
CsvDocument ReadCsv(std::string_view bytes);
CsvDocument ReadCsvFile(const std::filesystem::path& file);

// The encoding's name as the operator knows it.
std::u16string EncodingName(CsvEncoding encoding);

}  // namespace hakobune
