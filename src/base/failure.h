#pragma once
// One rule for failures: the core throws only Failure, and an ordinary outcome is a value, not an exception.
// Code that passes over a failure catches Failure alone; a library's exception is caught where it is thrown.
// Anything else is a programming error: the window's last resort names it, and the program goes on.
//
// Failures are values with a code, so that the places that pass over or stop on a failure
// can tell them apart: the print job stops on a printer failure alone, and the settings
// messages are chosen by the code. Codes count from 1: where a code travels as a number, 0
// means none.
#include <memory>
#include <stdexcept>
#include <string>

namespace hakobune {

enum class FailureCode : int {
  InvalidArgument = 1,  // a value the step cannot take: a size of 0, a printer number past the list
  Overflow,             // a number too large for the kind it is read into
  NotANumber,           // a text read as a number holds none
  ConverterMissing,     // the system library lacks a converter (code page 932 in iconv)
  LibraryFailed,        // a system library stopped in a way it never should
  FileNotOpen,          // a read from a settings file that could not be opened
  FileNotFound,
  PastEndOfFile,
  NoAccess,
  PrinterFailure,  // the page will not reach the printer; ends a print job
  NotInCodePage,   // a text holds a character that code page 932 cannot store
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
