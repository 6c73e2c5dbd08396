// The history of printed waybills the whole way: the window model on Qt's printing through
// the private CUPS daemon, with its records in the desk's book. Each record, shown on a
// fresh form and printed again on a recording printer, must ask for exactly the characters
// at exactly the places that the PDF the queue received shows; a job the queue refuses
// leaves a failed record; 再印刷 gives the same PDF as the first print; and a desk killed
// the moment CUPS has taken its job still leaves the record.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "book/batch_print.h"
#include "book_sql/book_opening.h"
#include "book_sql/sqlite_book.h"
#include "history/print_keeper.h"
#include "history/reprint.h"
#include "support/book_entries.h"
#include "support/form_fixture.h"
#include "support/form_picture.h"
#include "support/printed_job.h"
#include "support/real_form.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;
using testing::TempFolder;

const testing::TestPaper kA4{"A4", 595.28, 841.89, 14.17, 14.17, 581.11, 827.72};

class PrintHistoryThroughCupsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrivateCupsd::Get(); }

  // The window after start-up with a sender, the 明朝 face and the offset one step right,
  // on a pdftopdf queue of its own; the desk keeps its history in its own book.
  void Prepare(const std::string& base) {
    cupsd_.AddFilteringQueue(base, {kA4});
    base_ = base;
    WaybillForm& form = real_.form;
    form.Load();
    form.MarkShown();
    form.print_witness = &keeper_;
    form.sender.postal_code.text = u"530-0001";
    form.sender.telephone.text = u"06-6345-1234";
    form.sender.address.text = u"大阪府大阪市北区梅田\r\n三丁目１番　カネコ商店";
    form.sender.name.text = u"金子　一郎";
    form.RunSenderCheck();
    const auto listed = std::find(form.printer_list.entries.begin(), form.printer_list.entries.end(),
                                  testing::Utf16(cupsd_.QueueName(base)));
    ASSERT_NE(listed, form.printer_list.entries.end());
    form.printer_list.list_index = static_cast<int>(listed - form.printer_list.entries.begin());
    form.ChoosePrinter();
    form.ChooseFace(1);
    form.MoveOffsetRight();
    form.delivery_date.text = u"0725";
  }

  void TypeDestination() {
    WaybillForm& form = real_.form;
    form.destination.postal_code.text = u"９８０－０８１１";
    form.destination.telephone.text = u"022-261-1111";
    form.destination.address.text = u"宮城県仙台市青葉区一番町\r\n四丁目１１－１";
    form.destination.name.text = u"伊達　正";
    form.item_name.text = u"こけし";
    form.time_band[1].value = true;
    form.time_band[kTimeBandNone].value = false;
    form.CheckDestination();
  }

  std::filesystem::path CollectWaybill() {
    EXPECT_TRUE(cupsd_.WaitForCapture(base_, std::chrono::seconds(20)));
    const std::filesystem::path kept = folder_.path() / ("waybill-" + std::to_string(pdfs_++) + ".pdf");
    std::filesystem::rename(cupsd_.CaptureFile(base_), kept);
    return kept;
  }

  // Newest first, as the history keeps them.
  std::vector<PrintRecord> Records() { return SqliteBook(folder_.path() / kBookFileName).Records({}); }

  // The record shown on a fresh form and printed at its offset on the same printer asks for
  // every character of the PDF where the PDF has it.
  void ExpectRecordIsThePdf(const PrintRecord& record, const std::filesystem::path& pdf) {
    testing::RecordingPrinter printer;
    testing::RecordingDefaultPrinter default_printer;
    WaybillForm shown(printer, default_printer, folder_.path() / "shown-kankyo.txt");
    ShowRecord(shown, record);
    shown.print_offset_twips = record.offset_twips;
    shown.chosen_printer = real_.form.chosen_printer;
    testing::CompareWithTheJob(shown, pdf, testing::GeometryOf(kA4), "IPAMincho", folder_.path());
  }

  PrivateCupsd& cupsd_ = PrivateCupsd::Get();
  TempFolder folder_;
  testing::RealForm real_{folder_.path()};
  BookChoice choice_{std::nullopt, folder_.path()};
  PrintKeeper keeper_{[this] { return OpenHistory(choice_); },
                      [this](bool create) { return OpenWaitingHistory(choice_, create); }, u"待ちファイル"};
  std::string base_;
  int pdfs_ = 0;
};

TEST_F(PrintHistoryThroughCupsTest, APrintLeavesTheRecordOfExactlyWhatThePageShows) {
  ASSERT_NO_FATAL_FAILURE(Prepare("history_one"));
  TypeDestination();
  real_.form.PrintWaybill();
  const std::filesystem::path pdf = CollectWaybill();

  const std::vector<PrintRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  const PrintRecord& record = records[0];
  EXPECT_EQ(record.outcome, PrintOutcome::kPrinted);
  EXPECT_EQ(testing::Utf8(record.printer), cupsd_.QueueName("history_one"));
  EXPECT_EQ(record.offset_twips, 28);
  EXPECT_EQ(record.face, u"ＭＳ 明朝");
  EXPECT_FALSE(record.user.empty());
  EXPECT_FALSE(record.host.empty());
  EXPECT_FALSE(record.book_entry.has_value());
  const RecordSummary summary = Summarise(record);
  EXPECT_EQ(summary.destination_name, u"伊達　正");
  EXPECT_EQ(summary.destination_postal_code, u"9800811");
  EXPECT_EQ(summary.destination_telephone, u"022-261-1111");
  EXPECT_EQ(summary.delivery_date, u"7/25");
  EXPECT_EQ(TimeBandWord(summary), u"12-14");
  ExpectRecordIsThePdf(record, pdf);
  EXPECT_EQ(keeper_.TakePrinted().size(), 1u);
}

TEST_F(PrintHistoryThroughCupsTest, ABatchOfThreeLeavesThreeRecordsNamingTheirEntries) {
  ASSERT_NO_FATAL_FAILURE(Prepare("history_batch"));
  SqliteBook book(folder_.path() / kBookFileName);
  std::vector<BookEntry> entries = {testing::Entry(u"青木　花子", u"03-3211-4561"),
                                    testing::Entry(u"松本　三郎", u"011-231-4563"),
                                    testing::Entry(u"森　四郎", u"092-711-4564")};
  for (BookEntry& entry : entries) entry = book.Add(entry);
  std::vector<std::filesystem::path> pdfs;
  const BatchSummary summary = PrintBatch(real_.form, entries, book, [&](std::size_t done, std::size_t) {
    if (done > 0) pdfs.push_back(CollectWaybill());
    return true;
  });
  pdfs.push_back(CollectWaybill());
  ASSERT_EQ(summary.printed.size(), 3u);

  std::vector<PrintRecord> records = Records();
  ASSERT_EQ(records.size(), 3u);
  std::reverse(records.begin(), records.end());
  const std::vector<PrintRecord> taken = keeper_.TakePrinted();
  ASSERT_EQ(taken.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Utf8(entries[i].name));
    EXPECT_EQ(records[i].outcome, PrintOutcome::kPrinted);
    EXPECT_EQ(records[i].book_entry, entries[i].id);
    EXPECT_EQ(records[i].key, taken[i].key);
    EXPECT_EQ(Summarise(records[i]).destination_name, entries[i].name);
    EXPECT_EQ(HandlingWord(Summarise(records[i])), u"なまもの");
    EXPECT_EQ(CoolWord(Summarise(records[i])), u"冷凍");
    ExpectRecordIsThePdf(records[i], pdfs[i]);
  }
}

TEST_F(PrintHistoryThroughCupsTest, AJobTheQueueRefusesLeavesAFailedRecordOnly) {
  ASSERT_NO_FATAL_FAILURE(Prepare("history_refused"));
  TypeDestination();
  cupsd_.RejectJobs("history_refused");
  real_.form.PrintWaybill();
  EXPECT_EQ(real_.form.print_button.caption, u"このプリンターでは印刷できません。");
  const std::vector<PrintRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].outcome, PrintOutcome::kFailed);
  EXPECT_EQ(Summarise(records[0]).destination_name, u"伊達　正");
  EXPECT_TRUE(keeper_.TakePrinted().empty());
}

TEST_F(PrintHistoryThroughCupsTest, AReprintIsTheFirstPageCharacterByCharacterAndNamesTheFirst) {
  ASSERT_NO_FATAL_FAILURE(Prepare("history_reprint"));
  TypeDestination();
  real_.form.PrintWaybill();
  const std::filesystem::path first = CollectWaybill();
  const PrintRecord record = Records().at(0);

  // The operator has gone on to the next waybill; the reprint leaves it as it is.
  real_.form.destination.name.text = u"次の人";
  real_.form.ClearDestination();
  real_.form.ChooseFace(0);
  const std::vector<std::string> before = testing::PictureOf(real_.form);
  ASSERT_FALSE(ReprintNeedsPrinter(real_.form, record));
  EXPECT_EQ(Reprint(real_.form, record, real_.form.chosen_printer), ReprintResult::kPrinted);
  const std::filesystem::path again = CollectWaybill();
  EXPECT_EQ(testing::PictureOf(real_.form), before);

  const std::vector<testing::PrintedChar> a = testing::ReadPrintedChars(first), b = testing::ReadPrintedChars(again);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i].c, b[i].c);
    EXPECT_EQ(a[i].font, b[i].font);
    EXPECT_EQ(a[i].size, b[i].size);
    EXPECT_EQ(a[i].left, b[i].left);
    EXPECT_EQ(a[i].top, b[i].top);
  }
  const std::vector<PrintRecord> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].reprint_of, record.key);
  EXPECT_EQ(records[0].captions, record.captions);
  EXPECT_EQ(records[0].outcome, PrintOutcome::kPrinted);
}

TEST_F(PrintHistoryThroughCupsTest, ADeskKilledRightAfterCupsTookTheJobLeavesTheRecord) {
  cupsd_.AddFilteringQueue("history_killed", {kA4});
  base_ = "history_killed";
  QProcess desk;
  desk.start(QStringLiteral(HAKOBUNE_PRINT_KILL_CHILD),
             {QString::fromStdString(folder_.path().string()), QString::fromStdString(cupsd_.QueueName(base_))});
  ASSERT_TRUE(desk.waitForFinished(60000));
  ASSERT_EQ(desk.exitStatus(), QProcess::CrashExit) << "exit code " << desk.exitCode();
  const std::filesystem::path pdf = CollectWaybill();

  const std::vector<PrintRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  // Killed before it heard more than the hand-over: the record says so.
  EXPECT_EQ(records[0].outcome, PrintOutcome::kHandedOver);
  EXPECT_EQ(Summarise(records[0]).destination_name, u"青木　花子");
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm shown(printer, default_printer, folder_.path() / "shown-kankyo.txt");
  ShowRecord(shown, records[0]);
  shown.print_offset_twips = records[0].offset_twips;
  testing::CompareWithTheJob(shown, pdf, testing::GeometryOf(kA4), "IPAGothic", folder_.path());
}

}  // namespace
}  // namespace hakobune
