// The whole way from the operator's typing to the page: the window model on the real Qt
// printing service and the user's CUPS default, a checked waybill printed through the
// private CUPS daemon to a queue that keeps the PDF, and every character read back from
// that PDF and compared with the position the print job asked for.
//
// With HAKOBUNE_PRINTED_PDF_COPY naming a file, the printed PDF is also copied there, so
// that the page can be looked at (pdftoppm -png -r 100 …) after the daemon has gone.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "printing_cups/cups_default_printer.h"
#include "printing_cups/qt_printing_service.h"
#include "support/form_fixture.h"
#include "support/printed_job.h"
#include "support/printed_pdf.h"
#include "support/real_form.h"
#include "support/recording_printer.h"
#include "support/unicode_text.h"
#include "waybill/control_table.h"
#include "waybill/test_sheet.h"
#include "waybill/waybill_form.h"

namespace hakobune {
namespace {

using testing::PrintedText;
using testing::PrivateCupsd;
using testing::RecordingDefaultPrinter;
using testing::RecordingPrinter;
using testing::RunProgram;
using testing::TempFolder;
using testing::Utf16;
using testing::Utf8;
using Clock = std::chrono::steady_clock;

constexpr char16_t kCannotPrint[] = u"このプリンターでは印刷できません。";
using testing::CompareWithTheJob;
using testing::GeometryOf;
using testing::kLargestErrorMm;
using testing::kMillimetresPerPoint;
using testing::kPointsPerTwip;
using testing::PaperGeometry;
using testing::RealForm;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

PaperGeometry ReadCapturePpd(const std::filesystem::path& ppd) {
  std::ifstream in(ppd);
  PaperGeometry paper;
  double left = -1, bottom = 0, right = 0, top = -1;
  for (std::string line; std::getline(in, line);) {
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos) continue;
    std::istringstream values(line.substr(quote + 1));
    if (line.starts_with("*ImageableArea A4/")) values >> left >> bottom >> right >> top;
    if (line.starts_with("*PaperDimension A4/")) values >> paper.width >> paper.height;
  }
  if (left < 0 || top < 0 || paper.height <= 0) ADD_FAILURE() << "no A4 geometry in " << ppd;
  paper.printable_left = left;
  paper.printable_top = paper.height - top;
  return paper;
}

// The user's default destination as lpstat -d names it, "" for none.
std::string LpstatDefault() {
  const testing::ProgramResult result = RunProgram({"/usr/bin/lpstat", "-d"});
  std::string output = result.output;
  while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) output.pop_back();
  if (result.exit_code != 0 || output.find(':') == std::string::npos) return "";
  const std::size_t last_space = output.find_last_of(" \t:");
  return output.substr(last_space + 1);
}

void ChooseOne(std::span<OptionButton> group, std::size_t chosen) {
  for (std::size_t i = 0; i < group.size(); ++i) group[i].value = (i == chosen);
}

// A waybill as an operator would type it, some of it in full-width characters that the
// checks narrow.
void TypeWaybill(WaybillForm& form) {
  form.destination.postal_code.text = u"１００－０００５";
  form.destination.telephone.text = u"０３－３２１１－４５６７";
  form.destination.address.text = u"東京都千代田区丸の内\r\n一丁目９番２号\r\nハコブネビル　３階";
  form.destination.name.text = u"山田　花子";
  form.delivery_date.text = u"0725";
  form.item_name.text = u"ガラスの花瓶";
  ChooseOne(form.time_band, 2);  // the third time band
  ChooseOne(form.handling, 0);   // ワレモノ
  ChooseOne(form.cool, 1);       // 冷蔵
  form.sender.postal_code.text = u"530-0001";
  form.sender.telephone.text = u"06-6345-1234";
  form.sender.address.text = u"大阪府大阪市北区梅田\r\n三丁目１番　カネコ商店";
  form.sender.name.text = u"金子　一郎";
  form.sender_sizes.name.text = u"20";
}

// Start-up on an empty folder, the waybill typed (every size box set to `size` when one is
// given) and both checks run, the printer with device name `queue` chosen from the list and
// the offset moved two steps right (56).
void PrepareWaybill(WaybillForm& form, const std::string& queue, const std::u16string& size = u"") {
  form.Load();
  form.MarkShown();
  TypeWaybill(form);
  if (!size.empty()) {
    for (TextBox& box : form.destination_sizes.InOrder()) box.text = size;
    for (TextBox& box : form.sender_sizes.InOrder()) box.text = size;
  }
  form.CheckDestination();
  form.RunSenderCheck();

  const auto listed = std::find(form.printer_list.entries.begin(), form.printer_list.entries.end(), Utf16(queue));
  ASSERT_NE(listed, form.printer_list.entries.end()) << queue << " is not in the printer list";
  form.printer_list.list_index = static_cast<int>(listed - form.printer_list.entries.begin());
  form.ChoosePrinter();
  ASSERT_EQ(form.print_button.caption, u"印刷→" + Utf16(queue));

  form.MoveOffsetRight();
  form.MoveOffsetRight();
  ASSERT_EQ(form.print_offset_twips, 56);
  ASSERT_EQ(form.offset_caption.caption, u"1.0mm");
}

class WaybillPrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrivateCupsd::Get(); }  // before anything else asks CUPS

  PrivateCupsd& cupsd_ = PrivateCupsd::Get();
  TempFolder folder_;
};

TEST_F(WaybillPrintTest, CheckedWaybillLandsOnThePageWhereTheJobAskedAndItsPrinterBecomesTheDefault) {
  cupsd_.AddCaptureQueue("earlier_default");
  cupsd_.AddCaptureQueue("waybill");
  const std::string queue = cupsd_.QueueName("waybill");
  std::filesystem::remove(cupsd_.CaptureFile("waybill"));

  RealForm real(folder_.path());
  ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, queue));
  WaybillForm& form = real.form;
  // The checks took everything: the preview holds the waybill.
  EXPECT_EQ(form.preview.destination_postal_code[0].caption, u"1");
  EXPECT_EQ(form.preview.destination_telephone[0].caption, u"03");
  EXPECT_EQ(form.preview.destination_address[2].caption, u"ハコブネビル　３階");
  EXPECT_EQ(form.preview.sender_address[1].caption, u"三丁目１番　カネコ商店");
  EXPECT_EQ(form.preview.delivery_date[0].caption, u"7");
  EXPECT_EQ(form.preview.delivery_date[1].caption, u"25");
  EXPECT_EQ(form.preview.time_band_marks[2].caption, u"○");
  for (const TextBox* box : {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                             &form.destination.name, &form.delivery_date, &form.item_name, &form.sender.postal_code,
                             &form.sender.telephone, &form.sender.address, &form.sender.name})
    EXPECT_EQ(box->back_colour, colour::kWindowBackground) << Utf8(box->text);

  // Another printer is the default before the job.
  real.default_printer.SetDefaultPrinter(Utf16(cupsd_.QueueName("earlier_default")), u"", u"");
  ASSERT_EQ(LpstatDefault(), cupsd_.QueueName("earlier_default"));

  const Clock::time_point click = Clock::now();
  form.PrintWaybill();
  const double click_returned_ms = MillisecondsSince(click);
  ASSERT_TRUE(cupsd_.WaitForCapture("waybill", std::chrono::seconds(20)));
  const double click_to_pdf_ms = MillisecondsSince(click);
  std::printf(
      "[ timing ] click to the PDF complete in the capture folder: %.1f ms"
      " (PrintWaybill itself: %.1f ms)\n",
      click_to_pdf_ms, click_returned_ms);
  EXPECT_EQ(form.print_button.caption, u"印刷→" + Utf16(queue));
  EXPECT_EQ(LpstatDefault(), queue);

  if (const char* copy = std::getenv("HAKOBUNE_PRINTED_PDF_COPY"); copy && *copy)
    std::filesystem::copy_file(cupsd_.CaptureFile("waybill"), copy, std::filesystem::copy_options::overwrite_existing);

  const PaperGeometry paper = ReadCapturePpd(cupsd_.Folder() / "capture.ppd");
  const double largest_error_mm =
      CompareWithTheJob(form, cupsd_.CaptureFile("waybill"), paper, "IPAGothic", folder_.path());
  std::printf("[ position ] largest error of a cell's top-left corner: %.5f mm\n", largest_error_mm);
}

// The papers of the queues that run CUPS's normal filter chain: A4 as driverless printers
// describe it, with margins no whole point would hit; a printer that has only Letter; and a
// custom waybill-sized default among other sizes.
const testing::TestPaper kA4Odd{"A4", 595.28, 841.89, 17.3, 20.0, 575.0, 841.89 - 12.79};
const testing::TestPaper kLetter{"Letter", 612.0, 792.0, 18.0, 36.0, 594.0, 774.0};
const testing::TestPaper kWaybill{"W540H720", 540.0, 720.0, 10.0, 12.0, 530.0, 707.5};

// What CUPS logged for the queue's last job shows that pdftopdf ran, and that the page it
// got was the paper's own size: nothing scaled it, and centring moved it by nothing
// (pdftopdf names its mode "Do not scale, center, crop if needed" for every page that fits,
// and logs the page's and the paper's size as "After Cropping: page page paper paper").
void ExpectPdftopdfLeftThePageAlone(const std::vector<std::string>& log) {
  bool ran = false, cropped = false;
  for (const std::string& line : log) {
    if (line.find("Started filter /usr/lib/cups/filter/pdftopdf") != std::string::npos) ran = true;
    EXPECT_EQ(line.find("too large"), std::string::npos) << line;
    EXPECT_EQ(line.find("Scale to fit"), std::string::npos) << line;
    const std::size_t at = line.find("After Cropping:");
    if (at == std::string::npos) continue;
    cropped = true;
    std::istringstream sizes(line.substr(at + std::string("After Cropping:").size()));
    double page_width = 0, page_height = 0, paper_width = 0, paper_height = 0;
    sizes >> page_width >> page_height >> paper_width >> paper_height;
    // pdftopdf reads the paper as a float: 595.28 becomes 595.280029.
    EXPECT_NEAR(page_width, paper_width, 0.0005) << line;
    EXPECT_NEAR(page_height, paper_height, 0.0005) << line;
  }
  EXPECT_TRUE(ran) << "pdftopdf did not run";
  EXPECT_TRUE(cropped) << "pdftopdf logged no page size";
}

struct QueueCase {
  const char* base;
  std::optional<testing::TestPaper> paper;  // none: the pass-through queue with the script's PPD
};

TEST_F(WaybillPrintTest, EveryCharacterLandsWithinAHundredthOfAMillimetreOnEachQueuesOwnPaper) {
  const std::vector<QueueCase> queues = {
      {"pass_through", std::nullopt}, {"a4_odd", kA4Odd}, {"letter_only", kLetter}, {"waybill_sized", kWaybill}};
  for (const QueueCase& c : queues) {
    if (c.paper && c.paper->name == "W540H720")
      cupsd_.AddFilteringQueue(c.base, {*c.paper, kA4Odd, kLetter});
    else if (c.paper)
      cupsd_.AddFilteringQueue(c.base, {*c.paper});
    else
      cupsd_.AddCaptureQueue(c.base);
  }

  double largest_error_mm = 0;
  for (const QueueCase& c : queues) {
    const PaperGeometry paper = c.paper ? GeometryOf(*c.paper) : ReadCapturePpd(cupsd_.Folder() / "capture.ppd");
    for (const char16_t* size : {u"10", u"30"}) {
      for (const std::int16_t face : {0, 1}) {
        SCOPED_TRACE(std::string(c.base) + " size " + Utf8(size) + " face " + std::to_string(face));
        std::filesystem::remove(cupsd_.CaptureFile(c.base));
        TempFolder folder;
        RealForm real(folder.path());
        ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, cupsd_.QueueName(c.base), size));
        real.form.ChooseFace(face);
        real.form.PrintWaybill();
        ASSERT_EQ(real.form.print_button.caption, u"印刷→" + Utf16(cupsd_.QueueName(c.base)));
        ASSERT_TRUE(cupsd_.WaitForCapture(c.base, std::chrono::seconds(20)));
        const double error_mm = CompareWithTheJob(real.form, cupsd_.CaptureFile(c.base), paper,
                                                  face == 0 ? "IPAGothic" : "IPAMincho", folder.path());
        largest_error_mm = std::max(largest_error_mm, error_mm);
        if (c.paper) ExpectPdftopdfLeftThePageAlone(cupsd_.LastJobLog(c.base));
      }
    }
  }
  std::printf("[ position ] 4 queues, sizes 10 and 30, both faces: largest error %.5f mm\n", largest_error_mm);
}

TEST_F(WaybillPrintTest, SecondJobUsesThePaperTheQueueWasSwitchedTo) {
  cupsd_.AddFilteringQueue("switched", {kA4Odd, kLetter});
  RealForm real(folder_.path());
  ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, cupsd_.QueueName("switched")));
  for (const testing::TestPaper& paper : {kA4Odd, kLetter}) {
    SCOPED_TRACE(paper.name);
    cupsd_.SetDefaultPaper("switched", paper.name);
    std::filesystem::remove(cupsd_.CaptureFile("switched"));
    real.form.PrintWaybill();
    ASSERT_TRUE(cupsd_.WaitForCapture("switched", std::chrono::seconds(20)));
    CompareWithTheJob(real.form, cupsd_.CaptureFile("switched"), GeometryOf(paper), "IPAGothic", folder_.path());
    ExpectPdftopdfLeftThePageAlone(cupsd_.LastJobLog("switched"));
  }
}

// 𠮷 (U+20BB7, in many family names) and 𩸽 (U+29E3D) are each one character: one glyph on
// the page, and the character after it one full step on.
TEST_F(WaybillPrintTest, CharactersBeyondSixteenBitsPrintAsOneGlyphTakingOneFullStep) {
  cupsd_.AddFilteringQueue("beyond_bmp", {kA4Odd});
  std::filesystem::remove(cupsd_.CaptureFile("beyond_bmp"));
  RealForm real(folder_.path());
  ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, cupsd_.QueueName("beyond_bmp"), u"20"));
  real.form.destination.name.text = u"𠮷田　𩸽子";
  real.form.CheckDestination();
  ASSERT_EQ(real.form.preview.destination_name.caption, u"𠮷田　𩸽子");
  EXPECT_EQ(real.form.destination.name.back_colour, colour::kWindowBackground);
  real.form.PrintWaybill();
  ASSERT_TRUE(cupsd_.WaitForCapture("beyond_bmp", std::chrono::seconds(20)));
  CompareWithTheJob(real.form, cupsd_.CaptureFile("beyond_bmp"), GeometryOf(kA4Odd), "IPAGothic", folder_.path());

  const testing::PrintedPage page = testing::ReadPrintedPage(cupsd_.CaptureFile("beyond_bmp"));
  const auto first = std::find_if(page.chars.begin(), page.chars.end(),
                                  [](const testing::PrintedChar& c) { return c.c == QStringLiteral("\uFFFD"); });
  ASSERT_NE(first, page.chars.end());
  ASSERT_GE(page.chars.end() - first, 5);
  // Drawn from faces that hold them, not as a missing-glyph box: 𠮷 only IPAmj Mincho has.
  EXPECT_TRUE(first[0].font.endsWith("IPAmjMincho")) << first[0].font.toStdString();
  EXPECT_TRUE(first[3].font.endsWith("IPAGothic")) << first[3].font.toStdString();
  const double pitch_points = 370.0 * kPointsPerTwip;  // 20 points
  const char16_t* expected[] = {u"\uFFFD", u"田", u"　", u"\uFFFD", u"子"};
  const double steps[] = {0, 1, 2, 2.5, 3.5};  // the full-width space takes a half step
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i].c, QString::fromUtf16(expected[i]));
    EXPECT_NEAR((first[i].left - first->left) * kMillimetresPerPoint, steps[i] * pitch_points * kMillimetresPerPoint,
                kLargestErrorMm);
  }
}

// 試し印刷 goes the same way as a real print: to the chosen printer's own paper through
// pdftopdf, every character where the waybill's would be, with the outlines and the scale.
// With HAKOBUNE_TEST_PRINT_PDF_COPY naming a file, the sheet is copied there (the README's
// picture is drawn from it).
TEST_F(WaybillPrintTest, TestPrintLandsOnThePaperLikeARealPrint) {
  cupsd_.AddFilteringQueue("test_sheet", {kA4Odd});
  std::filesystem::remove(cupsd_.CaptureFile("test_sheet"));
  RealForm real(folder_.path());
  ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, cupsd_.QueueName("test_sheet")));
  PrintTestSheet(real.form);
  ASSERT_TRUE(cupsd_.WaitForCapture("test_sheet", std::chrono::seconds(20)));
  if (const char* copy = std::getenv("HAKOBUNE_TEST_PRINT_PDF_COPY"); copy && *copy)
    std::filesystem::copy_file(cupsd_.CaptureFile("test_sheet"), copy,
                               std::filesystem::copy_options::overwrite_existing);
  const double error_mm = CompareWithTheJob(real.form, cupsd_.CaptureFile("test_sheet"), GeometryOf(kA4Odd),
                                            "IPAGothic", folder_.path(), true);
  ExpectPdftopdfLeftThePageAlone(cupsd_.LastJobLog("test_sheet"));
  std::printf("[ position ] test print: largest error %.5f mm\n", error_mm);
}

// --- The offsets: every character moved by exactly the pair, each printer its own ---

// What a job asked for, character by character: the same inputs on a recording printer.
std::vector<PrintedText> AskedFor(WaybillForm& form, const std::filesystem::path& folder, bool test_sheet) {
  RecordingPrinter recording;
  recording.printers.resize(static_cast<std::size_t>(form.chosen_printer + 1));
  RecordingDefaultPrinter recording_default;
  WaybillForm replay(recording, recording_default, folder / "asked-kankyo.txt");
  testing::CopyPrintInputs(form, replay);
  if (test_sheet)
    PrintTestSheet(replay);
  else
    replay.PrintWaybill();
  return recording.printed;
}

struct Movement {
  double smallest_dx_mm = 1e9, largest_dx_mm = -1e9, smallest_dy_mm = 1e9, largest_dy_mm = -1e9;
  double largest_error_mm = 0;
  int moved = 0, kept = 0;  // characters that moved by the pair, and marks of the sheet that stay
};

// The same job printed twice, at 0, 0 and at (right, down) twips: every character of the
// waybill on the second page stands exactly that far from where it stood on the first,
// within 0.01 mm; the test sheet's scale numbers and its caption stand where they stood.
// `waybill` counts the characters of the waybill itself, which come first on a test sheet.
Movement CompareMoved(const testing::PrintedPage& at_zero, const testing::PrintedPage& moved,
                      const std::vector<PrintedText>& asked, std::size_t waybill, double right, double down) {
  Movement movement;
  EXPECT_EQ(at_zero.chars.size(), moved.chars.size());
  EXPECT_EQ(moved.chars.size(), asked.size());
  const std::size_t count = std::min({at_zero.chars.size(), moved.chars.size(), asked.size()});
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE("character " + std::to_string(i) + " " + Utf8(asked[i].text));
    const bool mark_of_the_sheet = i >= waybill;
    const double want_dx = mark_of_the_sheet ? 0 : right * kPointsPerTwip * kMillimetresPerPoint;
    const double want_dy = mark_of_the_sheet ? 0 : down * kPointsPerTwip * kMillimetresPerPoint;
    const double dx = (moved.chars[i].left - at_zero.chars[i].left) * kMillimetresPerPoint;
    const double dy = (moved.chars[i].top - at_zero.chars[i].top) * kMillimetresPerPoint;
    EXPECT_NEAR(dx, want_dx, kLargestErrorMm);
    EXPECT_NEAR(dy, want_dy, kLargestErrorMm);
    movement.largest_error_mm = std::max({movement.largest_error_mm, std::abs(dx - want_dx), std::abs(dy - want_dy)});
    if (mark_of_the_sheet) {
      ++movement.kept;
      continue;
    }
    ++movement.moved;
    movement.smallest_dx_mm = std::min(movement.smallest_dx_mm, dx);
    movement.largest_dx_mm = std::max(movement.largest_dx_mm, dx);
    movement.smallest_dy_mm = std::min(movement.smallest_dy_mm, dy);
    movement.largest_dy_mm = std::max(movement.largest_dy_mm, dy);
  }
  return movement;
}

// The page printed from `form` now, on the queue of `base`.
testing::PrintedPage PrintAndRead(PrivateCupsd& cupsd, const std::string& base, WaybillForm& form, bool test_sheet) {
  std::filesystem::remove(cupsd.CaptureFile(base));
  if (test_sheet)
    PrintTestSheet(form);
  else
    form.PrintWaybill();
  EXPECT_TRUE(cupsd.WaitForCapture(base, std::chrono::seconds(20)));
  return testing::ReadPrintedPage(cupsd.CaptureFile(base));
}

void MoveBy(WaybillForm& form, int right_steps, int down_steps) {
  for (int i = 0; i < std::abs(right_steps); ++i) right_steps > 0 ? form.MoveOffsetRight() : form.MoveOffsetLeft();
  for (int i = 0; i < std::abs(down_steps); ++i) down_steps > 0 ? form.MoveOffsetDown() : form.MoveOffsetUp();
}

TEST_F(WaybillPrintTest, EveryCharacterMovesByExactlyTheOffsetPairOnEachQueue) {
  const std::vector<QueueCase> queues = {{"pair_pass_through", std::nullopt},
                                         {"pair_a4_odd", kA4Odd},
                                         {"pair_letter", kLetter},
                                         {"pair_waybill", kWaybill}};
  for (const QueueCase& c : queues) {
    if (c.paper)
      cupsd_.AddFilteringQueue(c.base, {*c.paper});
    else
      cupsd_.AddCaptureQueue(c.base);
  }
  for (const QueueCase& c : queues) {
    SCOPED_TRACE(c.base);
    TempFolder folder;
    RealForm real(folder.path());
    ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, cupsd_.QueueName(c.base), u"10"));
    WaybillForm& form = real.form;
    MoveBy(form, -2, 0);
    const testing::PrintedPage at_zero = PrintAndRead(cupsd_, c.base, form, false);
    MoveBy(form, 2, -1);
    ASSERT_EQ(form.OffsetPairCaption(), u"→1.0mm ↑0.5mm");
    const testing::PrintedPage moved = PrintAndRead(cupsd_, c.base, form, false);
    const std::vector<PrintedText> asked = AskedFor(form, folder.path(), false);
    const Movement m = CompareMoved(at_zero, moved, asked, asked.size(), 56, -28);
    EXPECT_GT(m.moved, 100);
    std::printf(
        "[ offset ] %s: %d characters moved by %.5f..%.5f mm across, %.5f..%.5f mm down (asked 56, -28 twips)\n",
        c.base, m.moved, m.smallest_dx_mm, m.largest_dx_mm, m.smallest_dy_mm, m.largest_dy_mm);
  }
}

// The test print at 0, 0 and moved by the captions' 1.0 mm right and 0.5 mm up: the
// waybill and the outlines move, the scale and the caption stay, and the caption says so.
// With HAKOBUNE_MOVED_TEST_PRINT_PDF_COPY naming a file, the moved sheet is copied there.
TEST_F(WaybillPrintTest, TestPrintMovedByOneMillimetreAcrossAndHalfUpReadsBackSo) {
  cupsd_.AddFilteringQueue("pair_test_sheet", {kA4Odd});
  RealForm real(folder_.path());
  ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, cupsd_.QueueName("pair_test_sheet")));
  WaybillForm& form = real.form;
  MoveBy(form, -2, 0);
  const testing::PrintedPage at_zero = PrintAndRead(cupsd_, "pair_test_sheet", form, true);
  MoveBy(form, 2, -1);
  const testing::PrintedPage moved = PrintAndRead(cupsd_, "pair_test_sheet", form, true);
  if (const char* copy = std::getenv("HAKOBUNE_MOVED_TEST_PRINT_PDF_COPY"); copy && *copy)
    std::filesystem::copy_file(cupsd_.CaptureFile("pair_test_sheet"), copy,
                               std::filesystem::copy_options::overwrite_existing);
  const Movement m = CompareMoved(at_zero, moved, AskedFor(form, folder_.path(), true),
                                  AskedFor(form, folder_.path(), false).size(), 56, -28);
  // The caption is the sheet's last text; a space reads back as a tab (see CompareWithTheJob).
  const QString want = QStringLiteral("印刷位置 →1.0mm ↑0.5mm");
  QString caption;
  ASSERT_GE(moved.chars.size(), static_cast<std::size_t>(want.size()));
  for (auto c = moved.chars.end() - want.size(); c != moved.chars.end(); ++c)
    caption += c->c == QStringLiteral("\t") ? QStringLiteral(" ") : c->c;
  EXPECT_EQ(caption, want);
  std::printf(
      "[ offset ] test print at →1.0mm ↑0.5mm: %d characters moved by %.5f..%.5f mm across and %.5f..%.5f mm down "
      "(56 and -28 twips are 0.98778 and -0.49389 mm), %d marks of the sheet stayed; largest error %.5f mm; "
      "caption read back \"%s\"\n",
      m.moved, m.smallest_dx_mm, m.largest_dx_mm, m.smallest_dy_mm, m.largest_dy_mm, m.kept, m.largest_error_mm,
      caption.toStdString().c_str());
}

// Two printers aligned apart: choosing each brings its own pair to the page, and so does
// a restart, which starts with the printer chosen last.
TEST_F(WaybillPrintTest, EachPrinterPrintsWithItsOwnPairAfterSwitchingAndARestart) {
  cupsd_.AddFilteringQueue("pair_first", {kA4Odd});
  cupsd_.AddFilteringQueue("pair_second", {kLetter});
  const std::string first = cupsd_.QueueName("pair_first"), second = cupsd_.QueueName("pair_second");
  auto choose = [](WaybillForm& form, const std::string& queue) {
    const auto listed = std::find(form.printer_list.entries.begin(), form.printer_list.entries.end(), Utf16(queue));
    ASSERT_NE(listed, form.printer_list.entries.end());
    form.printer_list.list_index = static_cast<int>(listed - form.printer_list.entries.begin());
    form.ChoosePrinter();
  };
  auto print_and_compare = [&](WaybillForm& form, const char* base, const testing::TestPaper& paper, std::int16_t right,
                               std::int16_t down) {
    SCOPED_TRACE(base);
    ASSERT_EQ(form.print_offset_twips, right);
    ASSERT_EQ(form.print_offset_down_twips, down);
    std::filesystem::remove(cupsd_.CaptureFile(base));
    form.PrintWaybill();
    ASSERT_TRUE(cupsd_.WaitForCapture(base, std::chrono::seconds(20)));
    CompareWithTheJob(form, cupsd_.CaptureFile(base), GeometryOf(paper), "IPAGothic", folder_.path());
  };
  {
    RealForm real(folder_.path());
    ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, first));  // 56 right
    WaybillForm& form = real.form;
    MoveBy(form, 0, 1);
    form.SaveOffset();  // the first: 56, 28
    choose(form, second);
    EXPECT_EQ(form.OffsetPairCaption(), u"→0.0mm ↓0.0mm");
    MoveBy(form, -1, -2);
    form.SaveOffset();  // the second: -28, -56
    choose(form, first);
    print_and_compare(form, "pair_first", kA4Odd, 56, 28);
    choose(form, second);
    print_and_compare(form, "pair_second", kLetter, -28, -56);
  }
  RealForm restarted(folder_.path());
  WaybillForm& form = restarted.form;
  form.Load();
  form.MarkShown();
  TypeWaybill(form);
  form.CheckDestination();
  form.RunSenderCheck();
  EXPECT_EQ(form.print_button.caption, u"印刷→" + Utf16(second));
  print_and_compare(form, "pair_second", kLetter, -28, -56);
  choose(form, first);
  print_and_compare(form, "pair_first", kA4Odd, 56, 28);
}

// A printer that cannot take the job, found out only when the job runs.
struct UnusableQueue {
  const char* base;
  void (PrivateCupsd::*make_unusable)(const std::string&);
};

void PrintTo(const UnusableQueue& c, std::ostream* os) { *os << c.base; }

class UnusablePrinter : public WaybillPrintTest, public ::testing::WithParamInterface<UnusableQueue> {};

TEST_P(UnusablePrinter, ThatCannotTakeTheJobShowsTheFailureOnThePrintButton) {
  const UnusableQueue& c = GetParam();
  cupsd_.AddCaptureQueue(c.base);
  std::filesystem::remove(cupsd_.CaptureFile(c.base));
  RealForm real(folder_.path());
  ASSERT_NO_FATAL_FAILURE(PrepareWaybill(real.form, cupsd_.QueueName(c.base)));
  (cupsd_.*c.make_unusable)(c.base);

  const Clock::time_point click = Clock::now();
  real.form.PrintWaybill();
  const double elapsed_ms = MillisecondsSince(click);
  EXPECT_EQ(real.form.print_button.caption, kCannotPrint);
  EXPECT_LT(elapsed_ms, 2000.0);
  EXPECT_FALSE(std::filesystem::exists(cupsd_.CaptureFile(c.base)));
  std::printf("[ timing ] %s: the print button showed the failure %.1f ms after the click\n", c.base, elapsed_ms);
}

INSTANTIATE_TEST_SUITE_P(Queues, UnusablePrinter,
                         ::testing::Values(UnusableQueue{"removed_after_start", &PrivateCupsd::RemoveQueue},
                                           UnusableQueue{"refusing_jobs", &PrivateCupsd::RejectJobs}));

}  // namespace
}  // namespace hakobune
