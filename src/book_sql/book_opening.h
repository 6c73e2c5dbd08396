#pragma once
// Which book a desk opens: the office's server when one is named, otherwise
// okurisaki.sqlite beside kankyo.txt.
#include <filesystem>
#include <memory>
#include <optional>

#include "book/book_shelf.h"
#include "book/server_address.h"
#include "book_sql/sql_book.h"
#include "book_sql/sqlite_book.h"

namespace hakobune {

struct BookChoice {
  std::optional<ServerAddress> server;
  std::filesystem::path settings_folder;  // holds kankyo.txt, and the desk's own book
};

// Opens the chosen book; throws BookFailure.
std::unique_ptr<SqlBook> OpenBook(const BookChoice& choice);

// The history of printed waybills in the chosen book; and the desk's waiting file, made
// only when `create` (otherwise nothing when there is none). Both throw BookFailure.
std::unique_ptr<PrintHistory> OpenHistory(const BookChoice& choice);
std::unique_ptr<PrintHistory> OpenWaitingHistory(const BookChoice& choice, bool create);

// The chosen book as the windows reach it.
std::shared_ptr<const BookShelf> ShelfFor(const BookChoice& choice);

}  // namespace hakobune
