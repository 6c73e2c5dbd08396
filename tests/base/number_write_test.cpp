// SignedNumberText and PlainNumberText.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/text_rules.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;

TEST(SignedNumberText, WholeNumbersGetASignPlace) {
  const struct {
    std::int16_t value;
    std::u16string text;
  } cases[] = {
      {28, u" 28"}, {-28, u"-28"}, {0, u" 0"}, {32767, u" 32767"}, {-32768, u"-32768"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignedNumberText(c.value), c.text) << c.value;
}

struct SingleCase {
  float value;
  std::u16string text;
};

TEST(SignedNumberText, SinglesTakeSevenSignificantDigits) {
  const SingleCase cases[] = {
      {0.5f, u" .5"},
      {-0.5f, u"-.5"},
      {1.5f, u" 1.5"},
      {-1.0f, u"-1"},
      {30.0f / 56.0f, u" .5357143"},
      {0.0f, u" 0"},
      {-0.0f, u" 0"},
      {10.0f, u" 10"},
      {0.1f, u" .1"},  // not the float's exact .100000001
      {1.0f / 3.0f, u" .3333333"},
      {123.456f, u" 123.456"},
      {1234567.0f, u" 1234567"},
      {9999999.0f, u" 9999999"},
      {1.99999988f, u" 2"},  // the seventh digit carries into the first
      {-0.05f, u"-.05"},
      {0.0001f, u" .0001"},
      // Beyond seven whole digits or below 10^-4 the exponent form is used.
      {1e7f, u" 1E+07"},
      {12345678.0f, u" 1.234568E+07"},
      {-2.5e10f, u"-2.5E+10"},
      {0.00001f, u" 1E-05"},
      {std::numeric_limits<float>::max(), u" 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), u" 1.401298E-45"},
  };
  for (const SingleCase& c : cases) {
    EXPECT_EQ(SignedNumberText(c.value), c.text) << c.value << " gave " << Show(SignedNumberText(c.value));
  }
}

// Every offset the arrow buttons can reach is a multiple of 28 twips, shown at 56 twips
// per millimetre: a whole or half number, with no exponent and no stray digits.
TEST(SignedNumberText, EveryReachableOffsetIsAWholeOrHalfNumber) {
  for (int steps = -1170; steps <= 1170; ++steps) {
    const float millimetres = static_cast<float>(steps * 28 / 56.0);
    const int halves = steps < 0 ? -steps : steps;
    std::string expected = steps < 0 ? "-" : " ";
    if (halves / 2 != 0 || halves % 2 == 0) expected += std::to_string(halves / 2);
    if (halves % 2 == 1) expected += ".5";
    EXPECT_EQ(SignedNumberText(millimetres), std::u16string(expected.begin(), expected.end())) << steps << " steps";
  }
}

TEST(PlainNumberText, WholeNumbersHaveNoSignPlace) {
  EXPECT_EQ(PlainNumberText(std::int64_t{30}), u"30");
  EXPECT_EQ(PlainNumberText(std::int64_t{12}), u"12");
  EXPECT_EQ(PlainNumberText(std::int64_t{0}), u"0");
  EXPECT_EQ(PlainNumberText(std::int64_t{-5}), u"-5");
  EXPECT_EQ(PlainNumberText(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
}

TEST(PlainNumberText, DoublesTakeTheShortestFormOfFifteenDigits) {
  const struct {
    double value;
    std::u16string text;
  } cases[] = {
      {56.7, u"56.7"},  {0.1 + 0.2, u".3"},  // 0.30000000000000004 to fifteen digits
      {-2.5, u"-2.5"},  {1234.5678, u"1234.5678"},
      {0.5, u".5"},     {20.0, u"20"},
      {-0.0, u"0"},     {123456789012345.0, u"123456789012345"},
      {1e15, u"1E+15"}, {0.00001, u"1E-05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainNumberText(c.value), c.text) << c.value << " gave " << Show(PlainNumberText(c.value));
  }
}

TEST(PlainNumberText, FixedPointIsExactWithoutTrailingZeros) {
  const struct {
    std::int64_t ten_thousandths;
    std::u16string text;
  } cases[] = {
      {150000, u"15"},
      {142500, u"14.25"},
      {100001, u"10.0001"},
      {-5000, u"-.5"},
      {0, u"0"},
      {std::numeric_limits<std::int64_t>::max(), u"922337203685477.5807"},
      {std::numeric_limits<std::int64_t>::min(), u"-922337203685477.5808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainNumberText(Fixed4{c.ten_thousandths}), c.text) << c.ten_thousandths;
  }
}

TEST(PlainNumberText, DiffersFromSignedNumberTextOnlyInTheSignPlace) {
  for (float value : {28.0f, -28.0f, 0.0f, 0.5f, -0.5f, 1.5f, 10.0f, 295.5f, -1234567.0f}) {
    std::u16string signed_text = SignedNumberText(value);
    if (signed_text.front() == u' ') signed_text.erase(0, 1);
    EXPECT_EQ(PlainNumberText(static_cast<double>(value)), signed_text) << value;
  }
}

TEST(PlainNumberText, ReadsBackAsTheSameNumber) {
  // Byte counts, as the width estimate takes them through text and back.
  for (std::int64_t bytes = 0; bytes <= 20000; ++bytes) {
    ASSERT_EQ(TextToDouble(PlainNumberText(bytes)), static_cast<double>(bytes)) << bytes;
    ASSERT_EQ(TextToDouble(PlainNumberText(static_cast<double>(bytes))), static_cast<double>(bytes)) << bytes;
  }
  for (std::int64_t bytes : {std::int64_t{2147483647}, std::int64_t{-2147483647 - 1}}) {
    EXPECT_EQ(TextToDouble(PlainNumberText(bytes)), static_cast<double>(bytes)) << bytes;
  }
  // Printer font sizes, as the pitch takes the reported size through text and back.
  for (std::int64_t ten_thousandths : {100000, 105000, 142500, 300000, 123457, -5000, 1}) {
    EXPECT_EQ(Fixed4Value(PlainNumberText(Fixed4{ten_thousandths})), Fixed4{ten_thousandths});
  }
}

}  // namespace
}  // namespace hakobune
