// CSV files and a real SQLite book: fixtures in code page 932 and UTF-8 imported with
// duplicates skipped or updated, the book exported and imported again into another book
// unchanged, and an import of 100,000 rows killed half way leaving the book as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/cp932.h"
#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "book_sql/sqlite_book.h"
#include "support/book_generator.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::ReadBytes;
using testing::Utf8;
using testing::WriteBytes;

constexpr char16_t kFixture[] =
    u"氏名,ﾌﾘｶﾞﾅ,会社名・部署,郵便番号,電話番号,住所1,住所2,住所3,品名,ワレモノ・なまもの,お届け時間帯,クール,メモ\r\n"
    u"山田　花子,ﾔﾏﾀﾞ ﾊﾅｺ,総務部,100-0005,03-3211-4567,東京都千代田区,丸の内一丁目,,書類,,午前中,,\"CSV "
    u"から\n二行目\"\r\n"
    u"鈴木　一郎,,,530-0001,06-6345-1234,大阪府大阪市北区,梅田,,花瓶,ワレモノ,,冷蔵,\r\n";

// Entries without the id and dates the storage gives them.
std::vector<BookEntry> Bare(std::vector<BookEntry> entries) {
  for (BookEntry& entry : entries) entry.id = 0, entry.created = entry.changed = entry.last_printed = {};
  return entries;
}

class BookCsvTest : public testing::FormTest {
 protected:
  void SetUp() override { form.Load(); }
  std::filesystem::path book_file() const { return folder.path() / kBookFileName; }
  ImportPlan Plan(const std::filesystem::path& csv) { return PlanImport(ReadCsvFile(csv), form); }
};

TEST_F(BookCsvTest, FixturesInEitherEncodingImportWithDuplicatesSkippedOrUpdated) {
  const std::filesystem::path cp932 = folder.path() / "cp932.csv", utf8 = folder.path() / "utf8.csv";
  WriteBytes(cp932, EncodeCp932(kFixture).bytes);
  WriteBytes(utf8, Utf8(kFixture));
  SqliteBook book(book_file());
  BookEntry kept;
  kept.name = u"山田　花子";
  kept.telephone = u"03-3211-4567";
  kept.note = u"前から";
  book.Add(kept);

  const ImportPlan from_cp932 = Plan(cp932), from_utf8 = Plan(utf8);
  EXPECT_EQ(from_cp932.encoding, CsvEncoding::Cp932);
  EXPECT_EQ(from_utf8.encoding, CsvEncoding::Utf8);
  ASSERT_TRUE(from_cp932.ready());
  EXPECT_EQ(from_cp932.entries, from_utf8.entries);
  EXPECT_EQ(CountDuplicates(from_cp932.entries, book.All()), 1u);

  ImportCounts counts = book.Import(from_cp932.entries, DuplicateChoice::Skip);
  EXPECT_EQ(counts.added, 1u);
  EXPECT_EQ(counts.skipped, 1u);
  EXPECT_EQ(book.All()[0].note, u"前から");
  EXPECT_EQ(book.All()[1].cool, 1);

  counts = book.Import(from_utf8.entries, DuplicateChoice::Update);
  EXPECT_EQ(counts.updated, 2u);
  EXPECT_EQ(counts.added, 0u);
  EXPECT_EQ(book.All()[0].note, u"CSV から\r\n二行目");
  EXPECT_EQ(book.All()[0].address, u"東京都千代田区\r\n丸の内一丁目");
  EXPECT_EQ(book.All()[0].reading, u"ヤマダ ハナコ");  // half-width in the file, kept full-width
  EXPECT_EQ(book.All()[1].reading, u"");
}

TEST_F(BookCsvTest, AnExportedBookImportsIntoAnotherBookUnchanged) {
  {
    SqliteBook book(book_file());
    book.Import(testing::GeneratedBook(300), DuplicateChoice::Skip);
  }
  SqliteBook book(book_file());
  for (CsvEncoding encoding : {CsvEncoding::Cp932, CsvEncoding::Utf8WithBom}) {
    const std::filesystem::path csv = folder.path() / "exported.csv";
    const CsvWriting writing = WriteBookCsv(book.All(), encoding);
    ASSERT_TRUE(writing.ok());
    WriteBytes(csv, writing.bytes);
    const std::filesystem::path other_file = folder.path() / (encoding == CsvEncoding::Cp932 ? "a.sqlite" : "b.sqlite");
    SqliteBook other(other_file);
    const ImportPlan plan = Plan(csv);
    ASSERT_TRUE(plan.ready()) << plan.bad.size() << " bad rows";
    EXPECT_EQ(other.Import(plan.entries, DuplicateChoice::Skip).added, 300u);
    EXPECT_EQ(Bare(other.All()), Bare(book.All()));
  }
}

// The import program is killed once its transaction has written into the book's
// write-ahead log; the book must then read exactly as before.
TEST_F(BookCsvTest, AnImportKilledHalfWayLeavesTheBookAsItWas) {
  std::vector<BookEntry> generated = testing::GeneratedBook(100000);
  std::vector<BookEntry> before;
  {
    SqliteBook book(book_file());
    // Three of the rows are already in the book with another note: the import updates them.
    for (std::size_t i : {0u, 500u, 99999u}) {
      BookEntry old = generated[i];
      old.note = u"インポートの前";
      book.Add(old);
    }
    before = book.All();
  }
  const std::filesystem::path csv = folder.path() / "many.csv";
  WriteBytes(csv, WriteBookCsv(generated, CsvEncoding::Cp932).bytes);
  const std::filesystem::path wal = folder.path() / "okurisaki.sqlite-wal";

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    execl(HAKOBUNE_IMPORT_CHILD, HAKOBUNE_IMPORT_CHILD, book_file().c_str(), csv.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  char said[11] = {};
  EXPECT_EQ(read(ends[0], said, 10), 10);
  EXPECT_STREQ(said, "importing\n");
  close(ends[0]);
  // Wait until the transaction has put a megabyte into the log, then kill it.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  std::error_code no_file;
  while (std::filesystem::file_size(wal, no_file) < (1u << 20) && std::chrono::steady_clock::now() < give_up &&
         waitpid(child, nullptr, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::uintmax_t logged = std::filesystem::file_size(wal, no_file);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the import ended before it was killed";
  EXPECT_GE(logged, 1u << 20) << "killed before the import wrote anything";

  SqliteBook book(book_file());
  EXPECT_EQ(book.All(), before);
  // And the book still takes the whole import.
  const ImportPlan plan = Plan(csv);
  ASSERT_TRUE(plan.ready());
  const ImportCounts counts = book.Import(plan.entries, DuplicateChoice::Update);
  EXPECT_EQ(counts.added, 99997u);
  EXPECT_EQ(counts.updated, 3u);
}

}  // namespace
}  // namespace hakobune
