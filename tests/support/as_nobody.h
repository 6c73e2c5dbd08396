#pragma once
// Acting as another user, so that a read-only file or folder is read-only for the test even
// when it runs as root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace hakobune::testing {

inline constexpr uid_t kNobody = 65534;

// The effective user is nobody while this lives, when the test runs as root, so that a
// read-only folder is read-only for the test too.
class AsNobody {
 public:
  AsNobody() : was_root_(::geteuid() == 0) {
    if (was_root_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)) ADD_FAILURE() << "cannot become nobody";
  }
  ~AsNobody() {
    if (was_root_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;

 private:
  bool was_root_;
};

}  // namespace hakobune::testing
