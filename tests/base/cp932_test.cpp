// Code page 932 encoding and decoding.
#include <gtest/gtest.h>

#include "base/cp932.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;

TEST(EncodeCp932, WritesTheCodePageBytes) {
  const struct {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"", ""},
      {u"ABC\r\n", "ABC\r\n"},
      {u"ＭＳ ゴシック", "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E"},
      {u"ｱｶﾞ", "\xB1\xB6\xDE"},
      {u"\u3000", "\x81\x40"},
      {u"～", "\x81\x60"},  // U+FF5E is the character that 0x8160 reads back as
      {u"①㈱", "\x87\x40\x87\x8A"},
      {u"髙", "\xFB\xFC"},
      {u"∥", "\x81\x61"},
  };
  for (const auto& c : cases) {
    const Cp932Encoding encoded = EncodeCp932(c.text);
    EXPECT_TRUE(encoded.ok()) << Show(c.text);
    EXPECT_EQ(encoded.bytes, c.bytes) << Show(c.text);
  }
}

// The encoder writes ASCII without asking iconv; that holds only while the code page reads
// every ASCII byte back as the same character.
TEST(EncodeCp932, AsciiIsWrittenByteForByteAndReadsBackUnchanged) {
  std::string bytes;
  std::u16string text;
  for (char16_t c = 1; c < 0x80; ++c) {
    bytes += static_cast<char>(c);
    text += c;
  }
  EXPECT_EQ(EncodeCp932(text).bytes, bytes);
  EXPECT_EQ(DecodeCp932(bytes), text);
}

TEST(EncodeCp932, ReportsTheFirstCharacterNotHeld) {
  const struct {
    std::u16string text;
    std::int32_t position;
  } cases[] = {
      {u"a\u301Cb", 2},                             // WAVE DASH: written as 0x8160, which reads back as U+FF5E
      {u"\u2016", 1},                               // DOUBLE VERTICAL LINE: read back as U+2225
      {u"\u2212", 1},                               // MINUS SIGN: read back as U+FF0D
      {u"\u00A5100", 1},                            // YEN SIGN: written as the backslash byte
      {u"東京€", 3},                                // no euro sign in the code page
      {u"ab😀", 3},                                  // a surrogate pair: outside the basic plane
      {std::u16string{u'a', char16_t{0xDC00}}, 2},  // a lone low surrogate
      {u"\u301C\u00A5", 1},                         // the first of several
  };
  for (const auto& c : cases) {
    const Cp932Encoding encoded = EncodeCp932(c.text);
    EXPECT_FALSE(encoded.ok()) << Show(c.text);
    EXPECT_EQ(encoded.bad, c.position) << Show(c.text);
    EXPECT_TRUE(encoded.bytes.empty()) << Show(c.text);
  }
}

TEST(DecodeCp932, ReadsTheCodePageBytes) {
  const std::u16string text = u"\"ＭＳ 明朝\",\" 28\",\"東京都港区芝公園４－２－８\r\nｶﾞ①髙～\"";
  const Cp932Encoding encoded = EncodeCp932(text);
  ASSERT_TRUE(encoded.ok());
  EXPECT_EQ(DecodeCp932(encoded.bytes), text);
  EXPECT_EQ(DecodeCp932("\xED\x40"), u"\u7E8A");  // an NEC-selected IBM extension
}

TEST(DecodeCp932, ReplacesEachBadByteAndGoesOn) {
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"\x81", u"\uFFFD"},        // a lead byte cut off at the end
      {"a\x81 b", u"a\uFFFD b"},  // a lead byte without a valid trail byte
      {"\x80\xA0\xFD\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xEA\xA5\x82\xA0", u"\uFFFD\uFFFD\u3042"},  // an unassigned pair, then あ
      {"\x85\x40\"", u"\uFFFD@\""},                 // an unassigned pair with an ASCII trail byte
      {"\x81\xFF", u"\uFFFD\uFFFD"},                // 0xFF is no trail byte
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeCp932(c.bytes), c.text) << Show(c.text);
}

}  // namespace
}  // namespace hakobune
