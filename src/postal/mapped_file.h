#pragma once
// A file mapped read-only into memory, unmapped when it goes out of scope. The postal code
// table is used where it lies: nothing is copied, and only the pages a lookup reads come in.
#include <filesystem>
#include <string_view>

namespace hakobune {

class MappedFile {
 public:
  // Fails with FailureCode::FileNotFound when the file cannot be opened, and with
  // FailureCode::InvalidArgument when it cannot be mapped.
  explicit MappedFile(const std::filesystem::path& file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace hakobune
