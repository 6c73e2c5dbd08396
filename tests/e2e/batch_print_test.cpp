// 一括印刷 the whole way: entries of a real book on the window model with Qt's printing,
// through the private CUPS daemon to a queue that runs pdftopdf, each waybill's PDF read
// back character by character and compared with what printing that entry alone asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book/batch_print.h"
#include "book_sql/sqlite_book.h"
#include "support/form_fixture.h"
#include "support/form_picture.h"
#include "support/printed_job.h"
#include "support/real_form.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;
using testing::TempFolder;

// A4 with the printable area of printed_pdf.h's capture page.
const testing::TestPaper kA4{"A4", 595.28, 841.89, 14.17, 14.17, 581.11, 827.72};

BookEntry Entry(const std::u16string& name, const std::u16string& postal_code, const std::u16string& telephone) {
  BookEntry entry;
  entry.postal_code = postal_code;
  entry.telephone = telephone;
  entry.address = u"東京都千代田区丸の内\r\n一丁目９番２号";
  entry.name = name;
  entry.item_name = u"書類";
  entry.time_band = 2;
  entry.handling = 0;
  return entry;
}

// Jobs the daemon has taken for the queue, from its log: it keeps no job history.
int JobsOn(const PrivateCupsd& cupsd, const std::string& base) {
  std::ifstream log(cupsd.Folder() / "log" / "error_log");
  const std::string queued = "Queued on \"" + cupsd.QueueName(base) + "\"";
  int jobs = 0;
  for (std::string line; std::getline(log, line);) jobs += line.find(queued) != std::string::npos ? 1 : 0;
  return jobs;
}

class BatchPrintThroughCupsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrivateCupsd::Get(); }  // before anything else asks CUPS

  // The window after start-up with a sender, the 明朝 face and the offset one step right,
  // on a pdftopdf queue of its own, with the operator's own destination typed and checked;
  // `book` holds `entries`.
  void Prepare(const std::string& base, std::vector<BookEntry>& entries) {
    cupsd_.AddFilteringQueue(base, {kA4});
    base_ = base;
    WaybillForm& form = real_.form;
    form.Load();
    form.MarkShown();
    form.sender.postal_code.text = u"530-0001";
    form.sender.telephone.text = u"06-6345-1234";
    form.sender.address.text = u"大阪府大阪市北区梅田\r\n三丁目１番　カネコ商店";
    form.sender.name.text = u"金子　一郎";
    form.sender_sizes.name.text = u"20";
    form.RunSenderCheck();
    const auto listed = std::find(form.printer_list.entries.begin(), form.printer_list.entries.end(),
                                  testing::Utf16(cupsd_.QueueName(base)));
    ASSERT_NE(listed, form.printer_list.entries.end());
    form.printer_list.list_index = static_cast<int>(listed - form.printer_list.entries.begin());
    form.ChoosePrinter();
    form.ChooseFace(1);
    form.MoveOffsetRight();
    form.delivery_date.text = u"0725";
    form.destination.postal_code.text = u"９８０－０８１１";
    form.destination.name.text = u"伊達　正";
    form.CheckDestination();
    typed_ = testing::PictureOf(form);
    for (BookEntry& entry : entries) entry = book_.Add(entry);
  }

  // Moves the waybill the queue has just received aside, so that the next job's file is its own.
  void CollectWaybill() {
    ASSERT_TRUE(cupsd_.WaitForCapture(base_, std::chrono::seconds(20)));
    const std::filesystem::path kept = folder_.path() / ("waybill-" + std::to_string(pdfs_.size()) + ".pdf");
    std::filesystem::rename(cupsd_.CaptureFile(base_), kept);
    pdfs_.push_back(kept);
  }

  void ExpectPrintedAsAlone(const BookEntry& entry, const std::filesystem::path& pdf) {
    testing::CompareWithTheEntryAlone(real_.form, entry, pdf, testing::GeometryOf(kA4), "IPAMincho", folder_.path());
  }

  PrivateCupsd& cupsd_ = PrivateCupsd::Get();
  TempFolder folder_;
  testing::RealForm real_{folder_.path()};
  SqliteBook book_{folder_.path() / kBookFileName};
  std::string base_;
  std::vector<std::string> typed_;
  std::vector<std::filesystem::path> pdfs_;
};

TEST_F(BatchPrintThroughCupsTest, ThreeEntriesGiveThreePagesInPlaceAndTheFailingOneIsNamed) {
  std::vector<BookEntry> entries = {
      Entry(u"青木　花子", u"100-0005", u"03-3211-4561"), Entry(u"木村　次郎", u"12-34567", u"03-3211-4562"),
      Entry(u"松本　三郎", u"060-0001", u"011-231-4563"), Entry(u"森　四郎", u"810-0001", u"092-711-4564")};
  ASSERT_NO_FATAL_FAILURE(Prepare("batch", entries));
  const bool prints[] = {true, false, true, true};

  const BatchSummary summary = PrintBatch(real_.form, entries, book_, [&](std::size_t done, std::size_t) {
    if (done > 0 && prints[done - 1]) CollectWaybill();
    return true;
  });
  CollectWaybill();

  ASSERT_EQ(summary.printed.size(), 3u);
  ASSERT_EQ(pdfs_.size(), 3u);
  const BookEntry* printed[] = {&entries[0], &entries[2], &entries[3]};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Utf8(printed[i]->name));
    EXPECT_EQ(summary.printed[i].id, printed[i]->id);
    ExpectPrintedAsAlone(*printed[i], pdfs_[i]);
  }
  EXPECT_EQ(JobsOn(cupsd_, "batch"), 3);
  ASSERT_EQ(summary.failed_check.size(), 1u);
  EXPECT_EQ(summary.failed_check[0].entry.id, entries[1].id);
  EXPECT_NE(SummaryText(summary).find(u"木村　次郎（03-3211-4562） … 郵便番号"), std::u16string::npos)
      << testing::Utf8(SummaryText(summary));

  for (const BookEntry& kept : book_.All()) {
    SCOPED_TRACE(testing::Utf8(kept.name));
    EXPECT_EQ(kept.last_printed.empty(), kept.id == entries[1].id);
  }
  EXPECT_EQ(testing::PictureOf(real_.form), typed_);
  EXPECT_EQ(real_.form.print_button.caption, u"印刷→" + testing::Utf16(cupsd_.QueueName("batch")));
}

TEST_F(BatchPrintThroughCupsTest, CancelAfterTheFirstWaybillPrintsExactlyOne) {
  std::vector<BookEntry> entries = {Entry(u"青木　花子", u"100-0005", u"03-3211-4561"),
                                    Entry(u"松本　三郎", u"060-0001", u"011-231-4563"),
                                    Entry(u"森　四郎", u"810-0001", u"092-711-4564")};
  ASSERT_NO_FATAL_FAILURE(Prepare("batch_cancel", entries));
  const BatchSummary summary =
      PrintBatch(real_.form, entries, book_, [](std::size_t done, std::size_t) { return done < 1; });
  CollectWaybill();
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.printed.size(), 1u);
  EXPECT_EQ(summary.not_reached.size(), 2u);
  EXPECT_EQ(JobsOn(cupsd_, "batch_cancel"), 1);
  ExpectPrintedAsAlone(entries[0], pdfs_[0]);
  for (const BookEntry& kept : book_.All()) EXPECT_EQ(kept.last_printed.empty(), kept.id != entries[0].id);
  EXPECT_EQ(testing::PictureOf(real_.form), typed_);
}

}  // namespace
}  // namespace hakobune
