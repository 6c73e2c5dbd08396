// The plain-paper test print: the waybill as a real job prints it, with the form's boxes
// outlined from the same layout table and a millimetre scale on the printable area's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/form_fixture.h"
#include "waybill/test_sheet.h"
#include "waybill/waybill_layout.h"

namespace hakobune::testing {
namespace {

constexpr char16_t kCannotPrint[] = u"このプリンターでは印刷できません。";
constexpr double kTwipsPerMm = 56.7;

class TestSheetTest : public FormTest {
 protected:
  TestSheetTest() {
    printer.printers = {{u"Office", u"Generic PDF Printer", u"ipp://office/queue"}};
    form.chosen_printer = 0;
    form.face_name = kMinchoFace;
    form.print_offset_twips = 56;
    form.print_offset_down_twips = -28;
    for (TextBox& box : form.destination_sizes.InOrder()) box.text = u"20";
    for (TextBox& box : form.sender_sizes.InOrder()) box.text = u"20";
    form.preview.destination_name.caption = u"𠮷田";
    form.preview.destination_postal_code[0].caption = u"1";
    form.preview.time_band_marks[3].caption = u"○";
  }

  // A line of the recording, found by its two ends.
  bool Drew(double x1, double y1, double x2, double y2) const {
    return std::any_of(printer.lines.begin(), printer.lines.end(), [&](const DrawnLine& line) {
      return line.x1 == static_cast<float>(x1) && line.y1 == static_cast<float>(y1) &&
             line.x2 == static_cast<float>(x2) && line.y2 == static_cast<float>(y2);
    });
  }
};

TEST_F(TestSheetTest, PrintsTheSameTextsAsARealPrintWithTheFaceAndOffset) {
  form.PrintWaybill();
  const std::vector<PrintedText> real = printer.printed;
  printer.printed.clear();
  PrintTestSheet(form);

  // The scale's numbers come after the waybill's characters, in 6 points, and last the
  // offsets in 10 points, under the left scale's 110 mm, a character at a time.
  const std::u16string caption = u"印刷位置 →1.0mm ↑0.5mm";
  ASSERT_GT(printer.printed.size(), real.size() + caption.size());
  for (std::size_t i = 0; i < real.size(); ++i) {
    EXPECT_EQ(printer.printed[i].text, real[i].text) << i;
    EXPECT_EQ(printer.printed[i].x, real[i].x) << i;
    EXPECT_EQ(printer.printed[i].y, real[i].y) << i;
    EXPECT_EQ(printer.printed[i].font_name, kMinchoFace) << i;
  }
  const std::size_t caption_at = printer.printed.size() - caption.size();
  for (std::size_t i = real.size(); i < caption_at; ++i) EXPECT_EQ(printer.printed[i].font_size, Fixed4{60000}) << i;
  std::u16string printed_caption;
  for (std::size_t i = caption_at; i < printer.printed.size(); ++i) {
    printed_caption += printer.printed[i].text;
    EXPECT_EQ(printer.printed[i].font_size, Fixed4{100000}) << i;
    EXPECT_EQ(printer.printed[i].y, static_cast<float>(115 * 1440 / 25.4)) << i;
  }
  EXPECT_EQ(printed_caption, caption);
  EXPECT_EQ(printer.printed[caption_at].x, static_cast<float>(10 * 1440 / 25.4));
  EXPECT_EQ(printer.documents_ended, 2);
}

TEST_F(TestSheetTest, NamesTheOffsetsWithTheirDirections) {
  struct Case {
    std::int16_t right, down;
    std::u16string caption;
  };
  const Case cases[] = {
      {0, 0, u"→0.0mm ↓0.0mm"},
      {56, 28, u"→1.0mm ↓0.5mm"},
      {-28, -56, u"←0.5mm ↑1.0mm"},
      {14, -560, u"→0.25mm ↑10.0mm"},
      {-32768, 32767, u"←585.1429mm ↓585.125mm"},
  };
  for (const Case& c : cases) {
    form.print_offset_twips = c.right;
    form.print_offset_down_twips = c.down;
    EXPECT_EQ(form.OffsetPairCaption(), c.caption) << c.right << " " << c.down;
  }
}

TEST_F(TestSheetTest, OutlinesEveryBoxOfTheLayoutTableMovedByBothOffsets) {
  PrintTestSheet(form);
  std::size_t items = 0;
  for (const WaybillGroup& group : WaybillGroups(form)) items += group.items.size();
  EXPECT_EQ(items, 38u);

  struct Box {
    double x, y, width, height;  // twips before the offsets
  };
  const Box boxes[] = {
      {27.5 * kTwipsPerMm, 1 + 8.5 * kTwipsPerMm, 7 * kTwipsPerMm, 10.5 * kTwipsPerMm},  // first postal-code box
      {75.9 * kTwipsPerMm, 1 + 64 * kTwipsPerMm, 7 * kTwipsPerMm, 8 * kTwipsPerMm},      // last sender one
      {20 * kTwipsPerMm, 1 + 55 * kTwipsPerMm, 3288, 9 * kTwipsPerMm},                   // destination name
      {20 * kTwipsPerMm, 1 + 29.5 * kTwipsPerMm, 3572, 8.5 * kTwipsPerMm},               // first address line
      {95 * kTwipsPerMm, 1 + 2222, 3685, 1267},                                          // item name
      {9300, 1 + 50 + 2889, 520, 444},                                                   // last time band
  };
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.x);
    const double x = 56 + box.x, y = box.y - 28;
    EXPECT_TRUE(Drew(x, y, x + box.width, y));
    EXPECT_TRUE(Drew(x + box.width, y, x + box.width, y + box.height));
    EXPECT_TRUE(Drew(x + box.width, y + box.height, x, y + box.height));
    EXPECT_TRUE(Drew(x, y + box.height, x, y));
  }
  // Four sides a box, then 181 ticks along the top (0 to 180 mm) and 111 down the left, all
  // hairlines.
  EXPECT_EQ(printer.lines.size(), 4 * items + 181 + 111);
  for (const DrawnLine& line : printer.lines) EXPECT_EQ(line.width, 2);
}

TEST_F(TestSheetTest, ScaleStandsOnThePrintableEdgesWhateverTheOffset) {
  PrintTestSheet(form);
  const double mm = 1440.0 / 25.4;
  // Along the top: 0 mm with a long tick, 1 mm short, 5 mm middling, 180 mm long (the
  // farthest box ends at 9300 + 520 + 56 twips, 173 mm).
  EXPECT_TRUE(Drew(0, 0, 0, 3 * mm));
  EXPECT_TRUE(Drew(1 * mm, 0, 1 * mm, 1 * mm));
  EXPECT_TRUE(Drew(5 * mm, 0, 5 * mm, 2 * mm));
  EXPECT_TRUE(Drew(180 * mm, 0, 180 * mm, 3 * mm));
  EXPECT_FALSE(Drew(181 * mm, 0, 181 * mm, 1 * mm));
  // Down the left: to 110 mm (the sender name's box ends at 106.3 mm).
  EXPECT_TRUE(Drew(0, 37 * mm, 1 * mm, 37 * mm));
  EXPECT_TRUE(Drew(0, 110 * mm, 3 * mm, 110 * mm));
  EXPECT_FALSE(Drew(0, 111 * mm, 1 * mm, 111 * mm));
  // The numbers are printed digit by digit at the pitch of 6 points (half step 80 twips).
  const auto hundred = std::find_if(printer.printed.begin(), printer.printed.end(), [&](const PrintedText& p) {
    return p.text == u"1" && p.x == static_cast<float>(100.5 * mm);
  });
  ASSERT_NE(hundred, printer.printed.end());
  ASSERT_GE(printer.printed.end() - hundred, 3);
  EXPECT_EQ(hundred[1].text, u"0");
  EXPECT_EQ(hundred[1].x, static_cast<float>(static_cast<float>(100.5 * mm) + 80.0));
  EXPECT_EQ(hundred[2].x, static_cast<float>(static_cast<float>(100.5 * mm) + 160.0));
}

// The scale's length counts the form's millimetres of 56.7 twips: the farthest box, the
// cool mark's, ending at 10028 + 178 twips is 180 of them, though 180.02 exact millimetres.
TEST_F(TestSheetTest, ScaleReachesTheNextTenOfTheFormsMillimetres) {
  form.print_offset_twips = 178;
  PrintTestSheet(form);
  const double mm = 1440.0 / 25.4;
  EXPECT_TRUE(Drew(180 * mm, 0, 180 * mm, 3 * mm));
  EXPECT_FALSE(Drew(181 * mm, 0, 181 * mm, 1 * mm));
}

TEST_F(TestSheetTest, NoPrinterChosenDoesNothingAndAPrinterFailureShowsOnThePrintButton) {
  form.chosen_printer = kNoPrinter;
  PrintTestSheet(form);
  EXPECT_TRUE(printer.calls.empty());

  form.chosen_printer = 0;
  form.print_button.caption = u"印刷→Office";
  printer.before = [](const std::string& call) {
    if (call == "DrawLine") throw Failure(FailureCode::PrinterFailure, "printer gone");
  };
  PrintTestSheet(form);
  EXPECT_EQ(form.print_button.caption, kCannotPrint);
}

}  // namespace
}  // namespace hakobune::testing
