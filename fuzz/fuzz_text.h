#pragma once
// Turning fuzz bytes into UTF-16 texts that reach the interesting cases quickly.
//
// Bytes 0x00 to 0x7F stand for themselves (digits, signs, points, commas, spaces, tabs and
// line breaks are all ASCII). Bytes 0x80 to 0xFE pick a character from a table of those
// the rules treat specially: full-width forms, the ideographic space, katakana with and
// without a half-width form, half-width katakana, characters code page 932 holds only one
// way or not at all, and lone surrogates. 0xFF takes the next two bytes as any UTF-16
// code unit, so nothing is out of reach.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hakobune::fuzz {

inline constexpr char16_t kSpecialCharacters[] = {
    // Full-width digits and the signs a number may hold.
    u'０',
    u'１',
    u'２',
    u'３',
    u'４',
    u'５',
    u'６',
    u'７',
    u'８',
    u'９',
    u'＋',
    u'－',
    u'．',
    u'，',
    u'Ｅ',
    u'ｅ',
    // Spaces, marks and the long-vowel mark.
    u'\u3000',
    u'ー',
    u'―',
    u'‐',
    u'−',
    u'〜',
    u'～',
    u'￥',
    u'￣',
    u'。',
    u'「',
    u'」',
    u'、',
    u'・',
    u'゛',
    u'゜',
    // Katakana: plain, voiced, semi-voiced, small, and those without a half-width form.
    u'ア',
    u'ァ',
    u'カ',
    u'ガ',
    u'ハ',
    u'バ',
    u'パ',
    u'ッ',
    u'ヴ',
    u'ヮ',
    u'ワ',
    u'ヰ',
    u'ヱ',
    u'ヲ',
    u'ン',
    u'ヵ',
    u'ヶ',
    u'ャ',
    u'ヨ',
    // Half-width katakana and their marks.
    u'ｱ',
    u'ｶ',
    u'ﾞ',
    u'ﾟ',
    u'ｰ',
    u'｡',
    u'･',
    u'ﾝ',
    u'ｧ',
    // Hiragana, kanji and the code page's extensions.
    u'あ',
    u'ぁ',
    u'が',
    u'山',
    u'田',
    u'東',
    u'京',
    u'都',
    u'髙',
    u'①',
    u'㈱',
    u'≒',
    u'∵',
    u'№',
    u'〒',
    u'○',
    // Not in code page 932, or only one way.
    u'é',
    u'\u00A0',
    u'\u0080',
    u'\u00A5',
    u'\u203E',
    u'\u2014',
    u'\u2225',
    u'\uFF5F',
    u'\uFFFD',
    u'\uFEFF',
    u'\u200B',
    u'\u2028',
    u'\u0085',
    // Lone and paired surrogates.
    u'\xD83D',
    u'\xDE00',
    u'\xD800',
    u'\xDFFF',
    // Full-width letters and signs across U+FF01..U+FF5E, and just outside it.
    u'！',
    u'＂',
    u'＃',
    u'（',
    u'）',
    u'＊',
    u'／',
    u'：',
    u'；',
    u'＜',
    u'＝',
    u'＞',
    u'？',
    u'＠',
    u'Ａ',
    u'Ｚ',
    u'［',
    u'＼',
    u'］',
    u'＾',
    u'＿',
    u'｀',
    u'ａ',
    u'ｚ',
    u'｛',
    u'｜',
    u'｝',
    u'\uFF00',
    u'\uFF60',
    u'\uFF61',
    u'\uFF9F',
    u'\uFFA0',
    u'\uFFE5',
    u'\uFFE3',
};
inline constexpr std::size_t kSpecialCount = sizeof kSpecialCharacters / sizeof kSpecialCharacters[0];
static_assert(kSpecialCount <= 0x7F, "bytes 0x80..0xFE index the table");

inline std::u16string DecodeFuzzText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      text.push_back(static_cast<char16_t>(byte));
    } else if (byte < 0xFF) {
      text.push_back(kSpecialCharacters[(byte - 0x80) % kSpecialCount]);
    } else if (i + 2 < bytes.size()) {
      const auto high = static_cast<unsigned char>(bytes[i + 1]);
      const auto low = static_cast<unsigned char>(bytes[i + 2]);
      text.push_back(static_cast<char16_t>(high << 8 | low));
      i += 2;
    }
  }
  return text;
}

}  // namespace hakobune::fuzz
