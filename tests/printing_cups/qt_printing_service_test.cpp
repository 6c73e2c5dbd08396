// Printing for real: through Qt and the private CUPS daemon to a queue that keeps the PDF,
// read back character by character.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "printing_cups/cups_paper.h"
#include "printing_cups/qt_printing_service.h"
#include "support/printed_pdf.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::PrivateCupsd;
using testing::RunProgram;
using testing::Utf16;
using Clock = std::chrono::steady_clock;
using testing::kMillimetresPerPoint;
using testing::kPointsPerTwip;
using testing::kPrintableLeftPoints;
using testing::kPrintableTopPoints;
using testing::PrintedChar;

// Drives QtPrintingService against capture queues of the private daemon. Most tests turn a queue
// name into a number with IndexOf, hand it to SelectPrinter, then call PrintText, which begins the
// document, and EndDoc, which submits it. A number is a position in one service's own list, so the
// lookup and the selection belong to the same service object. The daemon is shared by the whole
// process, so a test that removes a queue or makes it refuse jobs uses a queue no other test here
// needs. IndexOf gives -1 for a queue that is not listed.
int IndexOf(PrintingService& service, const std::string& queue) {
  const std::vector<PrinterInfo> printers = service.Printers();
  for (std::size_t i = 0; i < printers.size(); ++i)
    if (printers[i].device_name == Utf16(queue)) return static_cast<int>(i);
  return -1;
}

class QtPrintingServiceTest : public ::testing::Test {
 protected:
  // Runs once before the first test, so these queues exist before any service here takes its list.
  // The queues "raw" and "added_later" are missing on purpose: their tests add them.
  static void SetUpTestSuite() {
    PrivateCupsd& cupsd = PrivateCupsd::Get();
    for (const char* base : {"paper", "gone", "gone_later", "refuses", "refuses_later", "other", "read_again"})
      cupsd.AddCaptureQueue(base);
  }

  // Refers to the shared daemon, so a queue removed or set to refuse jobs stays that way after the
  // test.
  PrivateCupsd& cupsd_ = PrivateCupsd::Get();
};

// One character to print and what the PDF should show for it. The text must stay a single
// character, because the check pairs characters and placements by index.
struct Placement {
  std::u16string face;
  // The size times 10,000, as Fixed4 takes it: 99600 is 9.96 and 300000 is 30.
  std::int64_t size_ten_thousandths;
  float x, y;  // twips
  std::u16string text;
  // Compared with the end of the font name only, since a PDF puts a subset tag such as "ABCDEF+"
  // before the name of a font embedded in part.
  const char* embedded_font;
};

TEST_F(QtPrintingServiceTest, EachCharacterCellStartsAtItsPosition) {
  // The rows mix full-width, half-width and proportional faces, fractional twips and the origin
  // itself. The faces asked for are the ＭＳ ones, while the PDF is expected to embed their IPA
  // counterparts.
  const std::vector<Placement> placements = {
      {u"ＭＳ ゴシック", 300000, 1559.25f, 482.95f, u"1", "IPAGothic"},
      {u"ＭＳ ゴシック", 100000, 1559.25f, 622.95f, u"〒", "IPAGothic"},
      {u"ＭＳ ゴシック", 150000, 9300.0f, 607.0f, u"○", "IPAGothic"},
      {u"ＭＳ 明朝", 150000, 3242.0f, 3224.5f, u"山", "IPAMincho"},
      {u"ＭＳ 明朝", 200000, 7518.0f, 1293.0f, u"5", "IPAMincho"},
      {u"ＭＳ 明朝", 99600, 5386.5f, 2363.0f, u"ｶ", "IPAMincho"},
      {u"ＭＳ Ｐゴシック", 120000, 56.7f, 9000.1f, u"ア", "IPAPGothic"},
      {u"ＭＳ ゴシック", 120000, 0.0f, 0.0f, u"A", "IPAGothic"},
  };
  // Clears any earlier capture, so that the PDF read back can only come from this job.
  std::filesystem::remove(cupsd_.CaptureFile("paper"));
  QtPrintingService service;
  // A queue missing from the list would give -1 here, which SelectPrinter refuses with a failure,
  // so the test cannot go on with a wrong printer.
  service.SelectPrinter(IndexOf(service, cupsd_.QueueName("paper")));
  service.SetDrawWidth(1);

  const Clock::time_point first_print = Clock::now();
  for (const Placement& placement : placements) {
    service.SetFaceName(placement.face);
    service.SetFontSize(Fixed4{placement.size_ten_thousandths});
    service.PrintText(placement.text, {Length::Twips(placement.x), Length::Twips(placement.y)});
  }
  const Clock::time_point end_doc = Clock::now();
  // The job is submitted only here, so waiting for the capture any earlier would time out.
  service.EndDoc();
  ASSERT_TRUE(cupsd_.WaitForCapture("paper", std::chrono::seconds(20)));
  const Clock::time_point captured = Clock::now();
  // The timings are printed and not checked; slowness fails the test only through the 20 second
  // wait.
  std::printf("[ timing ] first Print to PDF captured: %.1f ms; EndDoc to PDF captured: %.1f ms\n",
              std::chrono::duration<double, std::milli>(captured - first_print).count(),
              std::chrono::duration<double, std::milli>(captured - end_doc).count());

  const std::vector<PrintedChar> chars = testing::ReadPrintedChars(cupsd_.CaptureFile("paper"));
  // Stops the test on a mismatch, because the loop below indexes chars by the placements' count.
  ASSERT_EQ(chars.size(), placements.size());
  double largest_error_mm = 0;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    SCOPED_TRACE(i);
    const Placement& asked = placements[i];
    EXPECT_EQ(chars[i].c.toStdU16String(), asked.text);
    EXPECT_TRUE(chars[i].font.endsWith(asked.embedded_font)) << chars[i].font.toStdString();
    // A twip is a twentieth of a point and counts from the printable area's corner, not the
    // paper's. For x = 1559.25 the cell should start 77.9625 points right of the printable left
    // edge; the difference in points is then turned into millimetres.
    const double error_x_mm =
        std::abs(chars[i].left - (kPrintableLeftPoints + asked.x * kPointsPerTwip)) * kMillimetresPerPoint;
    const double error_y_mm =
        std::abs(chars[i].top - (kPrintableTopPoints + asked.y * kPointsPerTwip)) * kMillimetresPerPoint;
    // 0.01 mm is a little more than half a twip.
    EXPECT_LE(error_x_mm, 0.01);
    EXPECT_LE(error_y_mm, 0.01);
    largest_error_mm = std::max({largest_error_mm, error_x_mm, error_y_mm});
  }
  std::printf("[ position ] largest error of a character cell's top-left corner: %.5f mm\n", largest_error_mm);
  // A title every backend keeps as it is (a PDF printer names its file after it).
  const std::string title = cupsd_.LastJobTitle("paper");
  // The pattern is anchored at both ends and admits only ASCII letters, digits and hyphens.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^okurijo-[0-9]{8}-[0-9]{6}$")).match(QString::fromStdString(title)).hasMatch())
      << title;
}

// A queue that says nothing of its paper (a raw queue has no PPD and no default media)
// gets A4 at its exact size, 210 × 297 mm, printable from the paper's corner.
TEST_F(QtPrintingServiceTest, QueueThatNamesNoPaperGetsExactA4FromItsCorner) {
  cupsd_.AddRawQueue("raw");
  const QueuePaper paper = DefaultPaper(cupsd_.QueueName("raw"));
  EXPECT_EQ(paper.media, "iso_a4_210x297mm");
  // The size is held in points and must not be rounded to whole ones: 210 mm is about 595.28
  // points, and 595 would come back as 209.90 mm and fail.
  EXPECT_DOUBLE_EQ(paper.width * kMillimetresPerPoint, 210.0);
  EXPECT_DOUBLE_EQ(paper.height * kMillimetresPerPoint, 297.0);
  EXPECT_EQ(paper.printable_left, 0.0);
  EXPECT_EQ(paper.printable_top, 0.0);
}

TEST_F(QtPrintingServiceTest, FontSizeReadsBackAsSetAndRefusesImpossibleSizes) {
  QtPrintingService service;
  // A new service starts at size 12, before any printer is chosen.
  EXPECT_EQ(service.FontSize(), Fixed4{120000});
  service.SetFontSize(Fixed4{99600});
  EXPECT_EQ(service.FontSize(), Fixed4{99600});

  // These are the sizes 0, -10 and 10,000.
  for (const std::int64_t refused : {std::int64_t{0}, std::int64_t{-100000}, std::int64_t{100000000}}) {
    try {
      service.SetFontSize(Fixed4{refused});
      ADD_FAILURE() << "took " << refused;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), FailureCode::InvalidArgument);
    }
    // A refused size must leave the last accepted one, 9.96, in force.
    EXPECT_EQ(service.FontSize(), Fixed4{99600});
  }
}

// Runs `step` and gives the code of the failure it raised (0 for none).
template <typename Step>
int FailureOf(Step step) {
  // Catches Failure only; any other exception escapes and fails the test. The result 0 can stand
  // for success only while no FailureCode has that value.
  try {
    step();
  } catch (const Failure& failure) {
    return static_cast<int>(failure.code());
  }
  return 0;
}

constexpr int kPrinterFailure = static_cast<int>(FailureCode::PrinterFailure);
constexpr int kInvalidArgument = static_cast<int>(FailureCode::InvalidArgument);

TEST_F(QtPrintingServiceTest, PrinterNumberOutsideTheListIsNoPrinterFailure) {
  QtPrintingService service;
  // A valid choice comes first, so that the last check can show that the refused numbers did not
  // disturb it.
  service.SelectPrinter(IndexOf(service, cupsd_.QueueName("other")));
  const int count = static_cast<int>(service.Printers().size());

  // The count is the first number past the end, since the list is numbered from 0.
  EXPECT_EQ(FailureOf([&] { service.SelectPrinter(count); }), kInvalidArgument);
  EXPECT_EQ(FailureOf([&] { service.SelectPrinter(999); }), kInvalidArgument);
  EXPECT_EQ(FailureOf([&] { service.SelectPrinter(-1); }), kInvalidArgument);
  EXPECT_EQ(service.OutputPrinterName(), Utf16(cupsd_.QueueName("other")));
}

TEST_F(QtPrintingServiceTest, QueueRemovedAfterTheListWasTakenIsAPrinterFailure) {
  QtPrintingService service;
  // Both numbers are looked up before the queues go, because the list must already hold them.
  const int gone = IndexOf(service, cupsd_.QueueName("gone"));
  const int gone_later = IndexOf(service, cupsd_.QueueName("gone_later"));
  ASSERT_GE(gone, 0);
  // Chosen while the queue still exists, so its removal can only show up later, in PrintText.
  service.SelectPrinter(gone_later);
  cupsd_.RemoveQueue("gone");
  cupsd_.RemoveQueue("gone_later");

  // The list keeps the numbers it had.
  EXPECT_EQ(service.Printers()[static_cast<std::size_t>(gone)].device_name, Utf16(cupsd_.QueueName("gone")));
  // Chosen after it went, and gone after it was chosen.
  EXPECT_EQ(FailureOf([&] { service.SelectPrinter(gone); }), kPrinterFailure);
  EXPECT_EQ(FailureOf([&] { service.PrintText(u"1", {}); }), kPrinterFailure);
}

// Reading the list again takes what the daemon has now, and the numbers follow it.
TEST_F(QtPrintingServiceTest, ReadingTheListAgainFollowsTheDaemon) {
  QtPrintingService service;
  // This lookup makes sure the list is taken before the daemon's queues change.
  ASSERT_GE(IndexOf(service, cupsd_.QueueName("read_again")), 0);
  cupsd_.RemoveQueue("read_again");
  cupsd_.AddCaptureQueue("added_later");
  EXPECT_GE(IndexOf(service, cupsd_.QueueName("read_again")), 0) << "the list is kept until it is read again";

  // Replaces the service's list, so numbers looked up earlier no longer hold and must be looked up
  // again.
  const PrinterListing listing = service.ReadPrinters();
  EXPECT_TRUE(listing.service_reached);
  EXPECT_EQ(IndexOf(service, cupsd_.QueueName("read_again")), -1);
  const int added = IndexOf(service, cupsd_.QueueName("added_later"));
  ASSERT_GE(added, 0);
  // A number found through Printers() also indexes the returned listing, so both must have the
  // same order.
  EXPECT_EQ(listing.printers[static_cast<std::size_t>(added)].device_name, Utf16(cupsd_.QueueName("added_later")));
  service.SelectPrinter(added);
  EXPECT_EQ(service.OutputPrinterName(), Utf16(cupsd_.QueueName("added_later")));
}

TEST_F(QtPrintingServiceTest, QueueThatRefusesJobsIsAPrinterFailure) {
  QtPrintingService refused_before;
  refused_before.SelectPrinter(IndexOf(refused_before, cupsd_.QueueName("refuses")));
  // Refused after the selection, so it is PrintText, beginning the document, that has to notice.
  cupsd_.RejectJobs("refuses");
  EXPECT_EQ(FailureOf([&] { refused_before.PrintText(u"1", {}); }), kPrinterFailure);

  // Refusing once the page was begun: the submission itself fails.
  QtPrintingService refused_at_end;
  refused_at_end.SelectPrinter(IndexOf(refused_at_end, cupsd_.QueueName("refuses_later")));
  refused_at_end.PrintText(u"1", {});
  cupsd_.RejectJobs("refuses_later");
  EXPECT_EQ(FailureOf([&] { refused_at_end.EndDoc(); }), kPrinterFailure);
}

TEST_F(QtPrintingServiceTest, DocumentThatCannotBeBegunIsAPrinterFailure) {
  QtPrintingService service;
  // A working queue is chosen, so that the missing folder is the only cause of failure.
  service.SelectPrinter(IndexOf(service, cupsd_.QueueName("other")));
  // The page is spooled to a file in TMPDIR first; with no folder for it, nothing begins.
  const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  // The environment belongs to the whole process, so the old value, copied above, has to be put
  // back before any other test runs.
  setenv("TMPDIR", (cupsd_.Folder() / "no-such-folder").c_str(), 1);
  // The code is kept and checked only after TMPDIR is restored; FailureOf catches the Failure, so
  // the restoring lines are reached.
  const int failure = FailureOf([&] { service.PrintText(u"1", {}); });
  // An unset TMPDIR was remembered as an empty string, so empty means removing the variable again.
  if (tmpdir.empty())
    unsetenv("TMPDIR");
  else
    setenv("TMPDIR", tmpdir.c_str(), 1);

  EXPECT_EQ(failure, kPrinterFailure);
  // The next try opens the document.
  EXPECT_EQ(FailureOf([&] { service.PrintText(u"1", {}); }), 0);
  // Ending the document shows that the failed beginning left nothing behind that blocks a complete
  // job.
  EXPECT_EQ(FailureOf([&] { service.EndDoc(); }), 0);
}

}  // namespace
}  // namespace hakobune
