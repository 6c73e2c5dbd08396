#pragma once
// Which book a desk opens: the office's server when one is named (--book, or the
// environment variable HAKOBUNE_BOOK_URL), otherwise okurisaki.sqlite beside kankyo.txt.
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "book/server_address.h"
#include "platform/sql_book.h"

namespace hakobune {

inline constexpr char kBookUrlVariable[] = "HAKOBUNE_BOOK_URL";

struct BookChoice {
  std::optional<ServerAddress> server;
  std::filesystem::path settings_folder;  // holds kankyo.txt, and the desk's own book
};

// Opens the chosen book; throws BookFailure.
std::unique_ptr<SqlBook> OpenBook(const BookChoice& choice);

// What the book window's title names: the file, or the server's host/database.
QString BookPlace(const BookChoice& choice);

}  // namespace hakobune
