// NarrowText: full-width forms to their half-width forms, character by character.
#include "base/text_rules.h"

namespace hakobune {

namespace {

constexpr char16_t kVoicedMark = u'\uFF9E';      // half-width ﾞ
constexpr char16_t kSemiVoicedMark = u'\uFF9F';  // half-width ﾟ

// Half-width forms of the full-width katakana U+30A1 (ァ) to U+30F6 (ヶ), in code order.
// Each entry is the half-width base letter and the mark that follows it, if any; 0 means
// the letter has no half-width form. ヮ, ヰ, ヱ, ヵ and ヶ have none in the half-width set,
// and they stay as they are rather than turn into a different letter (ﾜ, ｲ, ｴ, ｶ, ｹ),
// because a narrowed text must still say what was typed.
struct HalfWidthKana {
  char16_t letter;
  char16_t mark;
};

constexpr HalfWidthKana kKatakana[] = {
    {u'ｧ', 0},
    {u'ｱ', 0},
    {u'ｨ', 0},
    {u'ｲ', 0},
    {u'ｩ', 0},
    {u'ｳ', 0},
    {u'ｪ', 0},
    {u'ｴ', 0},  // ァ..エ
    {u'ｫ', 0},
    {u'ｵ', 0},  // ォ オ
    {u'ｶ', 0},
    {u'ｶ', kVoicedMark},
    {u'ｷ', 0},
    {u'ｷ', kVoicedMark},  // カ ガ キ ギ
    {u'ｸ', 0},
    {u'ｸ', kVoicedMark},
    {u'ｹ', 0},
    {u'ｹ', kVoicedMark},  // ク グ ケ ゲ
    {u'ｺ', 0},
    {u'ｺ', kVoicedMark},  // コ ゴ
    {u'ｻ', 0},
    {u'ｻ', kVoicedMark},
    {u'ｼ', 0},
    {u'ｼ', kVoicedMark},  // サ ザ シ ジ
    {u'ｽ', 0},
    {u'ｽ', kVoicedMark},
    {u'ｾ', 0},
    {u'ｾ', kVoicedMark},  // ス ズ セ ゼ
    {u'ｿ', 0},
    {u'ｿ', kVoicedMark},  // ソ ゾ
    {u'ﾀ', 0},
    {u'ﾀ', kVoicedMark},
    {u'ﾁ', 0},
    {u'ﾁ', kVoicedMark},  // タ ダ チ ヂ
    {u'ｯ', 0},
    {u'ﾂ', 0},
    {u'ﾂ', kVoicedMark},  // ッ ツ ヅ
    {u'ﾃ', 0},
    {u'ﾃ', kVoicedMark},
    {u'ﾄ', 0},
    {u'ﾄ', kVoicedMark},  // テ デ ト ド
    {u'ﾅ', 0},
    {u'ﾆ', 0},
    {u'ﾇ', 0},
    {u'ﾈ', 0},
    {u'ﾉ', 0},  // ナ..ノ
    {u'ﾊ', 0},
    {u'ﾊ', kVoicedMark},
    {u'ﾊ', kSemiVoicedMark},  // ハ バ パ
    {u'ﾋ', 0},
    {u'ﾋ', kVoicedMark},
    {u'ﾋ', kSemiVoicedMark},  // ヒ ビ ピ
    {u'ﾌ', 0},
    {u'ﾌ', kVoicedMark},
    {u'ﾌ', kSemiVoicedMark},  // フ ブ プ
    {u'ﾍ', 0},
    {u'ﾍ', kVoicedMark},
    {u'ﾍ', kSemiVoicedMark},  // ヘ ベ ペ
    {u'ﾎ', 0},
    {u'ﾎ', kVoicedMark},
    {u'ﾎ', kSemiVoicedMark},  // ホ ボ ポ
    {u'ﾏ', 0},
    {u'ﾐ', 0},
    {u'ﾑ', 0},
    {u'ﾒ', 0},
    {u'ﾓ', 0},  // マ..モ
    {u'ｬ', 0},
    {u'ﾔ', 0},
    {u'ｭ', 0},
    {u'ﾕ', 0},
    {u'ｮ', 0},
    {u'ﾖ', 0},  // ャ..ヨ
    {u'ﾗ', 0},
    {u'ﾘ', 0},
    {u'ﾙ', 0},
    {u'ﾚ', 0},
    {u'ﾛ', 0},  // ラ..ロ
    {0, 0},
    {u'ﾜ', 0},
    {0, 0},
    {0, 0},
    {u'ｦ', 0},
    {u'ﾝ', 0},            // ヮ ワ ヰ ヱ ヲ ン
    {u'ｳ', kVoicedMark},  // ヴ
    {0, 0},
    {0, 0},  // ヵ ヶ
};
constexpr char16_t kFirstKatakana = u'ァ';  // U+30A1
static_assert(sizeof kKatakana / sizeof kKatakana[0] == u'ヶ' - kFirstKatakana + 1);

// Punctuation of the kana block with a half-width form.
char16_t HalfWidthPunctuation(char16_t c) {
  switch (c) {
    case u'。':
      return u'｡';
    case u'「':
      return u'｢';
    case u'」':
      return u'｣';
    case u'、':
      return u'､';
    case u'・':
      return u'･';
    case u'ー':
      return u'ｰ';  // the long-vowel mark stays a kana mark, never "-"
    case u'゛':
      return kVoicedMark;
    case u'゜':
      return kSemiVoicedMark;
    default:
      return 0;
  }
}

}  // namespace

// Characters with no half-width form stay as they are: hiragana, kanji, the katakana
// named above, line breaks, and the full-width signs outside U+FF01..U+FF5E such as
// ￥ (U+FFE5) and ￣ (U+FFE3). Code page 932 has no half-width yen sign or macron of its
// own (the bytes 0x5C and 0x7E read back as the backslash and the tilde), so narrowing
// them would change the sign rather than its width.
std::u16string NarrowText(const std::u16string& text) {
  std::u16string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    if (c >= u'\uFF01' && c <= u'\uFF5E') {
      narrow.push_back(static_cast<char16_t>(c - 0xFEE0));
    } else if (c == u'\u3000') {
      narrow.push_back(u' ');
    } else if (c >= kFirstKatakana && c <= u'ヶ' && kKatakana[c - kFirstKatakana].letter != 0) {
      const HalfWidthKana& kana = kKatakana[c - kFirstKatakana];
      narrow.push_back(kana.letter);
      if (kana.mark != 0) narrow.push_back(kana.mark);
    } else if (char16_t punctuation = HalfWidthPunctuation(c); punctuation != 0) {
      narrow.push_back(punctuation);
    } else {
      narrow.push_back(c);
    }
  }
  return narrow;
}

}  // namespace hakobune
