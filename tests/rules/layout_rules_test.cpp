// The verdicts of the address and one-line rules: the cut box text, the captions, which
// labels are banded, and the reason; neither rule takes the focus or ends the check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/field_rules.h"
#include "rules/verdict_printing.h"

namespace hakobune {
namespace {

using testing::Show;

TEST(LineBreaks, EveryFormBecomesCrLf) {
  const struct {
    const char16_t* typed;
    const char16_t* normalised;
  } cases[] = {
      {u"a\r\nb", u"a\r\nb"},         {u"a\nb", u"a\r\nb"},       {u"a\rb", u"a\r\nb"}, {u"a\n\rb", u"a\r\n\r\nb"},
      {u"\r\r\n\n", u"\r\n\r\n\r\n"}, {u"no break", u"no break"}, {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseLineBreaks(c.typed), c.normalised) << Show(c.typed);
}

struct LayoutCase {
  std::u16string typed;
  std::u16string text;
  std::u16string captions;  // joined with "|"
  std::vector<bool> banded;
  Reason reason;
  char32_t hidden = 0;
};

void ExpectVerdict(const Verdict& verdict, const LayoutCase& c) {
  SCOPED_TRACE(Show(c.typed));
  EXPECT_EQ(verdict.text, c.text);
  EXPECT_EQ(Joined(verdict.captions), c.captions);
  EXPECT_EQ(verdict.banded, c.banded);
  EXPECT_EQ(verdict.reason, c.reason);
  EXPECT_EQ(verdict.hidden, c.hidden);
  EXPECT_FALSE(verdict.focus);
  EXPECT_FALSE(verdict.stop);
}

TEST(AddressRule, CutToItsLinesEachMeasuredAndNoneShownWithACharacterThatDoesNotShow) {
  // At 15 points a full-width character is 295 twips: 12 of them fit the line, 13 do not.
  const std::u16string wide(12, u'住');
  const std::u16string too_wide(13, u'住');
  const LayoutCase cases[] = {
      {u"東京都\n丸の内\r一丁目\r\n四行目",
       u"東京都\r\n丸の内\r\n一丁目",
       u"東京都|丸の内|一丁目",
       {false, false, false},
       Reason::None},
      {u"", u"", u"||", {false, false, false}, Reason::None},
      {u"東京都\r\n" + wide, u"東京都\r\n" + wide, u"東京都|" + wide + u"|", {false, false, false}, Reason::None},
      {too_wide + u"\r\n丸の内\r\n" + too_wide,
       too_wide + u"\r\n丸の内\r\n" + too_wide,
       too_wide + u"|丸の内|" + too_wide,
       {true, false, true},
       Reason::LineTooWide},
      {u"東京都\r\n丸の内\u2066１\u2069",
       u"東京都\r\n丸の内\u2066１\u2069",
       u"||",
       {false, true, false},
       Reason::InvisibleCharacter,
       0x2066},
      {u"\t東京都\r\n\u200B", u"\t東京都\r\n\u200B", u"||", {true, true, false}, Reason::InvisibleCharacter, 0x9},
  };
  for (const LayoutCase& c : cases) ExpectVerdict(AddressVerdict(c.typed, 3, u"15"), c);

  // The sender's two lines: the third is cut off with its break, so it cannot fail.
  ExpectVerdict(AddressVerdict(u"一\r\n二\r\n\u202E三", 2, u"15"),
                {u"", u"一\r\n二", u"一|二", {false, false}, Reason::None});
}

TEST(OneLineRule, ShownAsTypedWhenItFitsAndBandedWhenNot) {
  const struct {
    LayoutCase c;
    const char16_t* size;
    double limit;
  } cases[] = {
      {{u"山田　花子", u"山田　花子", u"山田　花子", {false}, Reason::None}, u"30", kNameLimit},
      {{u"", u"", u"", {false}, Reason::None}, u"15", kNameLimit},
      // 15 full-width characters: 4425 twips at 15 points, 3300 at 10.
      {{u"山田山田山田山田山田山田山田山",
        u"山田山田山田山田山田山田山田山",
        u"山田山田山田山田山田山田山田山",
        {true},
        Reason::TooWide},
       u"15",
       kNameLimit},
      {{u"山田山田山田山田山田山田山田山",
        u"山田山田山田山田山田山田山田山",
        u"山田山田山田山田山田山田山田山",
        {false},
        Reason::None},
       u"10",
       kItemNameLimit},
      {{u"山田\u202E郎太", u"山田\u202E郎太", u"", {true}, Reason::InvisibleCharacter, 0x202E}, u"15", kNameLimit},
      {{u"山田\r\n太郎", u"山田\r\n太郎", u"", {true}, Reason::InvisibleCharacter, 0xD}, u"15", kNameLimit},
      {{u"花\U000E0041瓶", u"花\U000E0041瓶", u"", {true}, Reason::InvisibleCharacter, 0xE0041}, u"15", kItemNameLimit},
  };
  for (const auto& [c, size, limit] : cases) ExpectVerdict(OneLineVerdict(c.typed, size, limit), c);
}

}  // namespace
}  // namespace hakobune
