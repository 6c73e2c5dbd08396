// IsNumericText, LeadingNumber and the TextToNumber conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

#include "base/text_rules.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;

struct NumericCase {
  std::u16string text;
  bool numeric;
};

// The texts of the size, postal-code, telephone and date checks, and the number forms
// that no check relies on but that must be refused the same way everywhere.
const NumericCase kNumericCases[] = {
    {u"", false},         {u" ", false},        {u"   ", false},
    {u"+15", true},       {u"-15", true},       {u"15", true},
    {u"15.5", true},      {u"10.5", true},      {u".5", true},
    {u"1.", true},        {u"-.5", true},       {u"+.5E-3", true},
    {u".", false},        {u"-", false},        {u"+", false},
    {u"1.2.3", false},    {u"1e1", true},       {u"1E-05", true},
    {u"1e+2", true},      {u"1e", false},       {u"1e+", false},
    {u"e5", false},       {u".e5", false},      {u"1e5.5", false},
    {u"1 e5", false},     {u"1,234", true},     {u"1,234.5", true},
    {u"1,2,3", true},     {u"12,34", true},     {u"1,,234", false},
    {u",1", false},       {u"1,", false},       {u"1.2,3", false},
    {u"1234567", true},   {u"123-4567", false}, {u"4567", true},
    {u"0101", true},      {u" 15", true},       {u"15 ", true},
    {u"  -15  ", true},   {u"1 5", false},      {u"12a", false},
    {u"+-1", false},      {u"- 1", false},      {u"15-", false},
    {u"15+", false},      {u"(15)", false},     {u"\t15", false},
    {u"15\t", false},     {u"15\r\n", false},   {u"1D2", false},
    {u"1d2", false},      {u"&H10", false},     {u"&O17", false},
    {u"$5", false},       {u"\uFFE55", false},  {u"\uFF11\uFF15", false},
    {u"\u300015", false}, {u"15\u3000", false}, {u"\u00A015", false},
};

TEST(IsNumericText, AnswersForEachForm) {
  for (const NumericCase& c : kNumericCases) {
    EXPECT_EQ(IsNumericText(c.text), c.numeric) << Show(c.text);
  }
}

struct LeadingCase {
  std::u16string text;
  double value;
};

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  const LeadingCase cases[] = {
      {u"", 0},          {u" 28", 28},    {u"-28", -28},   {u"12abc", 12},       {u"1,5", 1},       {u"abc", 0},
      {u"1 5", 15},      {u"15.5", 15.5}, {u"01", 1},      {u"1e1", 10},         {u"1e", 1},        {u"1e+", 1},
      {u"2E-1x", 0.2},   {u".5", 0.5},    {u"-.5", -0.5},  {u"1.", 1},           {u".", 0},         {u"-", 0},
      {u"+", 0},         {u"+7", 7},      {u"1.2.3", 1.2}, {u"1,234", 1},        {u"\t-28\n", -28}, {u"- 2 8", -28},
      {u"3 0 .5", 30.5}, {u"1\r5", 1},    {u"15-", 15},    {u"+-1", 0},          {u"1D2", 1},       {u"&H10", 0},
      {u"&O17", 0},      {u"$5", 0},      {u"(15)", 0},    {u"\uFF11\uFF15", 0}, {u"\u300015", 0},  {u"1e-400", 0},
  };
  for (const LeadingCase& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text), c.value) << Show(c.text);
  }
}

TEST(LeadingNumber, NeverFailsOnAHugeNumber) {
  EXPECT_EQ(LeadingNumber(u"1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber(u"-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber(u"1e99999999999999999999999"), std::numeric_limits<double>::infinity());
}

struct DoubleCase {
  std::u16string text;
  double value;
};

TEST(TextToDouble, ConvertsTheWholeText) {
  const DoubleCase cases[] = {
      {u"56.7", 56.7},
      {u" 56.7 ", 56.7},
      {u"-.5", -0.5},
      {u"1,234.5", 1234.5},
      {u"1,2,3", 123},
      {u"1e3", 1000},
      {u"1E-05", 1e-5},
      {u"+15", 15},
      {u"0", 0},
      {u"0e999999999999", 0},
      {u"1e-400", 0},
      {u"0.1", 0.1},  // the double nearest to one tenth, not a sum of tenths
      {u"1.7976931348623157e308", std::numeric_limits<double>::max()},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(TextToDouble(c.text), c.value) << Show(c.text);
  }
}

TEST(TextToSingle, TakesTheFloatNearestToTheWrittenValue) {
  EXPECT_EQ(TextToSingle(u"10.5"), 10.5f);
  EXPECT_EQ(TextToSingle(u"0.1"), 0.1f);
  EXPECT_EQ(TextToSingle(u"3.4028235e38"), std::numeric_limits<float>::max());
  EXPECT_EQ(TextToSingle(u"1e-50"), 0.0f);

  // Just below the halfway point between 1 + 2^-23 and 1 + 2^-22: the nearest float is
  // the lower one, while rounding to double first lands on the halfway point, which then
  // goes to the even (upper) float.
  const std::u16string below_half = u"1.00000017881393432617187499";
  EXPECT_EQ(TextToSingle(below_half), 1.00000011920928955078125f);
  EXPECT_NE(TextToSingle(below_half), static_cast<float>(TextToDouble(below_half)));
}

struct Fixed4Case {
  std::u16string text;
  std::int64_t ten_thousandths;
};

TEST(Fixed4Value, RoundsToTheNearestTenThousandthHalfToEven) {
  const Fixed4Case cases[] = {
      {u"15", 150000},
      {u"14.25", 142500},
      {u"10.5", 105000},
      {u"1,234.56789", 12345679},
      {u"1.5e2", 1500000},
      {u"0.00005", 0},
      {u"0.00015", 2},
      {u"0.00025", 2},
      {u"0.000250001", 3},
      {u"-0.00015", -2},
      {u"0.00004999", 0},
      {u"1e-300", 0},
      {u"0e99999999", 0},
      {u"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
      {u"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
      {u"922337203685477.58066", std::numeric_limits<std::int64_t>::max()},
  };
  for (const Fixed4Case& c : cases) {
    EXPECT_EQ(Fixed4Value(c.text), Fixed4{c.ten_thousandths}) << Show(c.text);
  }
}

void ExpectFailure(FailureCode code, auto convert, const std::u16string& text) {
  try {
    convert(text);
    ADD_FAILURE() << "no failure for " << Show(text);
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), code) << Show(text);
  }
}

TEST(TextToNumber, ValuesBeyondTheKindOverflow) {
  for (const std::u16string text : {u"1e309", u"-1e309", u"1e99999999999999999999"}) {
    ExpectFailure(FailureCode::Overflow, TextToDouble, text);
  }
  for (const std::u16string text : {u"3.5e38", u"-3.5e38", u"3.4028236e38"}) {
    ExpectFailure(FailureCode::Overflow, TextToSingle, text);
  }
  for (const std::u16string text :
       {u"922337203685477.5808", u"-922337203685477.5809", u"922337203685477.58075", u"1e15", u"1e300"}) {
    EXPECT_TRUE(IsNumericText(text)) << Show(text);
    EXPECT_EQ(Fixed4Value(text), std::nullopt) << Show(text);
  }
}

// The value readers: a value where TextToNumber gives one, nothing where it fails.
struct ValueCase {
  std::u16string text;
  std::optional<double> double_value;
  std::optional<std::int64_t> ten_thousandths;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << Show(c.text); }

const ValueCase kValueCases[] = {
    {u"15", 15, 150000},
    {u" 14.25 ", 14.25, 142500},
    {u"15,0", 150, 1500000},
    {u"-0.00015", -0.00015, -2},
    {u"1e300", 1e300, std::nullopt},
    {u"922337203685477.5807", 922337203685477.5807, std::numeric_limits<std::int64_t>::max()},
    {u"922337203685477.5808", 922337203685477.5808, std::nullopt},
    {u"1e999", std::nullopt, std::nullopt},
    {u"-1e309", std::nullopt, std::nullopt},
    {u"abc", std::nullopt, std::nullopt},
    {u"", std::nullopt, std::nullopt},
    {u"1 5", std::nullopt, std::nullopt},
    {u"\uFF11\uFF15", std::nullopt, std::nullopt},
};

class ValueReaders : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueReaders, GiveTheValueOrNothing) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(DoubleValue(c.text), c.double_value);
  const std::optional<Fixed4> fixed = Fixed4Value(c.text);
  ASSERT_EQ(fixed.has_value(), c.ten_thousandths.has_value());
  if (fixed) {
    EXPECT_EQ(fixed->ten_thousandths, *c.ten_thousandths);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueReaders, ::testing::ValuesIn(kValueCases));

// A size text is either numeric and has one value, or is refused by every reader.
void PrintTo(const NumericCase& c, std::ostream* os) { *os << Show(c.text); }

class NumberForms : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumberForms, AllReadersAgree) {
  const NumericCase& c = GetParam();
  if (!c.numeric) {
    ExpectFailure(FailureCode::NotANumber, TextToDouble, c.text);
    ExpectFailure(FailureCode::NotANumber, TextToSingle, c.text);
    EXPECT_EQ(Fixed4Value(c.text), std::nullopt);
    return;
  }
  ASSERT_NO_THROW(TextToDouble(c.text));
  ASSERT_NO_THROW(TextToSingle(c.text));
  ASSERT_TRUE(Fixed4Value(c.text).has_value());
  const double value = TextToDouble(c.text);
  EXPECT_EQ(TextToSingle(c.text), static_cast<float>(value));
  EXPECT_EQ(Fixed4Value(c.text)->ten_thousandths, std::llround(value * 10000));
  // LeadingNumber stops at a comma; without one it reads the whole numeric text.
  if (c.text.find(u',') == std::u16string::npos) {
    EXPECT_EQ(LeadingNumber(c.text), value);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberForms, ::testing::ValuesIn(kNumericCases));

}  // namespace
}  // namespace hakobune
