#pragma once
// Where the book keeps its entries. Every change is one transaction: it happens whole or
// not at all, and a failure leaves the book as it was and throws a Failure that says why.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "book/book_entry.h"
#include "text/failure.h"

namespace hakobune {

// A failure of the book, with the sentence the operator is told.
class BookFailure : public Failure {
 public:
  explicit BookFailure(std::u16string message)
      : Failure(FailureCode::NoAccess, "destination book"), message_(std::move(message)) {}
  const std::u16string& message() const { return message_; }

 private:
  std::u16string message_;
};

// What an import does with an entry whose name and telephone are already in the book.
enum class DuplicateChoice { Skip, Update };

struct ImportCounts {
  std::size_t added = 0;
  std::size_t updated = 0;
  std::size_t skipped = 0;
};

class BookStorage {
 public:
  virtual ~BookStorage() = default;

  // Every entry, as the storage holds it now (another program may have changed it).
  virtual std::vector<BookEntry> All() = 0;
  // Keeps a new entry and returns it with its id and dates.
  virtual BookEntry Add(const BookEntry& entry) = 0;
  // Replaces the destination fields of the entry with this id; its changed date moves.
  virtual BookEntry Update(const BookEntry& entry) = 0;
  virtual void Remove(std::int64_t id) = 0;
  virtual void MarkPrinted(std::span<const std::int64_t> ids) = 0;
  // All or nothing: either every entry is added, updated or skipped, or none is.
  virtual ImportCounts Import(std::span<const BookEntry> entries, DuplicateChoice duplicates) = 0;
};

}  // namespace hakobune
