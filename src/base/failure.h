#pragma once
// One rule for failures: the core throws only Failure, and an ordinary outcome is a value, not an exception.
// Code that passes over a failure catches Failure alone; a library's exception is caught where it is thrown.
// Anything else is a programming error: the window's last resort names it, and the program goes on.
//
// Failures are values with a code, close to the classic runtime error numbers, so that
// the places that pass over or stop on a failure can tell them apart.
#include <memory>
#include <stdexcept>
#include <string>

namespace hakobune {

enum class FailureCode : int {
  InvalidArgument = 5,
  Overflow = 6,
  TypeMismatch = 13,
  LibraryNotLoaded = 48,  // a converter of the system library is missing (code page 932 in iconv)
  InternalError = 51,
  BadFileNumber = 52,  // a read from a settings file that could not be opened
  FileNotFound = 53,
  PastEndOfFile = 62,
  NoAccess = 75,
  PrinterFailure = 482,
  // Ours, not a classic number: a text holds a character that code page 932 cannot store.
  NotInCodePage = 1000,
};

class Failure : public std::runtime_error {
 public:
  Failure(FailureCode code, const std::string& what) : std::runtime_error(what), code_(code) {}
  FailureCode code() const noexcept { return code_; }

  // A copy of the whole failure. A copy by value keeps only the Failure part, so a failure
  // that is kept beyond its catch is kept through this; every derived failure that adds
  // something overrides it.
  virtual std::unique_ptr<Failure> Clone() const { return std::make_unique<Failure>(*this); }

 private:
  FailureCode code_;
};

}  // namespace hakobune
