// NarrowText and AnsiByteLength.
#include <gtest/gtest.h>

#include "base/cp932.h"
#include "base/text_rules.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;

struct NarrowCase {
  std::u16string text;
  std::u16string narrow;
};

TEST(NarrowText, ReplacesFullWidthForms) {
  const NarrowCase cases[] = {
      {u"０３－１２３４－５６７８", u"03-1234-5678"},
      {u"１２３－４５６７", u"123-4567"},
      {u"＋１，２３４．５", u"+1,234.5"},
      {u"！～", u"!~"},  // the ends of the full-width block
      {u"ＡＢＣａｂｃ＼", u"ABCabc\\"},
      {u"\u3000", u" "},
      {u"東京都\u3000港区", u"東京都 港区"},
  };
  for (const NarrowCase& c : cases) EXPECT_EQ(NarrowText(c.text), c.narrow) << Show(c.text);
}

TEST(NarrowText, KatakanaBecomeHalfWidthKatakana) {
  const NarrowCase cases[] = {
      // The plain letters run through U+FF71..U+FF9D in the same order as the full-width ones.
      {u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン",
       u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ"},
      {u"ヲ", u"ｦ"},
      {u"ァィゥェォッャュョ", u"ｧｨｩｪｫｯｬｭｮ"},
      {u"ガ", u"ｶ\uFF9E"},
      {u"ヴ", u"ｳ\uFF9E"},
      {u"パ", u"ﾊ\uFF9F"},
      {u"ガギグゲゴザジズゼゾダヂヅデドバビブベボ", u"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ"},
      {u"パピプペポ", u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
      {u"。「」、・ー゛゜", u"\uFF61\uFF62\uFF63\uFF64\uFF65\uFF70\uFF9E\uFF9F"},
      {u"０３ー１２３４", u"03\uFF701234"},  // a long-vowel mark typed for a hyphen stays a kana mark
      {u"ハコブネ", u"ﾊｺﾌﾞﾈ"},
  };
  for (const NarrowCase& c : cases) EXPECT_EQ(NarrowText(c.text), c.narrow) << Show(c.text);
}

TEST(NarrowText, LeavesCharactersWithoutAHalfWidthFormAlone) {
  const std::u16string unchanged[] = {
      u"ひらがな",
      u"漢字髙",
      u"ヮヰヱヵヶ",          // katakana with no half-width letter of their own
      u"\uFFE5\uFFE3\uFFE0",  // ￥ ￣ ￠, outside the block U+FF01..U+FF5E
      u"ｶﾞｱ 1-a",             // already half-width
      u"\r\n",
      u"①㈱",
      u"\u301C",  // the wave dash is no full-width form
      u"😀",
  };
  for (const std::u16string& text : unchanged) EXPECT_EQ(NarrowText(text), text) << Show(text);
}

TEST(AnsiByteLength, CountsCodePage932Bytes) {
  const struct {
    std::u16string text;
    std::int32_t bytes;
  } cases[] = {
      {u"ABC", 3},
      {u"○", 2},
      {u"\u3000", 2},
      {u"ｶﾞ", 2},
      {u"ガ", 2},
      {u"東京都", 6},
      {u"\r\n", 2},
      {u"", 0},
      {u"ｱ", 1},
      {u"\u007F", 1},
      {u"\uFF61", 1},
      {u"\uFF9F", 1},
      {u"\uFF60", 2},
      {u"\uFFA0", 2},
      {u"１", 2},
      // Not held by code page 932: two bytes for each character, a surrogate pair being
      // one character; a lone surrogate counts as a character of its own.
      {u"€", 2},
      {u"😀", 2},
      {u"\u00A5", 2},
      {u"𠮷", 2},
      {u"𠮷野家", 6},
      {u"𩸽1", 3},
      {u"a\xD842", 3},
      {u"\xDFB7\xD842", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiByteLength(c.text), c.bytes) << Show(c.text);
}

// For every character that code page 932 holds, the counted length is the encoded length.
TEST(AnsiByteLength, MatchesTheEncodedLengthOfEveryHeldCharacter) {
  int held = 0;
  for (char32_t code = 0; code <= 0xFFFF; ++code) {
    const std::u16string character(1, static_cast<char16_t>(code));
    const Cp932Encoding encoded = EncodeCp932(character);
    if (!encoded.ok()) continue;
    ++held;
    ASSERT_EQ(AnsiByteLength(character), static_cast<std::int32_t>(encoded.bytes.size())) << Show(character);
  }
  EXPECT_GT(held, 7000);  // ASCII, the half-width katakana and the JIS and extension sets
}

}  // namespace
}  // namespace hakobune
