// The destination book on real SQLite files: kept across openings, shared with a second
// program, brought up from a version-1 file, and every fault ending in a sentence for the
// operator with the file left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <random>

#include "platform/sqlite_book.h"
#include "support/book_faults.h"
#include "support/form_fixture.h"

namespace hakobune {
namespace {

using testing::AsNobody;
using testing::kNobody;
using testing::LockHolder;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

BookEntry Entry(const std::u16string& name, const std::u16string& telephone = u"03-3211-4567") {
  BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = telephone;
  entry.address = u"東京都千代田区丸の内\r\n一丁目";
  entry.name = name;
  entry.item_name = u"花瓶";
  entry.handling = 1;
  entry.time_band = 3;
  entry.cool = 0;
  entry.company = u"総務部";
  entry.note = u"月曜着";
  return entry;
}

// Runs SQL on a file through a connection of the test's own.
void RunSql(const std::filesystem::path& file, std::initializer_list<const char*> statements) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-writer"));
    db.setDatabaseName(QString::fromStdString(file.string()));
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    for (const char* sql : statements) ASSERT_TRUE(query.exec(QString::fromUtf8(sql))) << sql;
  }
  QSqlDatabase::removeDatabase(QStringLiteral("test-writer"));
}

class SqliteBookTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file() const { return folder.path() / kBookFileName; }
};

TEST_F(SqliteBookTest, EntriesAreKeptAcrossOpeningsAndASecondProgramSeesTheChanges) {
  SqliteBook first(file());
  SqliteBook second(file());
  const BookEntry added = first.Add(Entry(u"山田　花子"));
  EXPECT_GT(added.id, 0);
  EXPECT_EQ(added.created.size(), 19u);
  EXPECT_EQ(added.changed, added.created);
  EXPECT_TRUE(added.last_printed.empty());
  BookEntry without_dates = added;
  without_dates.id = 0;
  without_dates.created = without_dates.changed = {};
  EXPECT_EQ(without_dates, Entry(u"山田　花子"));

  ASSERT_EQ(second.All().size(), 1u);
  EXPECT_EQ(second.All()[0], added);

  BookEntry changed = added;
  changed.note = u"火曜着";
  second.Update(changed);
  const std::int64_t ids[] = {added.id};
  second.MarkPrinted(ids);
  EXPECT_EQ(first.All()[0].note, u"火曜着");
  EXPECT_EQ(first.All()[0].last_printed.size(), 19u);

  const BookEntry other = first.Add(Entry(u"鈴木"));
  first.Remove(added.id);
  ASSERT_EQ(second.All().size(), 1u);
  EXPECT_EQ(second.All()[0].id, other.id);

  EXPECT_TRUE(std::filesystem::exists(folder.path() / "okurisaki.sqlite-wal"));
}

TEST_F(SqliteBookTest, AVersionOneFileIsBroughtUpKeepingItsEntries) {
  RunSql(file(), {"CREATE TABLE entries (id INTEGER PRIMARY KEY, postal_code TEXT NOT NULL, telephone TEXT NOT NULL, "
                  "address TEXT NOT NULL, name TEXT NOT NULL, item_name TEXT NOT NULL, handling INTEGER NOT NULL, "
                  "time_band INTEGER NOT NULL, cool INTEGER NOT NULL, created TEXT NOT NULL, changed TEXT NOT NULL)",
                  "INSERT INTO entries VALUES (7, '530-0001', '06-6345-1234', '大阪府大阪市北区', '金子商店', '書類', "
                  "2, 0, 1, '2023-04-01 09:00:00', '2023-05-01 10:00:00')",
                  "PRAGMA user_version = 1"});
  {
    SqliteBook book(file());
    const std::vector<BookEntry> entries = book.All();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, 7);
    EXPECT_EQ(entries[0].name, u"金子商店");
    EXPECT_EQ(entries[0].time_band, 0);
    EXPECT_EQ(entries[0].cool, 1);
    EXPECT_EQ(entries[0].created, u"2023-04-01 09:00:00");
    EXPECT_TRUE(entries[0].company.empty());
    EXPECT_TRUE(entries[0].last_printed.empty());
    book.Add(Entry(u"山田"));
  }
  SqliteBook reopened(file());
  EXPECT_EQ(reopened.All().size(), 2u);
}

TEST_F(SqliteBookTest, ImportIsAllOrNothingAndDuplicatesAreSkippedOrUpdated) {
  SqliteBook book(file());
  book.Add(Entry(u"山田"));
  std::vector<BookEntry> rows = {Entry(u"山田"), Entry(u"鈴木"), Entry(u"鈴木", u"06-1111-2222")};
  rows[0].note = u"更新";
  ImportCounts counts = book.Import(rows, DuplicateChoice::Skip);
  EXPECT_EQ(counts.added, 2u);
  EXPECT_EQ(counts.skipped, 1u);
  EXPECT_EQ(book.All()[0].note, u"月曜着");
  counts = book.Import(rows, DuplicateChoice::Update);
  EXPECT_EQ(counts.updated, 3u);
  EXPECT_EQ(book.All()[0].note, u"更新");
  EXPECT_EQ(book.All().size(), 3u);

  // A failure half way (another program holds the lock) keeps none of the import.
  const std::vector<BookEntry> before = book.All();
  {
    LockHolder lock(file());
    const std::vector<BookEntry> more = {Entry(u"田中"), Entry(u"佐藤")};
    try {
      book.Import(more, DuplicateChoice::Skip);
      ADD_FAILURE() << "the import went through a held lock";
    } catch (const BookFailure& failure) {
      EXPECT_NE(failure.message().find(u"使用中"), std::u16string::npos);
    }
  }
  EXPECT_EQ(book.All(), before);
}

TEST_F(SqliteBookTest, AFileThatCannotBeUsedIsReportedAndLeftAsItWas) {
  // A damaged file: random bytes where the book should be.
  std::mt19937 random(13);
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  WriteBytes(file(), noise);
  try {
    SqliteBook book(file());
    ADD_FAILURE() << "a damaged file opened";
  } catch (const BookFailure& failure) {
    EXPECT_NE(failure.message().find(u"壊れています"), std::u16string::npos);
  }
  EXPECT_TRUE(ReadBytes(file()) == noise) << "the damaged file was changed";

  // A file of a newer program, and a database that is not a book.
  for (const char* sql : {"PRAGMA user_version = 3", "CREATE TABLE other (x)"}) {
    std::filesystem::remove(file());
    RunSql(file(), {sql});
    const std::string bytes = ReadBytes(file());
    EXPECT_THROW(SqliteBook{file()}, BookFailure) << sql;
    EXPECT_TRUE(ReadBytes(file()) == bytes) << "the file was changed: " << sql;
  }
}

TEST_F(SqliteBookTest, AReadOnlyFolderIsReportedWhetherTheBookExistsOrNot) {
  const std::filesystem::path empty = folder.path() / "empty";
  const std::filesystem::path kept = folder.path() / "kept";
  for (const auto& sub : {empty, kept}) {
    std::filesystem::create_directory(sub);
    ASSERT_EQ(::chown(sub.c_str(), kNobody, kNobody), 0);
  }
  {
    AsNobody nobody;
    SqliteBook(kept / kBookFileName).Add(Entry(u"山田"));
  }
  for (const auto& sub : {empty, kept})
    std::filesystem::permissions(sub, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string bytes = ReadBytes(kept / kBookFileName);
  for (const auto& sub : {empty, kept}) {
    AsNobody nobody;
    try {
      SqliteBook book(sub / kBookFileName);
      ADD_FAILURE() << "opened in a read-only folder: " << sub;
    } catch (const BookFailure& failure) {
      EXPECT_NE(failure.message().find(u"書き込め"), std::u16string::npos) << sub;
    }
  }
  EXPECT_TRUE(ReadBytes(kept / kBookFileName) == bytes) << "the kept book was changed";
  EXPECT_FALSE(std::filesystem::exists(empty / kBookFileName));
}

}  // namespace
}  // namespace hakobune
