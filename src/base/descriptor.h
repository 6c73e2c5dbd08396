#pragma once
// A file descriptor that is closed when it goes out of scope, unless closed on purpose first.
#include <unistd.h>

#include <utility>

namespace hakobune {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Hands the descriptor over, for a close whose result matters; this one is then empty.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace hakobune
