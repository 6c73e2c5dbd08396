// What only the file book has, on real SQLite files: the write-ahead log a second program
// reads through, a lock held by another program, and every fault of the file ending in a
// sentence for the operator with the file left as it was. What both engines share is in
// book_engines_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <random>

#include "book_sql/sqlite_book.h"
#include "support/book_entries.h"
#include "support/book_faults.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::AsNobody;
using testing::kNobody;
using testing::LockHolder;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using testing::Entry;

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

TEST_F(SqliteBookTest, ASecondProgramReadsThroughTheWriteAheadLog) {
  SqliteBook first(file());
  SqliteBook second(file());
  first.Add(Entry(u"山田　花子"));
  EXPECT_EQ(second.All().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "okurisaki.sqlite-wal"));
}

TEST_F(SqliteBookTest, AnImportMeetingAHeldLockSaysSoAndKeepsNothing) {
  SqliteBook book(file());
  book.Add(Entry(u"山田"));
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
    EXPECT_NE(failure.message().find(u"お届け先帳 okurisaki.sqlite が壊れています"), std::u16string::npos);
  }
  EXPECT_TRUE(ReadBytes(file()) == noise) << "the damaged file was changed";
  // The desk's file of records waiting for the office's book is called by its own name.
  const std::filesystem::path waiting = file().parent_path() / kWaitingHistoryFileName;
  WriteBytes(waiting, noise);
  try {
    SqliteBook book(waiting);
    ADD_FAILURE() << "a damaged file opened";
  } catch (const BookFailure& failure) {
    EXPECT_NE(failure.message().find(u"送信待ちの発行履歴 hakkou-rireki-soushinmachi.sqlite が壊れています"),
              std::u16string::npos)
        << testing::Utf8(failure.message());
  }

  // A file of a newer program, and a database that is not a book.
  for (const char* sql : {"PRAGMA user_version = 99", "CREATE TABLE other (x)"}) {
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
    // As root the book is made and opened as nobody, for whom the permissions hold.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(sub.c_str(), kNobody, kNobody), 0);
    }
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

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Customers' addresses and telephones: a new book and the files SQLite keeps beside it are
// the owner's alone, whatever the umask; a book the office has opened to its group stays so.
TEST_F(SqliteBookTest, ANewBookIsItsOwnersAloneAndAnExistingBooksModeIsKept) {
  const mode_t umask_before = ::umask(022);
  {
    SqliteBook book(file());
    book.Add(Entry(u"山田"));
    for (const char* name : {kBookFileName, "okurisaki.sqlite-wal", "okurisaki.sqlite-shm"})
      EXPECT_EQ(ModeOf(folder.path() / name), 0600u) << name;
  }
  const std::filesystem::path shared = folder.path() / "shared";
  std::filesystem::create_directory(shared);
  WriteBytes(shared / kBookFileName, "");
  ASSERT_EQ(::chmod((shared / kBookFileName).c_str(), 0660), 0);
  {
    SqliteBook book(shared / kBookFileName);
    book.Add(Entry(u"山田"));
    for (const char* name : {kBookFileName, "okurisaki.sqlite-wal", "okurisaki.sqlite-shm"})
      EXPECT_EQ(ModeOf(shared / name), 0660u) << name;
  }
  ::umask(umask_before);
}

// A share not mounted yet: the book is not made anew where the link points, as kankyo.txt.
TEST_F(SqliteBookTest, ALinkToAMissingBookIsToldWithItsTargetAndNothingIsWritten) {
  const std::filesystem::path share = folder.path() / "share";
  std::filesystem::create_directory(share);
  std::filesystem::create_symlink(share / "okurisaki.sqlite", file());
  try {
    SqliteBook book(file());
    ADD_FAILURE() << "opened a link to nothing";
  } catch (const BookFailure& failure) {
    EXPECT_EQ(failure.message(),
              u"お届け先帳 okurisaki.sqlite はリンクですが、リンク先「" +
                  testing::Utf16((share / "okurisaki.sqlite").string()) +
                  u"」がありません。何も書き込んでいません。リンク先のフォルダーがつながっているか確かめてください。");
  }
  EXPECT_TRUE(std::filesystem::is_empty(share));
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
}

// Opened once while read-only, the book left its -shm read-only; made writable again, the
// book is written again.
TEST_F(SqliteBookTest, ABookMadeWritableAgainIsWritableThoughItsSharedMemoryWasLeftReadOnly) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
  }
  AsNobody nobody;
  SqliteBook(file()).Add(Entry(u"山田"));
  std::filesystem::remove(folder.path() / "okurisaki.sqlite-shm");
  ASSERT_EQ(::chmod(file().c_str(), 0400), 0);
  try {
    SqliteBook(file()).All();
  } catch (const BookFailure&) {
    // Refused or read: either way SQLite may leave a read-only -shm behind.
  }
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "okurisaki.sqlite-shm"));
  ASSERT_EQ(ModeOf(folder.path() / "okurisaki.sqlite-shm") & 0200, 0u) << "the case this test is about";
  ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
  SqliteBook book(file());
  book.Add(Entry(u"鈴木"));
  EXPECT_EQ(book.All().size(), 2u);
  EXPECT_EQ(SqliteBook(file()).All().size(), 2u);
}

}  // namespace
}  // namespace hakobune
