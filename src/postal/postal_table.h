#pragma once
// The postal code table: every seven-digit code with the prefecture, city and town it
// stands for, in the file that scripts/update-postal-data.py writes (its layout is
// described there). The table is used where it lies in the file, mapped into memory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "postal/mapped_file.h"

namespace hakobune {

struct PostalPlace {
  std::u16string prefecture;  // 東京都
  std::u16string city;        // 千代田区
  std::u16string town;        // 丸の内; empty when the code covers the whole city or the rest of it
  friend bool operator==(const PostalPlace&, const PostalPlace&) = default;
};

class PostalTable {
 public:
  // Maps the table file; fails with FailureCode::FileNotFound when it cannot be opened and
  // FailureCode::InvalidArgument when it is not a whole, consistent table.
  static PostalTable Read(const std::filesystem::path& file);
  // The same from the file's bytes, held by the table.
  static PostalTable Parse(std::string bytes);

  // The places of a seven-digit code, in the table's order; empty for an unknown code.
  std::vector<PostalPlace> Find(std::uint32_t code) const;

  std::size_t code_rows() const { return codes_.count; }

 private:
  // Where an array of rows lies in the file: codes, or for the blocks the five digits that
  // every code of a block begins with (a tall building whose floors have codes of their
  // own), ascending, each with the number of its town's name and of its city.
  struct Rows {
    std::uint32_t count = 0;
    std::size_t keys = 0, towns = 0, cities = 0;  // byte offsets
  };

  PostalTable(std::unique_ptr<const MappedFile> mapped, std::unique_ptr<const std::string> owned);
  void Lay();          // finds where each part lies
  void Check() const;  // every number that points somewhere points inside the table
  std::uint32_t U32(std::size_t offset) const;
  std::uint16_t U16(std::size_t offset) const;
  std::uint32_t NameEnd(std::uint32_t number) const { return U32(name_ends_ + 4 * std::size_t{number}); }
  std::u16string Name(std::uint32_t number) const;
  void AddPlaces(const Rows& rows, std::uint32_t key, std::vector<PostalPlace>& places) const;

  // The bytes live in one of these, whose addresses stay when the table moves.
  std::unique_ptr<const MappedFile> mapped_;
  std::unique_ptr<const std::string> owned_;
  std::string_view bytes_;

  std::uint32_t name_count_ = 0, city_count_ = 0, text_length_ = 0;
  std::size_t name_ends_ = 0, cities_ = 0, text_ = 0;  // byte offsets
  Rows codes_, blocks_;
};

}  // namespace hakobune
