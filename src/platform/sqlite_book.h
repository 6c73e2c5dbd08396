#pragma once
// The destination book in an SQLite file (okurisaki.sqlite beside kankyo.txt) through Qt
// SQL. Each change is one transaction; values are always bound, never written into the
// SQL. The file is opened in WAL mode, so a second program on the same folder reads while
// this one writes and sees its changes on its next search.
#include <QString>
#include <filesystem>

#include "book/book_storage.h"

namespace hakobune {

inline constexpr char kBookFileName[] = "okurisaki.sqlite";
// The schema this program writes; older files are brought up to it when opened.
inline constexpr int kBookSchemaVersion = 2;

class SqliteBook : public BookStorage {
 public:
  // Opens or creates the book; throws BookFailure with the reason when the file cannot
  // be used (damaged, locked, in a read-only folder, written by a newer program). The
  // file is never replaced or emptied on a failure.
  explicit SqliteBook(const std::filesystem::path& file);
  ~SqliteBook() override;
  SqliteBook(const SqliteBook&) = delete;
  SqliteBook& operator=(const SqliteBook&) = delete;

  std::vector<BookEntry> All() override;
  BookEntry Add(const BookEntry& entry) override;
  BookEntry Update(const BookEntry& entry) override;
  void Remove(std::int64_t id) override;
  void MarkPrinted(std::span<const std::int64_t> ids) override;
  ImportCounts Import(std::span<const BookEntry> entries, DuplicateChoice duplicates) override;

 private:
  void RefuseForeignFile();
  void Migrate();
  BookEntry Read(std::int64_t id);

  QString connection_;
};

}  // namespace hakobune
