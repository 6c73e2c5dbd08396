#include "book_sql/book_opening.h"

#include <exception>
#include <vector>

#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"

namespace hakobune {

namespace {

// Entries read from the desk's book and written to the server's at a time.
constexpr std::size_t kCopyPieceEntries = 2000;

// Thrown inside the copy's transaction, which is then rolled back.
class CopyStopped : public std::exception {
 public:
  const char* what() const noexcept override { return "the copy of the book was stopped"; }
};

class SqlShelf : public BookShelf {
 public:
  explicit SqlShelf(BookChoice choice) : choice_(std::move(choice)) {}

  std::unique_ptr<BookStorage> Open() const override { return OpenBook(choice_); }

  std::u16string Place() const override {
    if (choice_.server) return QString::fromStdString(ShownPlace(*choice_.server)).toStdU16String();
    return QString::fromStdString(DeskBook().string()).toStdU16String();
  }

  bool HasDeskBookBeside() const override { return choice_.server && std::filesystem::exists(DeskBook()); }

  std::optional<ImportCounts> CopyDeskBookIn(const std::function<bool(std::size_t copied)>& go_on) const override {
    const std::unique_ptr<SqlBook> shared = OpenBook(choice_);
    SqliteBook desk(DeskBook());
    try {
      return shared->CopyIn([&](const EntryWriter& write) {
        std::size_t copied = 0;
        bool going_on = true;
        desk.Each(kCopyPieceEntries, [&](std::vector<BookEntry>& piece) {
          write(piece);
          copied += piece.size();
          return going_on = go_on(copied);
        });
        if (!going_on) throw CopyStopped();
      });
    } catch (const CopyStopped&) {
      return std::nullopt;
    }
  }

 private:
  BookChoice choice_;

  std::filesystem::path DeskBook() const { return choice_.settings_folder / kBookFileName; }
};

}  // namespace

std::unique_ptr<SqlBook> OpenBook(const BookChoice& choice) {
  if (choice.server) return std::make_unique<ServerBook>(*choice.server);
  return std::make_unique<SqliteBook>(choice.settings_folder / kBookFileName);
}

std::unique_ptr<PrintHistory> OpenHistory(const BookChoice& choice) { return OpenBook(choice); }

std::unique_ptr<PrintHistory> OpenWaitingHistory(const BookChoice& choice, bool create) {
  const std::filesystem::path file = choice.settings_folder / kWaitingHistoryFileName;
  if (!create && !std::filesystem::exists(file)) return nullptr;
  return std::make_unique<SqliteBook>(file);
}

std::shared_ptr<const BookShelf> ShelfFor(const BookChoice& choice) { return std::make_shared<SqlShelf>(choice); }

}  // namespace hakobune
