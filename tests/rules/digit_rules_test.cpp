// The verdicts of the size, postal code, telephone and date rules: the text the box keeps,
// the captions, the reason, and whether a failure takes the focus and ends the check.
#include <gtest/gtest.h>

#include "rules/field_rules.h"
#include "rules/verdict_printing.h"

namespace hakobune {
namespace {

using testing::Show;

struct DigitCase {
  const char16_t* typed;
  const char16_t* text;      // what the box keeps
  const char16_t* captions;  // joined with "|"
  Reason reason;
  bool stop = true;
  char32_t hidden = 0;
};

void ExpectVerdict(const Verdict& verdict, const DigitCase& c) {
  SCOPED_TRACE(Show(c.typed));
  EXPECT_EQ(verdict.text, c.text);
  EXPECT_EQ(Joined(verdict.captions), c.captions);
  EXPECT_EQ(verdict.reason, c.reason);
  EXPECT_EQ(verdict.ok(), c.reason == Reason::None);
  // Every failure of these rules puts the cursor in its box; only some end the check.
  EXPECT_EQ(verdict.focus, !verdict.ok());
  EXPECT_EQ(verdict.stop, !verdict.ok() && c.stop);
  EXPECT_EQ(verdict.hidden, c.hidden);
  EXPECT_TRUE(verdict.banded.empty()) << "these rules leave their labels' backs";
}

TEST(SizeRule, PassesTenToThirtyAndEmptiesAnythingElse) {
  const DigitCase cases[] = {
      {u"10", u"10", u"", Reason::None},      {u"30", u"30", u"", Reason::None},
      {u"15.5", u"15.5", u"", Reason::None},  {u"9.99", u"", u"", Reason::NotASize},
      {u"30.01", u"", u"", Reason::NotASize}, {u"", u"", u"", Reason::NotASize},
      {u"abc", u"", u"", Reason::NotASize},   {u"15,0", u"", u"", Reason::NotASize},  // 150 as a whole
      {u"1e999", u"", u"", Reason::NotASize}, {u"-15", u"", u"", Reason::NotASize},
  };
  for (const DigitCase& c : cases) ExpectVerdict(SizeVerdict(c.typed), c);
}

TEST(PostalCodeRule, SevenDigitsWithOrWithoutTheHyphen) {
  const DigitCase cases[] = {
      {u"1234567", u"1234567", u"1|2|3|4|5|6|7", Reason::None},
      {u"１２３－４５６７", u"123-4567", u"1|2|3|4|5|6|7", Reason::None},
      {u"", u"", u"||||||", Reason::None},
      {u"1234-567", u"1234-567", u"||||||", Reason::NotAPostalCode},
      {u"123456", u"123456", u"||||||", Reason::NotAPostalCode},
      {u"12345a7", u"12345a7", u"||||||", Reason::NotAPostalCode},
      {u"123.4567", u"123.4567", u"||||||", Reason::NotAPostalCode},
      {u"100-\uFEFF0005", u"100-\uFEFF0005", u"||||||", Reason::InvisibleCharacter, true, 0xFEFF},
  };
  for (const DigitCase& c : cases) ExpectVerdict(PostalCodeVerdict(c.typed), c);
}

TEST(TelephoneRule, ThreePartsAndTheShortNumberOfEachCheck) {
  struct Case {
    DigitCase destination;
    bool sender_stops;
  };
  const Case cases[] = {
      {{u"０３－１２３４－５６７８", u"03-1234-5678", u"03|1234|5678", Reason::None}, false},
      {{u"", u"", u"||", Reason::None}, false},
      // Not in three parts: marked, and the check goes on.
      {{u"0312345678", u"0312345678", u"||", Reason::NotATelephoneNumber, false}, false},
      {{u"03-1234-56-78", u"03-1234-56-78", u"||", Reason::NotATelephoneNumber, false}, false},
      // Three parts, but not all digits: the check ends.
      {{u"03-12a4-5678", u"03-12a4-5678", u"||", Reason::NotATelephoneNumber}, true},
      {{u"+81-3-1234", u"+81-3-1234", u"||", Reason::NotATelephoneNumber}, true},
      {{u"03-3211-4567\u00AD", u"03-3211-4567\u00AD", u"||", Reason::InvisibleCharacter, true, 0xAD}, true},
      // Five characters or fewer: the destination's check ends, the sender's goes on.
      {{u"12-34", u"12-34", u"||", Reason::ShortTelephoneNumber}, false},
      {{u"1\u200B", u"1\u200B", u"||", Reason::InvisibleCharacter, true, 0x200B}, false},
  };
  for (const Case& c : cases) {
    ExpectVerdict(TelephoneVerdict(c.destination.typed, ShortTelephone::Stop), c.destination);
    DigitCase sender = c.destination;
    sender.stop = c.sender_stops;
    ExpectVerdict(TelephoneVerdict(c.destination.typed, ShortTelephone::GoOn), sender);
  }
}

TEST(DateRule, MonthAndDayFilledOutWithZeros) {
  const DigitCase cases[] = {
      {u"123", u"1230", u"12|30", Reason::None},
      {u"０１０５", u"0105", u"1|5", Reason::None},
      {u"12315", u"1231", u"12|31", Reason::None},
      {u"", u"", u"|", Reason::None},
      {u"1301", u"1301", u"|", Reason::NotADate},
      {u"0012", u"0012", u"|", Reason::NotADate},
      {u"1232", u"1232", u"|", Reason::NotADate},
      {u"1.05", u"1.05", u"|", Reason::NotADate},
      {u"1\u200E05", u"1\u200E05", u"|", Reason::InvisibleCharacter, true, 0x200E},
      {u"1225\u200E", u"1225", u"12|25", Reason::None},  // cut off with the fifth character
  };
  for (const DigitCase& c : cases) ExpectVerdict(DateVerdict(c.typed), c);
}

}  // namespace
}  // namespace hakobune
