#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/form_fixture.h"
#include "text/text_rules.h"

namespace hakobune::testing {
namespace {

// --- DerivePitch: pitch and baseline shift from the size the printer reports ---

struct SizeCase {
  Fixed4 reported;
  float pitch;
  float half_step;
  float shift;
};

class DerivePitchTest : public FormTest {};

TEST_F(DerivePitchTest, PitchHalfStepAndShiftFollowTheReportedSize) {
  const std::vector<SizeCase> cases = {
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
  for (const SizeCase& size : cases) {
    SCOPED_TRACE(size.reported.ToDouble());
    printer.font_size = size.reported;
    form.DerivePitch();
    EXPECT_EQ(form.char_pitch, size.pitch);
    EXPECT_EQ(form.baseline_shift, size.shift);

    // The half step is what a half-width character then advances.
    printer.printed.clear();
    PrintPitched(printer, u"1漢", 0, 0, form.char_pitch);
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(printer.printed[1].x, size.half_step);
  }
}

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

TEST(DerivePitchFailure, AVariableNotYetStoredKeepsItsValue) {
  struct Case {
    int good_reads;
    float pitch, shift;
  };
  // The old values are 250 and 126 (12 points); the printer now reports 20 points.
  for (const Case& c : {Case{0, 250, 126}, Case{1, 370, 126}}) {
    SCOPED_TRACE(c.good_reads);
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
}

// --- PrintPitched ---

struct PitchedCase {
  const char* what;
  std::u16string text;
  float x;
  float pitch;
  std::vector<float> expected_x;
};

TEST(PrintPitched, EachCharacterStandsAtItsStep) {
  const float fraction = 219.4f;
  const std::vector<PitchedCase> cases = {
      {"seven half-width digits", u"1234567", 1000, 220, {1000, 1110, 1220, 1330, 1440, 1550, 1660}},
      {"two half steps are one less than a full step at 15 points", u"AB漢", 0, 295, {0, 147, 294}},
      {"the full-width space takes a half step", u"山川　海空", 0, 220, {0, 220, 440, 550, 770}},
      {"the seven narrow punctuation and space characters",
       u"漢.ﾞ 　,．，漢",
       0,
       220,
       {0, 220, 330, 440, 550, 660, 770, 880, 990}},
      {"half-width katakana half, full-width letters, circle and kana full",
       u"ｱｲＡ○あ",
       0,
       220,
       {0, 110, 220, 440, 660}},
      {"a fractional pitch: half step rounded down, full step unrounded",
       u"1漢2",
       1134,
       fraction,
       {1134, 1243, static_cast<float>(1134.0 + static_cast<double>(static_cast<float>(109.0 + fraction)))}},
      {"a negative start", u"12", -28, 220, {-28, 82}},
  };
  for (const PitchedCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingPrinter printer;
    PrintPitched(printer, c.text, c.x, 482.95f, c.pitch);
    ASSERT_EQ(printer.printed.size(), c.text.size());
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      EXPECT_EQ(printer.printed[i].text, c.text.substr(i, 1)) << i;
      EXPECT_EQ(printer.printed[i].x, c.expected_x[i]) << i;
      EXPECT_EQ(printer.printed[i].y, 482.95f) << i;
    }
  }
}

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
    RecordingPrinter printer;
    PrintPitched(printer, c.text, 0, 0, 220);
    ASSERT_EQ(printer.printed.size(), c.printed.size());
    for (std::size_t i = 0; i < c.printed.size(); ++i) {
      EXPECT_EQ(printer.printed[i].text, c.printed[i]) << i;
      EXPECT_EQ(printer.printed[i].x, c.x[i]) << i;
    }
  }
}

TEST(PrintPitched, ACharacterOutsideTheCodePageStepsByItsByteLength) {
  for (const std::u16string character : {u"é", u"한", u"€"}) {
    const float step = AnsiByteLength(character) == 1 ? 110.0f : 220.0f;
    RecordingPrinter printer;
    PrintPitched(printer, character + u"1", 500, 0, 220);
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(printer.printed[1].x, 500 + step);
  }
}

TEST(PrintPitched, AnEmptyTextTouchesNothing) {
  RecordingPrinter printer;
  printer.current_x = 7;
  printer.current_y = 9;
  PrintPitched(printer, u"", 1559.25f, 482.95f, 220);
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_EQ(printer.current_x, 7);
  EXPECT_EQ(printer.current_y, 9);
}

// A printer that moves its own position on after each character, as a real one does.
class AdvancingPrinter : public RecordingPrinter {
 public:
  void Print(const std::u16string& text) override {
    RecordingPrinter::Print(text);
    current_x += 1000;
    current_y += 300;
  }
};

TEST(PrintPitched, EveryCharacterIsPositionedAbsolutely) {
  AdvancingPrinter printer;
  PrintPitched(printer, u"漢1", 100, 200, 220);
  EXPECT_EQ(printer.calls,
            (std::vector<std::string>{"SetCurrentX", "SetCurrentY", "Print", "SetCurrentX", "SetCurrentY", "Print"}));
  ASSERT_EQ(printer.printed.size(), 2u);
  EXPECT_EQ(printer.printed[1].x, 320);
  EXPECT_EQ(printer.printed[1].y, 200);
}

TEST(PrintPitched, AFailureStopsAtTheFailingCharacter) {
  RecordingPrinter printer;
  int prints = 0;
  printer.before = [&](const std::string& name) {
    if (name == "Print" && ++prints == 3) throw Failure(FailureCode::InvalidArgument, "refused");
  };
  EXPECT_THROW(PrintPitched(printer, u"12345", 0, 0, 220), Failure);
  ASSERT_EQ(printer.printed.size(), 2u);
  EXPECT_EQ(printer.calls.back(), "Print");
}

}  // namespace
}  // namespace hakobune::testing
