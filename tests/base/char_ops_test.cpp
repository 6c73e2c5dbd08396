// TextTrim, TextLength, TextLeft, TextRight, TextMid and TextFind.
#include <gtest/gtest.h>

#include <functional>

#include "base/text_rules.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;

// Only U+0020 is cut, and only at the ends: "  1 5  " keeps its inner space, while tabs, line
// breaks and the ideographic space U+3000 stay.
TEST(TextTrim, RemovesOnlyPlainSpacesAtTheEnds) {
  const struct {
    std::u16string text;
    std::u16string trimmed;
  } cases[] = {
      {u" .5", u".5"},      {u"-.5", u"-.5"},
      {u"  1 5  ", u"1 5"}, {u"   ", u""},
      {u"", u""},           {u"\u3000a\u3000", u"\u3000a\u3000"},
      {u"\ta\t", u"\ta\t"}, {u"\r\nab\r\n", u"\r\nab\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextTrim(c.text), c.trimmed) << Show(c.text);
}

TEST(TextLength, CountsCharactersAndBothHalvesOfALineBreak) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"\u6771\u4eac\u90fd"), 3);
  EXPECT_EQ(TextLength(u"ab\r\ncd"), 6);
  // A half-width kana and its voiced mark are two characters, though they are read as one letter.
  EXPECT_EQ(TextLength(u"\uFF76\uFF9E"), 2);
}

struct CutCase {
  std::u16string text;
  std::int64_t count;
  std::u16string result;
};

// A count beyond the end is no error: 5 from "abc" gives all three characters, and 0 gives an
// empty text.
TEST(TextLeft, TakesAtMostTheWholeText) {
  const CutCase cases[] = {
      {u"abc", 5, u"abc"}, {u"abc", 3, u"abc"}, {u"abc", 2, u"ab"}, {u"abc", 0, u""}, {u"", 2, u""},
  };
  for (const CutCase& c : cases) EXPECT_EQ(TextLeft(c.text, c.count), c.result) << Show(c.text) << c.count;
}

TEST(TextRight, TakesAtMostTheWholeText) {
  const CutCase cases[] = {
      {u"abc", 5, u"abc"}, {u"abc", 3, u"abc"}, {u"abc", 1, u"c"}, {u"abc", 0, u""}, {u"", 2, u""},
  };
  for (const CutCase& c : cases) EXPECT_EQ(TextRight(c.text, c.count), c.result) << Show(c.text) << c.count;
}

// Positions start at 1. In "1234567", start 7 is the last character and start 8 is just past it,
// giving an empty text rather than a failure. CR and LF take a position each, so in "ab\r\ncd" the
// c is at 5.
TEST(TextMid, TakesFewerWhenTheTextEndsFirst) {
  const struct {
    std::u16string text;
    std::int64_t start;
    std::int64_t count;
    std::u16string result;
  } cases[] = {
      {u"1234567", 8, 1, u""}, {u"1234567", 7, 1, u"7"}, {u"abcd", 4, 4, u"d"}, {u"abcd", 2, 2, u"bc"},
      {u"abcd", 2, 0, u""},    {u"abcd", 1, 4, u"abcd"}, {u"", 1, 1, u""},      {u"ab\r\ncd", 5, 2, u"cd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextMid(c.text, c.start, c.count), c.result) << Show(c.text) << c.start << "," << c.count;
  }
}

// The result is counted from the beginning of the text, not from start, and 0 means not found. A
// match at start itself counts: from 3 the hyphen at 3 is found, from 4 the one at 8. An empty
// sought text is found at start, and a full-width letter does not match its ASCII form.
TEST(TextFind, FindsTheFirstOccurrenceFromTheStart) {
  const struct {
    std::u16string text;
    std::u16string sought;
    std::int64_t start;
    std::int32_t position;
  } cases[] = {
      {u"03-1234-5678", u"-", 1, 3},
      {u"03-1234-5678", u"-", 3, 3},
      {u"03-1234-5678", u"-", 4, 8},
      {u"03-1234-5678", u"-", 9, 0},
      {u"03-1234-5678", u"-", 13, 0},
      {u"abc", u"bc", 1, 2},
      {u"abc", u"x", 1, 0},
      {u"abc", u"a", 4, 0},
      {u"abc", u"", 2, 2},
      {u"\uFF41", u"a", 1, 0},
      {u"ab\r\ncd\r\n", u"\r\n", 4, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextFind(c.text, c.sought, c.start), c.position) << Show(c.text) << Show(c.sought) << c.start;
  }
}

// The last two calls pass an empty text, so the arguments must be checked before any early return
// for empty input.
TEST(CharacterOperations, NegativeCountOrStartBelowOneIsAnInvalidArgument) {
  const std::u16string text = u"abc";
  const std::function<void()> calls[] = {
      [&] { TextLeft(text, -1); },   [&] { TextRight(text, -1); },   [&] { TextMid(text, 0, 1); },
      [&] { TextMid(text, 1, -1); }, [&] { TextMid(text, -5, 1); },  [&] { TextFind(text, u"a", 0); },
      [&] { TextMid(u"", 0, 0); },   [&] { TextFind(u"", u"", 0); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    try {
      calls[i]();
      // Reached only when the call returned normally. It records the failure without ending the
      // test, so the remaining calls still run.
      ADD_FAILURE() << "call " << i << " did not fail";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), FailureCode::InvalidArgument) << "call " << i;
    }
  }
}

}  // namespace
}  // namespace hakobune
