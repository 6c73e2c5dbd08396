#pragma once
// The destination book in an SQLite file (okurisaki.sqlite beside kankyo.txt), the book of
// a single desk. The file is opened in WAL mode, so a second program on the same folder
// reads while this one writes and sees its changes on its next search.
#include <filesystem>

#include "book_sql/sql_book.h"

namespace hakobune {

inline constexpr char kBookFileName[] = "okurisaki.sqlite";
// Where a desk keeps the records of its prints while the office's book cannot be written.
inline constexpr char kWaitingHistoryFileName[] = "hakkou-rireki-soushinmachi.sqlite";

class SqliteBook : public SqlBook {
 public:
  // Opens or creates the book; throws BookFailure with the reason when the file cannot
  // be used (damaged, locked, in a read-only folder, written by a newer program). The
  // file is never replaced or emptied on a failure.
  explicit SqliteBook(const std::filesystem::path& file);

  // The file and the ones SQLite keeps beside it.
  std::vector<std::filesystem::path> OwnFiles() const override;

 protected:
  void Connect() override;
  void Configure() override;
  BookFailure FailureOf(const QSqlError& error) const override;

 private:
  std::u16string Named() const;
  void PrepareFiles() const;

  std::filesystem::path file_;
};

}  // namespace hakobune
