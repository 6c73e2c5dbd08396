#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"

namespace hakobune::testing {
namespace {

// --- DerivePitch: pitch and baseline shift from the size the printer reports ---

struct SizeCase {
  Fixed4 reported;
  float pitch;
  float half_step;
  float shift;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.reported.ten_thousandths << " ten-thousandths of a point";
}

const SizeCase kSizeCases[] = {
    {Fixed4{100000}, 220, 110, 140},
    {Fixed4{120000}, 250, 125, 126},
    {Fixed4{150000}, 295, 147, 105},
    {Fixed4{200000}, 370, 185, 70},
    {Fixed4{250000}, 445, 222, 35},
    {Fixed4{300000}, 520, 260, 0},
    // A fraction is used unrounded.
    {Fixed4{99600}, 219.4f, 109, 140.28f},
    {Fixed4{142500}, 283.75f, 141, 110.25f},
    // A size outside the checked range still follows the formulas.
    {Fixed4{400000}, 670, 335, -70},
};

class DerivePitchTest : public FormTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DerivePitchTest, PitchHalfStepAndShiftFollowTheReportedSize) {
  const SizeCase& size = GetParam();
  printer.font_size = size.reported;
  form.DerivePitch();
  EXPECT_EQ(form.char_pitch, size.pitch);
  EXPECT_EQ(form.baseline_shift, size.shift);

  // The half step is what a half-width character then advances.
  PrintPitched(printer, u"1漢", AtTwips(0, 0), form.char_pitch);
  ASSERT_EQ(printer.printed.size(), 2u);
  EXPECT_EQ(printer.printed[1].x, size.half_step);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DerivePitchTest, ::testing::ValuesIn(kSizeCases));

// Reports its size `good_reads` times, then fails.
class FailingSizePrinter : public RecordingPrinter {
 public:
  explicit FailingSizePrinter(int good_reads) : good_reads_(good_reads) {}
  Fixed4 FontSize() const override {
    if (reads_++ >= good_reads_) throw Failure(FailureCode::PrinterFailure, "printer gone");
    return RecordingPrinter::FontSize();
  }

 private:
  int good_reads_;
  mutable int reads_ = 0;
};

struct DerivePitchFailureCase {
  int good_reads;
  float pitch, shift;
};

void PrintTo(const DerivePitchFailureCase& c, std::ostream* os) { *os << c.good_reads << " good reads"; }

class DerivePitchFailure : public ::testing::TestWithParam<DerivePitchFailureCase> {};

TEST_P(DerivePitchFailure, AVariableNotYetStoredKeepsItsValue) {
  const DerivePitchFailureCase& c = GetParam();
  FailingSizePrinter failing(c.good_reads);
  failing.font_size = Fixed4{200000};
  RecordingDefaultPrinter default_printer;
  WaybillForm form(failing, default_printer);
  form.char_pitch = 250;
  form.baseline_shift = 126;
  EXPECT_THROW(form.DerivePitch(), Failure);
  EXPECT_EQ(form.char_pitch, c.pitch);
  EXPECT_EQ(form.baseline_shift, c.shift);
}

// The old values are 250 and 126 (12 points); the printer now reports 20 points.
INSTANTIATE_TEST_SUITE_P(Reads, DerivePitchFailure,
                         ::testing::Values(DerivePitchFailureCase{0, 250, 126}, DerivePitchFailureCase{1, 370, 126}));

// --- PrintPitched ---

struct PitchedCase {
  const char* what;
  std::u16string text;
  float x;
  float pitch;
  std::vector<float> expected_x;
};

void PrintTo(const PitchedCase& c, std::ostream* os) { *os << c.what; }

const float kFractionalPitch = 219.4f;

const PitchedCase kPitchedCases[] = {
    {"seven half-width digits", u"1234567", 1000, 220, {1000, 1110, 1220, 1330, 1440, 1550, 1660}},
    {"two half steps are one less than a full step at 15 points", u"AB漢", 0, 295, {0, 147, 294}},
    {"the full-width space takes a half step", u"山川　海空", 0, 220, {0, 220, 440, 550, 770}},
    {"the seven narrow punctuation and space characters",
     u"漢.ﾞ 　,．，漢",
     0,
     220,
     {0, 220, 330, 440, 550, 660, 770, 880, 990}},
    {"half-width katakana half, full-width letters, circle and kana full", u"ｱｲＡ○あ", 0, 220, {0, 110, 220, 440, 660}},
    {"a fractional pitch: half step rounded down, full step unrounded",
     u"1漢2",
     1134,
     kFractionalPitch,
     {1134, 1243, static_cast<float>(1134.0 + static_cast<double>(static_cast<float>(109.0 + kFractionalPitch)))}},
    {"a negative start", u"12", -28, 220, {-28, 82}},
    // A character that code page 932 does not hold counts two bytes, so it takes a full
    // step, those of U+0080 to U+00FF too.
    {"e acute", u"é1", 500, 220, {500, 720}},
    {"y diaeresis, the last of Latin-1", u"ÿ1", 500, 220, {500, 720}},
    {"the first control character past ASCII", u"\u00801", 500, 220, {500, 720}},
    {"a no-break space", u"\u00A01", 500, 220, {500, 720}},
    {"a hangul syllable", u"한1", 500, 220, {500, 720}},
    {"the euro sign", u"€1", 500, 220, {500, 720}},
};

class PrintByPitchCases : public ::testing::TestWithParam<PitchedCase> {};

TEST_P(PrintByPitchCases, EachCharacterStandsAtItsStep) {
  const PitchedCase& c = GetParam();
  RecordingPrinter printer;
  PrintPitched(printer, c.text, AtTwips(c.x, 482.95f), c.pitch);
  ASSERT_EQ(printer.printed.size(), c.text.size());
  ASSERT_EQ(c.expected_x.size(), c.text.size());
  for (std::size_t i = 0; i < c.text.size(); ++i) {
    EXPECT_EQ(printer.printed[i].text, c.text.substr(i, 1)) << i;
    EXPECT_EQ(printer.printed[i].x, c.expected_x[i]) << i;
    EXPECT_EQ(printer.printed[i].y, 482.95f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintByPitchCases, ::testing::ValuesIn(kPitchedCases));

// A character beyond U+FFFF is one glyph taking one full step, not two halves of a pair.
TEST(PrintPitched, ASurrogatePairIsOneCharacterWithOneFullStep) {
  const struct {
    std::u16string text;
    std::vector<std::u16string> printed;
    std::vector<float> x;
  } cases[] = {
      {u"𠮷田", {u"𠮷", u"田"}, {0, 220}},
      {u"1𩸽2", {u"1", u"𩸽", u"2"}, {0, 110, 330}},
      {u"𠮷𩸽　子", {u"𠮷", u"𩸽", u"　", u"子"}, {0, 220, 440, 550}},
      // A lone half of a pair stays a character of its own, a full step wide.
      {u"\xD842漢", {u"\xD842", u"漢"}, {0, 220}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.text));
    RecordingPrinter printer;
    PrintPitched(printer, c.text, AtTwips(0, 0), 220);
    EXPECT_EQ(printer.printed.size(), c.printed.size());
    if (printer.printed.size() != c.printed.size()) continue;
    for (std::size_t i = 0; i < c.printed.size(); ++i) {
      EXPECT_EQ(printer.printed[i].text, c.printed[i]) << i;
      EXPECT_EQ(printer.printed[i].x, c.x[i]) << i;
    }
  }
}

TEST(PrintPitched, AnEmptyTextTouchesNothing) {
  RecordingPrinter printer;
  PrintPitched(printer, u"", AtTwips(1559.25f, 482.95f), 220);
  EXPECT_TRUE(printer.calls.empty());
}

TEST(PrintPitched, EveryCharacterIsPrintedAtItsOwnPosition) {
  RecordingPrinter printer;
  PrintPitched(printer, u"漢1", AtTwips(100, 200), 220);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"PrintText", "PrintText"}));
  ASSERT_EQ(printer.printed.size(), 2u);
  EXPECT_EQ(printer.printed[1].x, 320);
  EXPECT_EQ(printer.printed[1].y, 200);
}

TEST(PrintPitched, AFailureStopsAtTheFailingCharacter) {
  RecordingPrinter printer;
  int prints = 0;
  printer.before = [&](const std::string& name) {
    if (name == "PrintText" && ++prints == 3) throw Failure(FailureCode::InvalidArgument, "refused");
  };
  EXPECT_THROW(PrintPitched(printer, u"12345", AtTwips(0, 0), 220), Failure);
  ASSERT_EQ(printer.printed.size(), 2u);
  EXPECT_EQ(printer.calls.back(), "PrintText");
}

}  // namespace
}  // namespace hakobune::testing
