#include "postal/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/descriptor.h"
#include "base/failure.h"

namespace hakobune {

MappedFile::MappedFile(const std::filesystem::path& file) {
  // The descriptor is needed only until the mapping exists.
  const Descriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw Failure(FailureCode::FileNotFound, "cannot open " + file.string());
  struct stat status {};
  if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw Failure(FailureCode::InvalidArgument, "not a plain file: " + file.string());
  size_ = static_cast<std::size_t>(status.st_size);
  if (size_ == 0) return;  // nothing to map; the reader finds the table cut off
  void* address = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (address == MAP_FAILED) throw Failure(FailureCode::InvalidArgument, "cannot map " + file.string());
  address_ = address;
}

MappedFile::~MappedFile() {
  if (address_ != nullptr) munmap(address_, size_);
}

}  // namespace hakobune
