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
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "app/waybill_form.h"
#include "platform/cups_default_printer.h"
#include "platform/qt_printing_service.h"
#include "support/form_fixture.h"
#include "support/printed_pdf.h"
#include "support/recording_printer.h"
#include "support/unicode_text.h"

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
using testing::kMillimetresPerPoint;
using testing::kPointsPerTwip;
constexpr double kLargestErrorMm = 0.01;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The capture queue's A4 page as its PPD describes it, in points: the page, and the
// corner of the printable area from the page's top-left corner, which is where the
// printing service puts twips (0, 0).
struct PaperGeometry {
  double width = 0, height = 0;
  double printable_left = 0, printable_top = 0;
};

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

// The window model as the program runs it: on Qt's printing onto CUPS and the user's CUPS
// default, its settings file in a folder of its own.
struct RealForm {
  explicit RealForm(const std::filesystem::path& folder) : form(printing, default_printer, folder / "kankyo.txt") {}
  QtPrintingService printing;
  CupsDefaultPrinter default_printer;
  WaybillForm form;
};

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

// Start-up on an empty folder, the waybill typed and both checks run, the printer with
// device name `queue` chosen from the list and the offset moved two steps right (56).
void PrepareWaybill(WaybillForm& form, const std::string& queue) {
  form.Load();
  form.MarkShown();
  TypeWaybill(form);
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

// Everything the print job reads of the window, copied onto another model: the preview
// captions, the size boxes and the window-wide values.
void CopyPrintInputs(WaybillForm& from, WaybillForm& to) {
  const std::vector<Label*> source_labels = PreviewLabelsOf(from), target_labels = PreviewLabelsOf(to);
  for (std::size_t i = 0; i < source_labels.size(); ++i) target_labels[i]->caption = source_labels[i]->caption;
  to.destination_sizes = from.destination_sizes;
  to.sender_sizes = from.sender_sizes;
  to.print_offset_twips = from.print_offset_twips;
  to.chosen_printer = from.chosen_printer;
  to.face_name = from.face_name;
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

  // The same job on a recording printer gives the exact position asked for each character.
  RecordingPrinter recording;
  recording.printers = real.printing.Printers();
  RecordingDefaultPrinter recording_default;
  WaybillForm replay(recording, recording_default, folder_.path() / "replay-kankyo.txt");
  CopyPrintInputs(form, replay);
  replay.PrintWaybill();
  ASSERT_EQ(recording.documents_ended, 1);
  const std::vector<PrintedText>& asked = recording.printed;

  const PaperGeometry paper = ReadCapturePpd(cupsd_.Folder() / "capture.ppd");
  const testing::PrintedPage page = testing::ReadPrintedPage(cupsd_.CaptureFile("waybill"));
  // Qt writes the A4 media box in whole points (595 × 842); its top-left corner is the
  // paper's.
  EXPECT_NEAR(page.width, paper.width, 0.5);
  EXPECT_NEAR(page.height, paper.height, 0.5);
  ASSERT_EQ(page.chars.size(), asked.size()) << "characters in the PDF against characters printed";

  double largest_error_mm = 0;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const PrintedText& want = asked[i];
    const testing::PrintedChar& got = page.chars[i];
    SCOPED_TRACE("character " + std::to_string(i) + " " + Utf8(want.text));
    // Spaces are drawn too (the marks are positioned by them), but Qt's ToUnicode map in
    // the PDF names the IPA face's space glyph U+0009, so a space reads back as a tab.
    if (want.text == u" ")
      ASSERT_EQ(got.c.toStdU16String(), u"\t");
    else
      ASSERT_EQ(got.c.toStdU16String(), want.text);
    EXPECT_TRUE(got.font.endsWith("IPAGothic")) << got.font.toStdString();
    // Qt sizes the face in whole device pixels at 1200 dpi: 20 points become 333 pixels,
    // 19.98 points, never more than half a pixel (0.03 points) from the size asked.
    EXPECT_NEAR(got.size, want.font_size.ToDouble(), 0.03);
    const double error_x_mm =
        std::abs(got.left - (paper.printable_left + want.x * kPointsPerTwip)) * kMillimetresPerPoint;
    const double error_y_mm =
        std::abs(got.top - (paper.printable_top + want.y * kPointsPerTwip)) * kMillimetresPerPoint;
    EXPECT_LE(error_x_mm, kLargestErrorMm) << "x " << want.x << " twips";
    EXPECT_LE(error_y_mm, kLargestErrorMm) << "y " << want.y << " twips";
    largest_error_mm = std::max({largest_error_mm, error_x_mm, error_y_mm});
  }
  std::printf("[ position ] %zu characters compared; largest error of a cell's top-left corner: %.5f mm\n",
              asked.size(), largest_error_mm);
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
