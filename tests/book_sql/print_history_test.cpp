// The history of printed waybills in the book's database, on both engines: a record kept
// once however often it is sent, moving only on from handed over; newest first within a
// range of days; a range removed whole; two desks printing at once both kept. On the
// server: a desk that loses the server keeps its records in its waiting file and sends
// them on once the server is back, never twice.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "book_sql/book_opening.h"
#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "history/print_keeper.h"
#include "support/form_fixture.h"
#include "support/private_postgres.h"
#include "support/recording_printer.h"
#include "support/unicode_text.h"
#include "ui/qt_text.h"

namespace hakobune {
namespace {

using testing::PrivatePostgres;

PrintRecord Record(const std::string& key, const std::u16string& printed_at, const std::u16string& name) {
  PrintRecord record;
  record.key = key;
  record.printed_at = printed_at;
  record.outcome = PrintOutcome::kHandedOver;
  record.captions = {{"preview.destination_name", name},
                     {"preview.destination_telephone[0]", u"03"},
                     {"preview.destination_telephone[1]", u"3211"},
                     {"preview.destination_telephone[2]", u"4561"}};
  record.sizes = {{"destination_sizes.name", u"20"}};
  record.face = u"ＭＳ 明朝";
  record.offset_twips = -28;
  record.offset_down_twips = 56;
  record.printer = u"事務所の'プリンター";
  record.user = u"yamada";
  record.host = u"desk-1";
  record.book_entry = 7;
  return record;
}

template <typename Listed>
std::vector<std::string> KeysOf(const std::vector<Listed>& records) {
  std::vector<std::string> keys;
  for (const Listed& record : records) keys.push_back(record.key);
  return keys;
}

class PrintHistoryTest : public ::testing::TestWithParam<BookEngine> {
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

  QString Place() const {
    if (GetParam() == BookEngine::kSqlite) return QString::fromStdString((folder_.path() / kBookFileName).string());
    return QString::fromStdString(PrivatePostgres::Url(address_));
  }

  testing::TempFolder folder_;
  PrivatePostgres* server_ = nullptr;
  ServerAddress address_;
};

TEST_P(PrintHistoryTest, ARecordIsKeptOnceAndOnlyMovesOn) {
  std::unique_ptr<SqlBook> history = Open();
  const PrintRecord handed = Record("k1", u"2026-12-14 09:00:00", u"青木　花子'); DROP TABLE entries; --");
  history->Keep(handed);
  PrintRecord printed = handed;
  printed.outcome = PrintOutcome::kPrinted;
  history->Keep(printed);
  // A hand-over sent again late (from a desk's waiting file) moves nothing back.
  history->Keep(handed);
  EXPECT_TRUE(history->SetTrackingNumber("k1", u"123456789013"));
  history->Keep(printed);  // sent again without its number: the number stays
  EXPECT_FALSE(history->SetTrackingNumber("no such key", u"123456789013"));

  const std::vector<PrintRecord> kept = Open()->Records({});
  ASSERT_EQ(kept.size(), 1u);
  PrintRecord want = printed;
  want.id = kept[0].id;
  want.tracking_number = u"123456789013";
  EXPECT_EQ(kept[0].key, want.key);
  EXPECT_EQ(kept[0].outcome, PrintOutcome::kPrinted);
  EXPECT_EQ(kept[0].captions, want.captions);
  EXPECT_EQ(kept[0].sizes, want.sizes);
  for (const auto& [got, expected] : {std::pair{kept[0].face, want.face},
                                      {kept[0].printer, want.printer},
                                      {kept[0].user, want.user},
                                      {kept[0].host, want.host},
                                      {kept[0].printed_at, want.printed_at},
                                      {kept[0].tracking_number, want.tracking_number}})
    EXPECT_EQ(testing::Utf8(got), testing::Utf8(expected));
  EXPECT_EQ(kept[0].offset_twips, -28);
  EXPECT_EQ(kept[0].offset_down_twips, 56);
  EXPECT_EQ(kept[0].book_entry, 7);
  EXPECT_TRUE(kept[0].reprint_of.empty());
  EXPECT_EQ(Summarise(kept[0]).destination_telephone, u"03-3211-4561");
  // The list's row, read without the snapshot, says what the snapshot says; the whole
  // record is found by its key.
  const std::vector<HistoryRow> rows = Open()->Rows({});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].summary.destination_telephone, u"03-3211-4561");
  EXPECT_EQ(testing::Utf8(rows[0].summary.destination_name), testing::Utf8(Summarise(kept[0]).destination_name));
  EXPECT_EQ(rows[0].tracking_number, u"123456789013");
  EXPECT_EQ(rows[0].outcome, PrintOutcome::kPrinted);
  const std::optional<PrintRecord> found = Open()->Find("k1");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->captions, want.captions);
  EXPECT_EQ(found->offset_down_twips, 56);
  EXPECT_FALSE(Open()->Find("no such key").has_value());

  EXPECT_TRUE(history->SetOutcome("k1", PrintOutcome::kFailed));
  EXPECT_EQ(history->Records({})[0].outcome, PrintOutcome::kFailed);
  EXPECT_EQ(history->All().size(), 0u) << "the book's entries are untouched";
}

TEST_P(PrintHistoryTest, RecordsOfARangeOfDaysNewestFirstAndARangeRemovedWhole) {
  std::unique_ptr<SqlBook> history = Open();
  history->Keep(Record("a", u"2026-12-01 23:59:59", u"一"));
  history->Keep(Record("b", u"2026-12-02 00:00:00", u"二"));
  history->Keep(Record("c", u"2026-12-02 18:30:00", u"三"));
  history->Keep(Record("d", u"2026-12-03 00:00:00", u"四"));
  history->Keep(Record("e", u"2026-12-03 00:00:00", u"五"));  // same second: the later kept first

  EXPECT_EQ(KeysOf(history->Records({})), (std::vector<std::string>{"e", "d", "c", "b", "a"}));
  EXPECT_EQ(KeysOf(history->Records({u"2026-12-02", u"2026-12-02"})), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(KeysOf(history->Records({u"2026-12-02", u""})), (std::vector<std::string>{"e", "d", "c", "b"}));
  EXPECT_EQ(KeysOf(history->Records({u"", u"2026-12-01"})), (std::vector<std::string>{"a"}));
  EXPECT_EQ(KeysOf(history->Rows({u"2026-12-02", u""}, 3)), (std::vector<std::string>{"e", "d", "c"}));
  EXPECT_EQ(history->Count({u"2026-12-02", u"2026-12-03"}), 4u);
  // Per day, newest first, what went out: a failed print is not counted.
  EXPECT_TRUE(history->SetOutcome("b", PrintOutcome::kFailed));
  using Days = std::vector<std::pair<std::u16string, std::size_t>>;
  EXPECT_EQ(history->PrintedPerDay({}), (Days{{u"2026-12-03", 2}, {u"2026-12-02", 1}, {u"2026-12-01", 1}}));
  EXPECT_EQ(history->PrintedPerDay({u"2026-12-02", u"2026-12-02"}), (Days{{u"2026-12-02", 1}}));

  EXPECT_EQ(history->Remove({u"2026-12-02", u"2026-12-02"}), 2u);
  EXPECT_EQ(KeysOf(Open()->Records({})), (std::vector<std::string>{"e", "d", "a"}));
  history->Forget("d");
  EXPECT_EQ(KeysOf(history->Records({})), (std::vector<std::string>{"e", "a"}));
}

TEST_P(PrintHistoryTest, TwoDesksPrintingAtOnceAreBothKept) {
  Open();  // the tables exist before the desks start, as on any day but the first
  std::vector<std::unique_ptr<QProcess>> desks;
  for (const char* prefix : {"A", "B"}) {
    desks.push_back(std::make_unique<QProcess>());
    desks.back()->start(QStringLiteral(HAKOBUNE_BOOK_TOOL),
                        {Place(), QStringLiteral("record"), QStringLiteral("40"), QString::fromLatin1(prefix)});
  }
  for (auto& desk : desks) {
    ASSERT_TRUE(desk->waitForFinished(120000));
    EXPECT_EQ(desk->exitCode(), 0) << desk->readAllStandardOutput().toStdString();
  }
  std::set<std::u16string> names;
  for (const PrintRecord& record : Open()->Records({})) names.insert(Summarise(record).destination_name);
  EXPECT_EQ(names.size(), 80u);
  EXPECT_TRUE(names.contains(u"A-39") && names.contains(u"B-0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintHistoryTest, ::testing::Values(BookEngine::kSqlite, BookEngine::kPostgresql),
                         [](const ::testing::TestParamInfo<BookEngine>& info) {
                           return info.param == BookEngine::kSqlite ? "Sqlite" : "Postgresql";
                         });

// A desk whose server goes away while it prints: the waybills print, the records wait in
// the file beside kankyo.txt, and the first print after the server is back sends them on.
// Sent again (a desk ended between sending and forgetting), a record is still kept once.
TEST(PrintHistoryOfflineTest, RecordsWaitOnTheDeskAndAreSentOnOnce) {
  std::string why_not;
  if (!PrivatePostgres::Available(why_not)) GTEST_SKIP() << why_not;
  PrivatePostgres own(PrivatePostgres::Own{});
  const ServerAddress address = own.NewBook();
  testing::TempFolder folder;
  const BookChoice choice{address, folder.path()};
  PrintKeeper keeper([&] { return OpenHistory(choice); },
                     [&](bool create) { return OpenWaitingHistory(choice, create); }, u"待ちファイル",
                     std::chrono::milliseconds(0));

  testing::RecordingPrinter printer;
  printer.printers.resize(1);
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, folder.path() / "kankyo.txt");
  form.print_witness = &keeper;
  form.chosen_printer = 0;
  form.preview.destination_name.caption = u"一";
  form.PrintWaybill();
  EXPECT_TRUE(keeper.notice().empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kWaitingHistoryFileName));

  own.Stop();
  form.preview.destination_name.caption = u"二";
  form.PrintWaybill();
  form.preview.destination_name.caption = u"三";
  form.PrintWaybill();
  EXPECT_EQ(printer.documents_ended, 3) << "every waybill printed";
  EXPECT_NE(keeper.notice().find(u"待ちファイル"), std::u16string::npos) << testing::Utf8(keeper.notice());
  std::vector<PrintRecord> waiting = OpenWaitingHistory(choice, false)->Records({});
  ASSERT_EQ(waiting.size(), 2u);
  for (const PrintRecord& record : waiting) EXPECT_EQ(record.outcome, PrintOutcome::kPrinted);

  own.Start();
  form.preview.destination_name.caption = u"四";
  form.PrintWaybill();
  EXPECT_TRUE(keeper.notice().empty()) << testing::Utf8(keeper.notice());
  EXPECT_TRUE(OpenWaitingHistory(choice, false)->Records({}).empty());
  // The same two records left in the waiting file once more, as by a desk ended between
  // keeping them on the server and forgetting them here.
  for (const PrintRecord& record : waiting) OpenWaitingHistory(choice, true)->Keep(record);
  EXPECT_EQ(keeper.SendWaiting(), 0u);

  std::vector<std::u16string> names;
  for (const PrintRecord& record : ServerBook(address).Records({})) {
    EXPECT_EQ(record.outcome, PrintOutcome::kPrinted);
    names.push_back(Summarise(record).destination_name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"一", u"三", u"二", u"四"}));
}

}  // namespace
}  // namespace hakobune
