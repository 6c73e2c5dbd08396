#include "history/tracking_number.h"

#include <gtest/gtest.h>

#include <string>

#include "support/unicode_text.h"

namespace hakobune {
namespace {

struct TrackingCase {
  const char16_t* typed;
  TrackingFault fault;
  const char16_t* digits;  // as kept, when it passes
};

// Twelve digits carry the remainder of the first eleven divided by 7: the numbers below
// are the worked examples of the carriers' rule (1234-5678-901 gives 3) and numbers
// printed on real forms.
const TrackingCase kCases[] = {
    {u"1234-5678-9013", TrackingFault::kNone, u"123456789013"},
    {u"123456789013", TrackingFault::kNone, u"123456789013"},
    {u"１２３４－５６７８－９０１３", TrackingFault::kNone, u"123456789013"},
    {u"1801 0188 6532", TrackingFault::kNone, u"180101886532"},
    {u"2009-6118-5434", TrackingFault::kNone, u"200961185434"},
    {u"1234-5678-9014", TrackingFault::kCheckDigit, u""},  // last digit off by one
    {u"1234-5678-9031", TrackingFault::kCheckDigit, u""},  // two digits swapped
    {u"123456789017", TrackingFault::kCheckDigit, u""},    // 7 is never a remainder of 7
    // Other lengths have no check digit.
    {u"1234567890", TrackingFault::kNone, u"1234567890"},
    {u"12345678901", TrackingFault::kNone, u"12345678901"},
    {u"1234567890123", TrackingFault::kNone, u"1234567890123"},
    {u"12345678901234", TrackingFault::kNone, u"12345678901234"},
    {u"123456789", TrackingFault::kLength, u""},
    {u"123456789012345", TrackingFault::kLength, u""},
    {u"1234-5678-901A", TrackingFault::kNotDigits, u""},
    {u"AB1234567890JP", TrackingFault::kNotDigits, u""},
    {u"12345.67890", TrackingFault::kNotDigits, u""},
    {u"", TrackingFault::kEmpty, u""},
    {u"- -", TrackingFault::kEmpty, u""},
};

TEST(TrackingNumberTest, DigitsTenToFourteenLongWithTheCheckDigitOfTwelve) {
  for (const TrackingCase& c : kCases) {
    SCOPED_TRACE(testing::Utf8(c.typed));
    const TrackingCheck check = CheckTrackingNumber(c.typed);
    EXPECT_EQ(check.fault, c.fault);
    if (c.fault == TrackingFault::kNone) {
      EXPECT_EQ(check.digits, c.digits);
    }
    // A fault is told on one line; a good number has nothing to tell.
    const std::u16string message = TrackingMessage(check.fault);
    EXPECT_EQ(message.empty(), c.fault == TrackingFault::kNone);
    EXPECT_EQ(message.find(u'\n'), std::u16string::npos);
  }
}

TEST(TrackingNumberTest, ConsecutiveFormsCountOnWithTheirCheckDigitsAnew) {
  // 12345678901 + 1 = 12345678902, remainder 4; past a remainder of 6 the check digit
  // wraps to 0, so the last digit alone never counts on.
  EXPECT_EQ(CountedOn(u"1234-5678-9013", 0), u"123456789013");
  EXPECT_EQ(CountedOn(u"1234-5678-9013", 1), u"123456789024");
  EXPECT_EQ(CountedOn(u"1234-5678-9013", 3), u"123456789046");
  EXPECT_EQ(CountedOn(u"1234-5678-9013", 4), u"123456789050");
  for (std::size_t steps = 0; steps < 20; ++steps)
    EXPECT_TRUE(CheckTrackingNumber(*CountedOn(u"123456789013", steps)).ok()) << steps;
  // Without a check digit the whole number counts on, its leading zeros kept.
  EXPECT_EQ(CountedOn(u"0000000999", 1), u"0000001000");
  EXPECT_EQ(CountedOn(u"9999999999", 1), std::nullopt);      // past its ten digits
  EXPECT_EQ(CountedOn(u"999999999994", 1), std::nullopt);    // past its eleven
  EXPECT_EQ(CountedOn(u"1234-5678-9014", 1), std::nullopt);  // a mistyped first number
}

}  // namespace
}  // namespace hakobune
