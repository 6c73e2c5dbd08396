// The destination book on both engines through one suite: a real SQLite file, and a real
// PostgreSQL server started privately (tests/support/private_postgres.h). Entries kept and
// shared, an old book brought up, imports whole or not at all, old and foreign books
// refused unchanged, stale changes refused, text that looks like SQL kept as text, and a
// desk's own book copied in keeping the newer entry.
#include <gtest/gtest.h>

#include <algorithm>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>

#include "book/book_search.h"
#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "support/book_entries.h"
#include "support/form_fixture.h"
#include "support/private_postgres.h"
#include "ui/qt_text.h"

namespace hakobune {
namespace {

using testing::PrivatePostgres;

using testing::Entry;

BookEntry WithoutStorage(BookEntry entry) {
  entry.id = entry.version = 0;
  entry.created = entry.changed = entry.last_printed = {};
  return entry;
}

std::u16string FailureOf(const std::function<void()>& work, BookFault* fault = nullptr) {
  try {
    work();
  } catch (const BookFailure& failure) {
    if (fault) *fault = failure.fault();
    return failure.message();
  }
  return {};
}

class BookEngineTest : public ::testing::TestWithParam<BookEngine> {
 protected:
  void SetUp() override {
    if (GetParam() == BookEngine::kPostgresql) {
      std::string why_not;
      server_ = PrivatePostgres::Shared(why_not);
      if (!server_) GTEST_SKIP() << why_not;
      address_ = server_->NewBook();
    }
  }

  std::unique_ptr<SqlBook> Open() {
    if (GetParam() == BookEngine::kSqlite) return std::make_unique<SqliteBook>(folder_.path() / kBookFileName);
    return std::make_unique<ServerBook>(address_);
  }

  // Runs statements on the book's database through a connection of the test's own; the
  // statements differ by engine where the test writes what another program would.
  void RunSql(std::initializer_list<const char*> sqlite, std::initializer_list<const char*> postgresql) {
    if (GetParam() == BookEngine::kPostgresql) {
      // As the desk's role, as an older program at the desk would have written them.
      for (const char* sql : postgresql)
        server_->AdminSql(address_.database, std::string("SET ROLE ") + testing::kDeskRole + "; " + sql);
      return;
    }
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-writer"));
      db.setDatabaseName(QString::fromStdString((folder_.path() / kBookFileName).string()));
      ASSERT_TRUE(db.open());
      QSqlQuery query(db);
      for (const char* sql : sqlite) ASSERT_TRUE(query.exec(QString::fromUtf8(sql))) << sql;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-writer"));
  }

  testing::TempFolder folder_;
  PrivatePostgres* server_ = nullptr;
  ServerAddress address_;
};

TEST_P(BookEngineTest, EntriesAreKeptAcrossOpeningsAndASecondConnectionSeesTheChanges) {
  std::unique_ptr<SqlBook> first = Open();
  std::unique_ptr<SqlBook> second = Open();
  const std::string empty_mark = second->ChangeMark();
  const BookEntry added = first->Add(Entry(u"山田　花子"));
  EXPECT_GT(added.id, 0);
  EXPECT_EQ(added.version, 1);
  EXPECT_EQ(added.created.size(), 19u);
  EXPECT_EQ(added.changed, added.created);
  EXPECT_TRUE(added.last_printed.empty());
  EXPECT_EQ(WithoutStorage(added), Entry(u"山田　花子"));
  ASSERT_EQ(second->All().size(), 1u);
  EXPECT_EQ(second->All()[0], added);

  // Each kind of change by the other connection moves the mark a search looks at.
  std::string mark = second->ChangeMark();
  EXPECT_NE(mark, empty_mark);
  BookEntry changed = added;
  changed.note = u"火曜着";
  second->Update(changed);
  EXPECT_NE(first->ChangeMark(), mark);
  mark = first->ChangeMark();
  EXPECT_TRUE(second->MarkPrinted(first->All()[0]));
  EXPECT_NE(first->ChangeMark(), mark);
  EXPECT_EQ(first->All()[0].note, u"火曜着");
  EXPECT_EQ(first->All()[0].version, 2) << "printing moves no version";
  EXPECT_EQ(first->All()[0].last_printed.size(), 19u);

  const BookEntry other = first->Add(Entry(u"鈴木"));
  mark = second->ChangeMark();
  first->Remove(first->All()[0]);
  EXPECT_NE(second->ChangeMark(), mark);
  ASSERT_EQ(second->All().size(), 1u);
  EXPECT_EQ(second->All()[0].id, other.id);

  first.reset();
  second.reset();
  ASSERT_EQ(Open()->All().size(), 1u);
}

TEST_P(BookEngineTest, EntriesAreReadInPiecesInTheOrderOfAllAndTheTakerCanStop) {
  std::unique_ptr<SqlBook> book = Open();
  for (const char16_t* name : {u"一", u"二", u"三", u"四", u"五"}) book->Add(Entry(name));
  book->Remove(book->All()[1]);  // a gap in the ids
  const std::vector<BookEntry> all = book->All();
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{5}}) {
    std::vector<BookEntry> read;
    std::vector<std::size_t> sizes;
    book->Each(chunk, [&](std::vector<BookEntry>& piece) {
      sizes.push_back(piece.size());
      for (BookEntry& entry : piece) read.push_back(std::move(entry));
      return true;
    });
    EXPECT_EQ(read, all) << "pieces of " << chunk;
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], chunk);
  }
  std::size_t pieces = 0;
  book->Each(1, [&](std::vector<BookEntry>&) { return ++pieces < 2; });
  EXPECT_EQ(pieces, 2u);
}

// The list sorts a large book through the engine; it must give the order the list gave
// when it sorted in memory: by the characters' numbers, ties by id, in both directions.
TEST_P(BookEngineTest, TheEngineSortsAColumnAsTheListSortedIt) {
  std::unique_ptr<SqlBook> book = Open();
  for (const char16_t* name : {u"山田", u"やまだ", u"ヤマダ", u"ﾔﾏﾀﾞ", u"Yamada", u"yamada", u"Ｙａｍａｄａ", u"山田",
                               u"", u"𠮷田", u"\uFF5E波", u"a b", u"ab"}) {
    BookEntry entry = Entry(name);
    entry.note = name[0] == u'山' ? u"同じ名前" : u"";
    book->Add(entry);
  }
  for (const ListColumn column : {ListColumn::kName, ListColumn::kNote, ListColumn::kCreated})
    for (const bool ascending : {true, false})
      EXPECT_EQ(book->IdsInOrder(column, ascending), book->BookStorage::IdsInOrder(column, ascending))
          << static_cast<int>(column) << (ascending ? " ascending" : " descending");
}

TEST_P(BookEngineTest, AVersionOneBookIsBroughtUpKeepingItsEntries) {
  const char* const kVersion1 =
      "CREATE TABLE entries (id %1, postal_code TEXT NOT NULL, telephone TEXT NOT NULL, "
      "address TEXT NOT NULL, name TEXT NOT NULL, item_name TEXT NOT NULL, handling INTEGER "
      "NOT NULL, time_band INTEGER NOT NULL, cool INTEGER NOT NULL, created TEXT NOT NULL, "
      "changed TEXT NOT NULL)";
  const char* const kRow =
      "INSERT INTO entries VALUES (7, '530-0001', '06-6345-1234', '大阪府大阪市北区', '金子商店', "
      "'書類', 2, 0, 1, '2023-04-01 09:00:00', '2023-05-01 10:00:00')";
  const std::string sqlite = QString::fromLatin1(kVersion1).arg(QStringLiteral("INTEGER PRIMARY KEY")).toStdString();
  const std::string server = QString::fromLatin1(kVersion1)
                                 .arg(QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"))
                                 .toStdString();
  RunSql({sqlite.c_str(), kRow, "PRAGMA user_version = 1"},
         {"CREATE TABLE book_schema (version INTEGER NOT NULL)", "INSERT INTO book_schema VALUES (1)", server.c_str(),
          kRow});
  {
    std::unique_ptr<SqlBook> book = Open();
    const std::vector<BookEntry> entries = book->All();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, 7);
    EXPECT_EQ(entries[0].name, u"金子商店");
    EXPECT_EQ(entries[0].time_band, 0);
    EXPECT_EQ(entries[0].cool, 1);
    EXPECT_EQ(entries[0].created, u"2023-04-01 09:00:00");
    EXPECT_EQ(entries[0].version, 1);
    EXPECT_TRUE(entries[0].company.empty());
    EXPECT_TRUE(entries[0].last_printed.empty());
    book->Add(Entry(u"山田"));
  }
  EXPECT_EQ(Open()->All().size(), 2u);
}

TEST_P(BookEngineTest, ImportIsAllOrNothingAndDuplicatesAreSkippedOrUpdated) {
  std::unique_ptr<SqlBook> book = Open();
  book->Add(Entry(u"山田"));
  std::vector<BookEntry> rows = {Entry(u"山田"), Entry(u"鈴木"), Entry(u"鈴木", u"06-1111-2222"), Entry(u"鈴木")};
  rows[0].note = u"更新";
  rows[3].note = u"二度目";
  ImportCounts counts = book->Import(rows, DuplicateChoice::Skip);
  EXPECT_EQ(counts.added, 2u);
  EXPECT_EQ(counts.skipped, 2u);
  EXPECT_EQ(book->All()[0].note, u"月曜着");
  EXPECT_EQ(book->All()[1].note, u"月曜着") << "the first of two equal rows is kept";
  counts = book->Import(rows, DuplicateChoice::Update);
  EXPECT_EQ(counts.updated, 4u);
  EXPECT_EQ(book->All()[0].note, u"更新");
  EXPECT_EQ(book->All()[1].note, u"二度目");
  EXPECT_EQ(book->All()[1].version, 3) << "updated twice";
  EXPECT_EQ(book->All().size(), 3u);

  // Enough rows for several statements, the last of which fails: none is kept.
  RunSql({"CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.name = '拒否' BEGIN SELECT RAISE(ABORT, 'no'); END"},
         {"CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.name = '拒否' THEN RAISE 'no'; END IF; "
          "RETURN NEW; END $$ LANGUAGE plpgsql",
          "CREATE TRIGGER refuse BEFORE INSERT ON entries FOR EACH ROW EXECUTE FUNCTION refuse()"});
  const std::vector<BookEntry> before = book->All();
  std::vector<BookEntry> more;
  for (int i = 0; i < 1000; ++i) more.push_back(Entry(u"田中" + FromQString(QString::number(i))));
  more.push_back(Entry(u"拒否"));
  BookEntry changed_row = Entry(u"山田");
  changed_row.note = u"取り消されるはず";
  more.insert(more.begin(), changed_row);
  EXPECT_FALSE(FailureOf([&] { book->Import(more, DuplicateChoice::Update); }).empty());
  EXPECT_EQ(book->All(), before);
}

// An import fed a piece at a time is still one transaction: each piece is looked for in the
// book, a row of an earlier piece counts as in the book for a later one, and a feed that
// throws half way (the operator's 取り消し) leaves the book as it was.
TEST_P(BookEngineTest, AnImportFedInPiecesIsOneTransactionAndSeesTheEarlierPieces) {
  std::unique_ptr<SqlBook> book = Open();
  book->Add(Entry(u"山田"));
  std::vector<BookEntry> many;
  for (int i = 0; i < 250; ++i) many.push_back(Entry(u"田中" + FromQString(QString::number(i))));
  book->Import(std::span(many).first(120), DuplicateChoice::Skip);
  // Looked up more than one statement's worth at a time: 120 of 250 and 山田 are kept.
  many.push_back(Entry(u"山田"));
  EXPECT_EQ(book->CountKnown(many), 121u);
  EXPECT_EQ(book->CountKnown(std::span(many).subspan(120, 130)), 0u);

  std::vector<BookEntry> first = {Entry(u"鈴木"), Entry(u"山田")};
  std::vector<BookEntry> second = {Entry(u"佐藤"), Entry(u"鈴木")};
  second[1].note = u"二つ目の鈴木";
  const EntryFeed two_pieces = [&](const EntryWriter& write) {
    write(first);
    write(second);
  };
  ImportCounts counts = book->Import(two_pieces, DuplicateChoice::Skip);
  EXPECT_EQ(counts.added, 2u);
  EXPECT_EQ(counts.skipped, 2u);
  const auto suzuki = [&book] {
    for (const BookEntry& entry : book->All())
      if (entry.name == u"鈴木") return entry;
    return BookEntry{};
  };
  EXPECT_EQ(suzuki().note, u"月曜着") << "the first of the two is kept";
  counts = book->Import(two_pieces, DuplicateChoice::Update);
  EXPECT_EQ(counts.updated, 4u);
  EXPECT_EQ(suzuki().note, u"二つ目の鈴木");

  const std::vector<BookEntry> before = book->All();
  const EntryFeed cancelled = [&](const EntryWriter& write) {
    write(std::vector<BookEntry>{Entry(u"取り消される")});
    write(many);
    throw std::runtime_error("cancelled");
  };
  EXPECT_THROW(book->Import(cancelled, DuplicateChoice::Update), std::runtime_error);
  EXPECT_THROW(book->CopyIn(cancelled), std::runtime_error);
  EXPECT_EQ(book->All(), before);
  // The connection is left ready for the next change.
  book->Add(Entry(u"次の変更"));
  EXPECT_EQ(book->All().size(), before.size() + 1);
}

TEST_P(BookEngineTest, ANewerOrForeignBookIsRefusedAndLeftAsItWas) {
  const struct {
    std::initializer_list<const char*> sqlite, postgresql;
    std::u16string said;
  } kCases[] = {
      {{"PRAGMA user_version = 6"},
       {"CREATE TABLE book_schema (version INTEGER NOT NULL)", "INSERT INTO book_schema VALUES (6)"},
       u"新しい版"},
      {{"CREATE TABLE other (x)"}, {"CREATE TABLE other (x INTEGER)"}, u"お届け先帳ではありません"},
  };
  for (const auto& test : kCases) {
    SetUp();
    std::filesystem::remove(folder_.path() / kBookFileName);
    RunSql(test.sqlite, test.postgresql);
    EXPECT_NE(FailureOf([&] { Open(); }).find(test.said), std::u16string::npos);
    if (GetParam() == BookEngine::kPostgresql) {
      EXPECT_EQ(server_
                    ->AdminSql(address_.database,
                               "SELECT count(*) FROM information_schema.tables WHERE "
                               "table_schema = 'public' AND table_name = 'entries'")
                    .toInt(),
                0);
    }
  }
}

TEST_P(BookEngineTest, AChangeBasedOnAnOlderVersionIsRefusedAndNothingIsLost) {
  std::unique_ptr<SqlBook> desk_a = Open();
  std::unique_ptr<SqlBook> desk_b = Open();
  const BookEntry read_by_both = desk_a->Add(Entry(u"山田"));

  BookEntry by_b = read_by_both;
  by_b.note = u"Bの修正";
  EXPECT_EQ(desk_b->Update(by_b).version, 2);

  BookEntry by_a = read_by_both;
  by_a.address = u"Aの修正";
  BookFault fault = BookFault::kRefused;
  EXPECT_EQ(FailureOf([&] { desk_a->Update(by_a); }, &fault), kChangedElsewhere);
  EXPECT_EQ(fault, BookFault::kConflict);
  EXPECT_EQ(FailureOf([&] { desk_a->Remove(read_by_both); }), kChangedElsewhere);
  ASSERT_EQ(desk_a->All().size(), 1u);
  EXPECT_EQ(desk_a->All()[0].note, u"Bの修正") << "B's change is kept";

  // Made again on the entry as it is now, A's change goes through too.
  BookEntry again = desk_a->All()[0];
  again.address = u"Aの修正";
  const BookEntry both = desk_a->Update(again);
  EXPECT_EQ(both.version, 3);
  EXPECT_EQ(both.note, u"Bの修正");
  EXPECT_EQ(both.address, u"Aの修正");

  // An entry another desk removed: an edit says so, a removal has nothing left to do.
  desk_b->Remove(both);
  EXPECT_NE(FailureOf([&] { desk_a->Update(both); }).find(u"削除"), std::u16string::npos);
  EXPECT_TRUE(FailureOf([&] { desk_a->Remove(both); }).empty());
}

TEST_P(BookEngineTest, EntriesAreReadAgainTogetherAndADateGoesOnlyOnThePrintedVersion) {
  std::unique_ptr<SqlBook> desk_a = Open();
  std::unique_ptr<SqlBook> desk_b = Open();
  std::vector<BookEntry> shown;
  for (const char16_t* name : {u"青木", u"松本", u"森"}) shown.push_back(desk_a->Add(Entry(name)));
  BookEntry moved = shown[0];
  moved.address = u"大阪府大阪市北区梅田";
  moved = desk_b->Update(moved);
  desk_b->Remove(shown[1]);

  std::vector<std::int64_t> ids = {shown[2].id, shown[1].id, shown[0].id, 987654};
  std::vector<BookEntry> now = desk_a->Current(ids);
  std::sort(now.begin(), now.end(), [](const BookEntry& a, const BookEntry& b) { return a.id < b.id; });
  EXPECT_EQ(now, (std::vector<BookEntry>{moved, shown[2]})) << "the removed and the unknown are missing";
  // More ids than one statement reads.
  ids.clear();
  for (std::int64_t id = 1; id <= 1200; ++id) ids.push_back(id);
  EXPECT_EQ(desk_a->Current(ids).size(), 2u);

  // A waybill printed from the content A showed does not date B's new content.
  EXPECT_FALSE(desk_a->MarkPrinted(shown[0]));
  EXPECT_FALSE(desk_a->MarkPrinted(shown[1]));
  EXPECT_TRUE(desk_a->MarkPrinted(moved));
  EXPECT_TRUE(desk_a->MarkPrinted(shown[2]));
  now = desk_b->Current(std::vector<std::int64_t>{moved.id});
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].last_printed.size(), 19u);
  EXPECT_EQ(now[0].version, moved.version) << "printing moves no version";
}

TEST_P(BookEngineTest, TextThatLooksLikeSqlIsKeptAndFoundAsText) {
  std::unique_ptr<SqlBook> book = Open();
  const std::u16string kNames[] = {u"'); DROP TABLE entries; --", u"山田'); DROP TABLE book_schema; --",
                                   u"\"; DELETE FROM entries; --", u"? $1 %1 {now} \\' ''"};
  std::vector<BookEntry> imported;
  for (const std::u16string& name : kNames) {
    BookEntry entry = Entry(name);
    entry.note = name;
    const BookEntry added = book->Add(entry);
    EXPECT_EQ(WithoutStorage(added), entry);
    BookEntry changed = added;
    changed.company = name;
    EXPECT_EQ(book->Update(changed).company, name);
    imported.push_back(Entry(name, u"06-0000-0000"));
  }
  EXPECT_EQ(book->Import(imported, DuplicateChoice::Skip).added, std::size(kNames));
  const std::vector<BookEntry> kept = Open()->All();
  ASSERT_EQ(kept.size(), 2 * std::size(kNames));
  const std::u16string query = SearchKey(u"DROP TABLE entries");
  int found = 0;
  for (const BookEntry& entry : kept) found += KeyMatches(EntrySearchKey(entry), query);
  EXPECT_EQ(found, 2);
}

TEST_P(BookEngineTest, CopyingADesksBookKeepsTheNewerOfEachDestinationInOneTransaction) {
  std::unique_ptr<SqlBook> book = Open();
  BookEntry here = book->Add(Entry(u"山田"));
  book->Add(Entry(u"佐藤"));
  auto dated = [](BookEntry entry, const char16_t* changed) {
    entry.created = u"2020-01-01 00:00:00";
    entry.changed = changed;
    entry.last_printed = u"2021-02-03 04:05:06";
    return entry;
  };
  BookEntry newer = dated(Entry(u"山田"), u"2999-01-01 00:00:00");
  newer.note = u"デスクの方が新しい";
  BookEntry older = dated(Entry(u"佐藤"), u"2000-01-01 00:00:00");
  older.note = u"デスクの方が古い";
  const std::vector<BookEntry> desk = {newer, older, dated(Entry(u"鈴木"), u"2022-01-01 00:00:00")};
  const ImportCounts counts = book->CopyIn(desk);
  EXPECT_EQ(counts.added, 1u);
  EXPECT_EQ(counts.updated, 1u);
  EXPECT_EQ(counts.skipped, 1u);
  std::vector<BookEntry> kept = book->All();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].id, here.id);
  EXPECT_EQ(kept[0].note, u"デスクの方が新しい");
  EXPECT_EQ(kept[0].changed, u"2999-01-01 00:00:00");
  EXPECT_EQ(kept[0].version, 2);
  EXPECT_EQ(kept[1].note, u"月曜着");
  EXPECT_EQ(kept[2].name, u"鈴木");
  EXPECT_EQ(kept[2].last_printed, u"2021-02-03 04:05:06");
  // Copied again: nothing new, nothing twice.
  EXPECT_EQ(book->CopyIn(desk).skipped, 3u);
  EXPECT_EQ(book->All(), kept);
}

INSTANTIATE_TEST_SUITE_P(Engines, BookEngineTest, ::testing::Values(BookEngine::kSqlite, BookEngine::kPostgresql),
                         [](const ::testing::TestParamInfo<BookEngine>& info) {
                           return info.param == BookEngine::kSqlite ? "Sqlite" : "Postgresql";
                         });

}  // namespace
}  // namespace hakobune
