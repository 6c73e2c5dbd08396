// What only the server book has, on a private PostgreSQL server: desks as separate
// processes changing one book at once, a server stopped in the middle of an import, and a
// login or right that fails, said in one line without the secret.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QTest>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book_sql/server_book.h"
#include "support/private_postgres.h"
#include "ui/qt_text.h"

namespace hakobune {
namespace {

using testing::PrivatePostgres;

// Desks started together, each running book_tool with its arguments.
std::vector<std::unique_ptr<QProcess>> StartDesks(const std::vector<QStringList>& arguments) {
  std::vector<std::unique_ptr<QProcess>> desks;
  for (const QStringList& desk : arguments) {
    desks.push_back(std::make_unique<QProcess>());
    desks.back()->start(QStringLiteral(HAKOBUNE_BOOK_TOOL), desk);
  }
  for (auto& desk : desks) EXPECT_TRUE(desk->waitForStarted());
  return desks;
}

int ExitOf(QProcess& desk) {
  EXPECT_TRUE(desk.waitForFinished(120000));
  return desk.exitStatus() == QProcess::NormalExit ? desk.exitCode() : -1;
}

// What opening the book says, or nothing when it opens.
std::u16string FailureOpening(const ServerAddress& address) {
  try {
    ServerBook book(address);
  } catch (const BookFailure& failure) {
    return failure.message();
  }
  return std::u16string();
}

// The advice in a message: what it asks the administrator to run.
std::u16string Advice(const std::u16string& said) {
  const std::size_t open = said.find(u'「'), close = said.find(u'」');
  if (open == std::u16string::npos || close == std::u16string::npos) return std::u16string();
  return said.substr(open + 1, close - open - 1);
}

// The grants the README tells an administrator to give a desk, for this database and role.
std::vector<std::string> ReadmeGrants(const std::string& database, const std::string& role) {
  std::ifstream readme(std::string(HAKOBUNE_SOURCE_DIR) + "/README.md");
  std::vector<std::string> grants;
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with("GRANT ")) {
      if (!grants.empty()) break;
      continue;
    }
    for (const auto& [word, now] : {std::pair<std::string, std::string>{"okurisaki", database}, {"desk_b", role}})
      if (const std::size_t at = line.find(word); at != std::string::npos) line.replace(at, word.size(), now);
    grants.push_back(line);
  }
  return grants;
}

class ServerBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why_not;
    server_ = PrivatePostgres::Shared(why_not);
    if (!server_) GTEST_SKIP() << why_not;
    address_ = server_->NewBook();
    url_ = QString::fromStdString(PrivatePostgres::Url(address_));
  }
  PrivatePostgres* server_ = nullptr;
  ServerAddress address_;
  QString url_;
};

BookEntry Entry(const std::u16string& name) {
  BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = u"03-3211-4567";
  entry.address = u"東京都千代田区丸の内";
  entry.name = name;
  return entry;
}

TEST_F(ServerBookTest, TwoDesksEditingOneEntryOneWinsTheOtherIsToldAndNothingIsLost) {
  ServerBook book(address_);
  const BookEntry read = book.Add(Entry(u"山田"));
  const QString id = QString::number(read.id), version = QString::number(read.version);
  auto desks = StartDesks({{url_, "edit", id, version, "一台目"}, {url_, "edit", id, version, "二台目"}});
  const int first = ExitOf(*desks[0]), second = ExitOf(*desks[1]);
  ASSERT_EQ(std::min(first, second), 0);
  ASSERT_EQ(std::max(first, second), 3) << "the other desk is refused";
  QProcess& loser = first == 3 ? *desks[0] : *desks[1];
  EXPECT_EQ(QString::fromUtf8(loser.readAllStandardOutput()), QString::fromUtf16(kChangedElsewhere));

  const BookEntry now = book.All().at(0);
  EXPECT_EQ(now.version, 2);
  EXPECT_EQ(now.note, first == 0 ? u"一台目" : u"二台目");
  // The refused desk makes its change again on the entry as it is now.
  auto again = StartDesks({{url_, "edit", id, QString::number(now.version), "やり直し"}});
  EXPECT_EQ(ExitOf(*again[0]), 0);
  EXPECT_EQ(book.All().at(0).note, u"やり直し");
  EXPECT_EQ(book.All().at(0).version, 3);
}

TEST_F(ServerBookTest, TwentyDesksAddingFiveHundredEachLeaveTenThousandDistinctEntries) {
  std::vector<QStringList> arguments;
  for (int desk = 0; desk < 20; ++desk) arguments.push_back({url_, "add", "500", QStringLiteral("desk%1").arg(desk)});
  auto desks = StartDesks(arguments);
  for (auto& desk : desks) EXPECT_EQ(ExitOf(*desk), 0) << desk->readAllStandardOutput().toStdString();
  const std::vector<BookEntry> entries = ServerBook(address_).All();
  EXPECT_EQ(entries.size(), 10000u);
  QSet<QString> names;
  QSet<qint64> ids;
  for (const BookEntry& entry : entries) {
    names.insert(ToQString(entry.name));
    ids.insert(entry.id);
  }
  EXPECT_EQ(names.size(), 10000);
  EXPECT_EQ(ids.size(), 10000);
}

// Each import looks for the book's duplicates before it writes; two at once must not both
// miss the other's rows.
TEST_F(ServerBookTest, TwoDesksImportingTheSameRowsAtOnceKeepEachDestinationOnce) {
  auto desks = StartDesks({{url_, "import", "3000", "同じ"}, {url_, "import", "3000", "同じ"}});
  EXPECT_EQ(ExitOf(*desks[0]), 0) << desks[0]->readAllStandardError().toStdString();
  EXPECT_EQ(ExitOf(*desks[1]), 0) << desks[1]->readAllStandardError().toStdString();
  EXPECT_EQ(ServerBook(address_).All().size(), 3000u);
}

TEST_F(ServerBookTest, TheServerStoppedDuringAnImportKeepsNoneOfItAndTheBookGoesOnOnceItIsBack) {
  PrivatePostgres own(PrivatePostgres::Own{});
  const ServerAddress address = own.NewBook();
  ServerBook book(address);
  book.Add(Entry(u"前からの宛先"));
  // Enough rows that the import is still running when the server stops.
  auto desks = StartDesks({{QString::fromStdString(PrivatePostgres::Url(address)), "import", "400000", "import"}});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return own.AdminSql(address.database,
                            "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND "
                            "query LIKE 'EXECUTE%'")
                   .toInt() > 0;
      },
      60000));
  own.Stop();
  EXPECT_EQ(ExitOf(*desks[0]), 1);
  EXPECT_FALSE(QString::fromUtf8(desks[0]->readAllStandardOutput()).isEmpty());

  BookFault fault = BookFault::kRefused;
  try {
    book.All();
    ADD_FAILURE() << "read a stopped server";
  } catch (const BookFailure& failure) {
    fault = failure.fault();
    EXPECT_EQ(failure.message().find(u'\n'), std::u16string::npos) << "one line";
  }
  EXPECT_EQ(fault, BookFault::kUnreachable);

  own.Start();
  const std::vector<BookEntry> entries = book.All();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, u"前からの宛先");
  EXPECT_EQ(book.Add(Entry(u"再接続の後")).name, u"再接続の後");
}

// Another desk's connection to the book, driven statement by statement by the test: a desk
// half way through its work, or one whose laptop was suspended in the middle of it.
class OtherDesk {
 public:
  explicit OtherDesk(const ServerAddress& address) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kName);
    db.setHostName(QString::fromStdString(address.host));
    db.setUserName(QString::fromStdString(address.user));
    db.setDatabaseName(QString::fromStdString(address.database));
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
  }
  ~OtherDesk() {
    QSqlDatabase::database(kName).close();
    QSqlDatabase::removeDatabase(kName);
  }
  void Run(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(kName));
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
  }

 private:
  static inline const QString kName = QStringLiteral("other-desk");
};

std::u16string FailureOf(const std::function<void()>& change) {
  try {
    change();
  } catch (const BookFailure& failure) {
    return failure.message();
  }
  return {};
}

TEST_F(ServerBookTest, ADeskStalledInsideItsWorkMakesOthersWaitSecondsAndSaysSoInOneLine) {
  ServerBook book(address_);
  const BookEntry entry = book.Add(Entry(u"山田"));
  {
    OtherDesk stalled(address_);
    stalled.Run(QStringLiteral("BEGIN"));
    stalled.Run(QStringLiteral("UPDATE entries SET note = 'stalled' WHERE id = %1").arg(entry.id));
    BookEntry edited = entry;
    edited.note = u"この端末";
    const std::u16string busy = u"ほかの端末がお届け先帳を使用中です。しばらくしてからもう一度お試しください。";
    EXPECT_EQ(FailureOf([&] { book.Update(edited); }), busy) << "a row another desk holds";
    stalled.Run(QStringLiteral("SELECT pg_advisory_xact_lock(724119)"));  // as an import holds it
    EXPECT_EQ(FailureOf([&] { book.Add(Entry(u"鈴木")); }), busy) << "a stalled import";
    stalled.Run(QStringLiteral("ROLLBACK"));
  }
  EXPECT_EQ(book.All().size(), 1u) << "nothing of the refused changes was kept";
  EXPECT_EQ(book.Add(Entry(u"鈴木")).name, u"鈴木");
}

// An import counts a destination as missing only while no desk is adding it.
TEST_F(ServerBookTest, AnImportWaitsForADesksAddOfTheSameDestinationAndKeepsItOnce) {
  OtherDesk adding(address_);
  { ServerBook(address_).All(); }  // the tables
  adding.Run(QStringLiteral("BEGIN"));
  adding.Run(QStringLiteral("SELECT pg_advisory_xact_lock_shared(724119)"));
  adding.Run(
      QStringLiteral("INSERT INTO entries (postal_code, telephone, address, name, item_name, handling, "
                     "time_band, cool, company, note, created, changed, last_printed) VALUES ('100-0005', "
                     "'03-3211-4567', '東京都千代田区丸の内', '重なり-0', '書類', 2, 6, 2, '', '', '', '', '')"));
  auto desks = StartDesks({{url_, "import", "1", "重なり"}});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return server_->AdminSql(address_.database, "SELECT count(*) FROM pg_locks WHERE NOT granted").toInt() > 0;
      },
      20000))
      << "the import waits for the desk's add";
  adding.Run(QStringLiteral("COMMIT"));
  EXPECT_EQ(ExitOf(*desks[0]), 0) << desks[0]->readAllStandardOutput().toStdString();
  EXPECT_EQ(ServerBook(address_).All().size(), 1u);
}

TEST_F(ServerBookTest, AChangeAfterTheServerRestartedGoesThroughAndOneCutAtItsCommitIsToldAsUnknown) {
  PrivatePostgres own(PrivatePostgres::Own{});
  const ServerAddress address = own.NewBook();
  ServerBook book(address);
  book.Add(Entry(u"前からの宛先"));
  own.Stop();
  own.Start();
  EXPECT_EQ(FailureOf([&] { book.Add(Entry(u"再起動の後")); }), u"") << "nothing was sent before BEGIN failed";
  EXPECT_EQ(book.All().size(), 2u);

  // The server ends this desk's connection while it commits.
  own.AdminSql(address.database,
               "CREATE FUNCTION cut_at_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $$");
  own.AdminSql(address.database,
               "CREATE CONSTRAINT TRIGGER cut AFTER INSERT ON entries DEFERRABLE INITIALLY DEFERRED "
               "FOR EACH ROW WHEN (NEW.name = '切断') EXECUTE FUNCTION cut_at_commit()");
  BookFault fault = BookFault::kRefused;
  try {
    book.Add(Entry(u"切断"));
    ADD_FAILURE() << "a commit whose connection broke was reported as done";
  } catch (const BookFailure& failure) {
    EXPECT_EQ(failure.message(), kOutcomeUnknown);
    fault = failure.fault();
  }
  EXPECT_EQ(fault, BookFault::kUnreachable);
  EXPECT_EQ(book.All().size(), 2u) << "read again on a new connection";
}

TEST_F(ServerBookTest, ALoginOrRightThatFailsIsSaidInOneLineWithoutTheSecret) {
  const std::u16string kWrong = u"wrong-password-9Xy";
  setenv("PGPASSWORD", "wrong-password-9Xy", 1);
  const std::u16string refused = FailureOpening(address_);
  setenv("PGPASSWORD", testing::kDeskPassword, 1);
  EXPECT_NE(refused.find(u"接続できません"), std::u16string::npos);
  EXPECT_NE(refused.find(u"password"), std::u16string::npos);
  EXPECT_EQ(refused.find(kWrong), std::u16string::npos);
  EXPECT_EQ(refused.find(u'\n'), std::u16string::npos);

  ServerAddress nowhere = address_;
  nowhere.host = "/tmp/hakobune-no-such-server";
  EXPECT_NE(FailureOpening(nowhere).find(u"接続できません"), std::u16string::npos);

  // A role that may log in but not create the tables, then one that may not change them.
  ServerAddress clerk = server_->NewBook("clerk");
  server_->AdminSql(clerk.database, "GRANT CONNECT ON DATABASE " + clerk.database + " TO clerk");
  EXPECT_EQ(Advice(FailureOpening(clerk)), u"GRANT CREATE ON SCHEMA public TO clerk");
  { ServerBook owner(ServerAddress{testing::kDeskRole, clerk.host, "", clerk.database, ""}); }
  server_->AdminSql(clerk.database, "GRANT SELECT ON entries, book_schema, print_history TO clerk");
  // No sequence: an identity column takes its numbers without a grant.
  EXPECT_EQ(Advice(FailureOpening(clerk)),
            u"GRANT INSERT, UPDATE, DELETE ON public.entries TO clerk; "
            u"GRANT INSERT, UPDATE, DELETE ON public.print_history TO clerk");
}

// A desk role given only what the README lists does all a desk does; one missing a grant is
// asked for exactly that grant, quoted as the server reads it, and running it lets the desk in.
TEST_F(ServerBookTest, ADeskWithTheReadmesGrantsDoesEverythingAndAMissingGrantIsNamedExactly) {
  {
    ServerBook creator(address_);
    creator.Add(Entry(u"作った机の宛先"));
  }
  server_->AdminSql("postgres",
                    "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'Desk C') THEN "
                    "CREATE ROLE \"Desk C\" LOGIN PASSWORD '" +
                        std::string(testing::kDeskPassword) + "'; END IF; END $$");
  // Nothing through PUBLIC either: the desk has what the README gives it and no more.
  server_->AdminSql(address_.database, "REVOKE ALL ON DATABASE " + address_.database +
                                           " FROM PUBLIC; REVOKE ALL ON SCHEMA public FROM PUBLIC");
  const std::vector<std::string> grants = ReadmeGrants(address_.database, "\"Desk C\"");
  ASSERT_EQ(grants.size(), 5u);
  for (const std::string& grant : grants) server_->AdminSql(address_.database, grant);

  ServerAddress desk_c = address_;
  desk_c.user = "Desk C";
  {
    ServerBook book(desk_c);
    ASSERT_EQ(book.All().size(), 1u);
    BookEntry added = book.Add(Entry(u"C の宛先"));
    added.note = u"C が直した";
    added = book.Update(added);
    EXPECT_EQ(added.version, 2);
    EXPECT_TRUE(book.MarkPrinted(added));
    const std::vector<BookEntry> rows = {Entry(u"取り込み"), Entry(u"作った机の宛先")};
    const ImportCounts counts = book.Import(rows, DuplicateChoice::Update);
    EXPECT_EQ(counts.added, 1u);
    EXPECT_EQ(counts.updated, 1u);
    book.Remove(book.Current(std::vector<std::int64_t>{added.id}).at(0));
    EXPECT_EQ(book.All().size(), 2u);
    // And it prints: its records are kept in the history, given a number, read, removed.
    PrintRecord record;
    record.key = "desk-c-1";
    record.printed_at = u"2026-12-14 09:00:00";
    book.Keep(record);
    EXPECT_TRUE(book.SetTrackingNumber("desk-c-1", u"123456789013"));
    EXPECT_EQ(book.Records({}).size(), 1u);
    EXPECT_EQ(book.Remove(DayRange{u"2026-12-14", u"2026-12-14"}), 1u);
  }

  const struct {
    const char* revoke;
    std::u16string advice;
  } kCases[] = {
      {"REVOKE USAGE ON SCHEMA public FROM \"Desk C\"", u"GRANT USAGE ON SCHEMA public TO \"Desk C\""},
      {"REVOKE DELETE ON public.entries FROM \"Desk C\"", u"GRANT DELETE ON public.entries TO \"Desk C\""},
      {"REVOKE INSERT, UPDATE ON public.entries FROM \"Desk C\"",
       u"GRANT INSERT, UPDATE ON public.entries TO \"Desk C\""},
      // Asked for before the book's version is read, which needs it.
      {"REVOKE SELECT ON public.book_schema FROM \"Desk C\"", u"GRANT SELECT ON public.book_schema TO \"Desk C\""},
      {"REVOKE INSERT, DELETE ON public.print_history FROM \"Desk C\"",
       u"GRANT INSERT, DELETE ON public.print_history TO \"Desk C\""},
  };
  for (const auto& test : kCases) {
    server_->AdminSql(address_.database, test.revoke);
    const std::u16string told = FailureOpening(desk_c);
    EXPECT_EQ(Advice(told), test.advice) << QString::fromStdU16String(told).toStdString();
    server_->AdminSql(address_.database, QString::fromStdU16String(Advice(told)).toStdString());
    EXPECT_EQ(FailureOpening(desk_c), u"") << test.revoke;
  }
}

// The book is in the schema the URL names, public by default, whatever schema a desk's
// search_path finds first; a schema that is not there is said, and no book made elsewhere.
TEST_F(ServerBookTest, TheBookIsInTheSchemaTheUrlNamesAndNowhereElse) {
  // A schema of the desk role's own, first in PostgreSQL's default search_path.
  server_->AdminSql(address_.database, "CREATE SCHEMA desk AUTHORIZATION desk");
  ServerBook(address_).Add(Entry(u"事務所の宛先"));
  auto tables_in = [&](const std::string& schema) {
    return server_
        ->AdminSql(address_.database,
                   "SELECT string_agg(tablename, ',' ORDER BY tablename) FROM pg_tables WHERE "
                   "schemaname = '" +
                       schema + "'")
        .toString();
  };
  EXPECT_EQ(tables_in("public"), "book_schema,entries,print_history");
  EXPECT_EQ(tables_in("desk"), "");

  // A name that is trouble in SQL text: a quote, a placeholder, a colon, a marker of ours.
  ServerAddress office = address_;
  office.schema = "事務所 \"B\" {entries}?:x";
  server_->AdminSql(address_.database, "CREATE SCHEMA \"事務所 \"\"B\"\" {entries}?:x\" AUTHORIZATION desk");
  {
    ServerBook book(office);
    const QString place = QString::fromStdString(ShownPlace(office));
    EXPECT_TRUE(place.endsWith(QStringLiteral("/事務所 \"B\" {entries}?:x"))) << place.toStdString();
    BookEntry entry = book.Add(Entry(u"B の宛先"));
    entry.note = u"直した";
    entry = book.Update(entry);
    EXPECT_TRUE(book.MarkPrinted(entry));
    const std::vector<BookEntry> rows = {Entry(u"取り込み1"), Entry(u"取り込み2")};
    book.Import(rows, DuplicateChoice::Skip);
    const std::vector<BookEntry> copied = {Entry(u"写し")};
    book.CopyIn(copied);
    book.Remove(book.Current(std::vector<std::int64_t>{entry.id}).at(0));
    EXPECT_EQ(book.All().size(), 3u);
    EXPECT_FALSE(book.ChangeMark().empty());
  }
  EXPECT_EQ(server_
                ->AdminSql(address_.database,
                           "SELECT string_agg(name, ',' ORDER BY name) FROM \"事務所 \"\"B\"\" {entries}?:x\".entries")
                .toString(),
            "写し,取り込み1,取り込み2");
  EXPECT_EQ(ServerBook(address_).All().size(), 1u) << "public's book is untouched";

  ServerAddress typo = address_;
  typo.schema = "jimusho";
  const std::u16string said = FailureOpening(typo);
  EXPECT_NE(said.find(u"/jimusho にスキーマ jimusho がありません"), std::u16string::npos)
      << QString::fromStdU16String(said).toStdString();
  EXPECT_EQ(server_->AdminSql(address_.database, "SELECT count(*) FROM pg_tables WHERE tablename = 'entries'").toInt(),
            2);
}

}  // namespace
}  // namespace hakobune
