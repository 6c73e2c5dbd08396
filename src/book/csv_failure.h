#pragma once
// A CSV file that cannot be read or written, with the sentence the operator is told.
#include <memory>
#include <string>
#include <utility>

#include "base/failure.h"

namespace hakobune {

class CsvFailure : public Failure {
 public:
  explicit CsvFailure(std::u16string message)
      : Failure(FailureCode::InvalidArgument, "CSV file"), message_(std::move(message)) {}
  const std::u16string& message() const { return message_; }
  std::unique_ptr<Failure> Clone() const override { return std::make_unique<CsvFailure>(*this); }

 private:
  std::u16string message_;
};

}  // namespace hakobune
