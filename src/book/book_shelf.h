#pragma once
// Which book a desk works on, as the windows need it. The program's start chooses the book
// (the office's server, or the file beside kankyo.txt) and hands the windows a shelf, so
// that they open and copy books without knowing the engine behind them.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "book/book_storage.h"

namespace hakobune {

class BookShelf {
 public:
  virtual ~BookShelf() = default;

  // A new connection to the chosen book, belonging to the calling thread. Throws BookFailure.
  virtual std::unique_ptr<BookStorage> Open() const = 0;

  // What the book window's title names: the file, or the server's host/database.
  virtual std::u16string Place() const = 0;

  // Whether the desk has a book of its own beside a shared one that it may copy across.
  virtual bool HasDeskBookBeside() const { return false; }

  // Copies the desk's own book into the shared one in one transaction, keeping dates.
  // `go_on` hears how many entries are copied so far; when it answers false, nothing is
  // written and the answer is empty. Throws BookFailure.
  virtual std::optional<ImportCounts> CopyDeskBookIn(const std::function<bool(std::size_t copied)>& go_on) const {
    (void)go_on;
    return std::nullopt;
  }
};

}  // namespace hakobune
