#pragma once
// The postal code lookup as the window uses it: the table is read on the first lookup, not
// at start-up, and a table that cannot be read makes every code unknown.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "postal/postal_table.h"

namespace hakobune {

class PostalDirectory {
 public:
  explicit PostalDirectory(std::filesystem::path table_file) : table_file_(std::move(table_file)) {}

  // The places of a code typed in either form the postal code check accepts; empty for
  // anything else and for an unknown code.
  std::vector<PostalPlace> Find(const std::u16string& typed_code);

  // Why the table could not be read, once a lookup has tried.
  const std::optional<Failure>& read_failure() const { return read_failure_; }

 private:
  const PostalTable* Table();

  std::filesystem::path table_file_;
  std::optional<PostalTable> table_;
  std::optional<Failure> read_failure_;
};

}  // namespace hakobune
