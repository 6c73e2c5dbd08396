#include "platform/book_opening.h"

#include "platform/server_book.h"
#include "platform/sqlite_book.h"

namespace hakobune {

std::unique_ptr<SqlBook> OpenBook(const BookChoice& choice) {
  if (choice.server) return std::make_unique<ServerBook>(*choice.server);
  return std::make_unique<SqliteBook>(choice.settings_folder / kBookFileName);
}

QString BookPlace(const BookChoice& choice) {
  if (choice.server) return QString::fromStdString(ShownPlace(*choice.server));
  return QString::fromStdString((choice.settings_folder / kBookFileName).string());
}

}  // namespace hakobune
