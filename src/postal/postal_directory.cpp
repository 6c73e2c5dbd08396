#include "postal/postal_directory.h"

#include "postal/postal_code.h"

namespace hakobune {

const PostalTable* PostalDirectory::Table() {
  // The table is tried once: a missing or damaged file is not read again on every lookup.
  if (!table_ && !read_failure_) {
    try {
      table_ = PostalTable::Read(table_file_);
    } catch (const Failure& failure) {
      read_failure_ = failure;
    }
  }
  return table_ ? &*table_ : nullptr;
}

std::vector<PostalPlace> PostalDirectory::Find(const std::u16string& typed_code) {
  const std::optional<std::uint32_t> code = ReadPostalCode(typed_code);
  if (!code) return {};
  const PostalTable* table = Table();
  return table ? table->Find(*code) : std::vector<PostalPlace>{};
}

}  // namespace hakobune
