#include "book/reading.h"

#include <algorithm>
#include <array>

#include "base/text_rules.h"

namespace hakobune {

namespace {

// Lower than every character a key holds, so that a key sorts before a longer one it begins.
constexpr char16_t kKeyPartEnd = u'\x01';
constexpr char16_t kIdeographicSpace = u'\u3000';

bool IsHiragana(char16_t c) { return (c >= u'ぁ' && c <= u'ゖ') || c == u'ゝ' || c == u'ゞ'; }
// ぁ..ゖ, ゝ and ゞ sit 0x60 below their katakana.
char16_t KatakanaOf(char16_t c) { return IsHiragana(c) ? static_cast<char16_t>(c + 0x60) : c; }

constexpr char16_t kFirstHalfWidth = u'\uFF61', kLastHalfWidth = u'\uFF9F';
constexpr char16_t kFirstKatakana = u'ァ', kLastKatakana = u'ヺ';
constexpr char16_t kVoicedMark = u'\uFF9E', kSemiVoicedMark = u'\uFF9F';

bool IsHalfWidth(char16_t c) { return c >= kFirstHalfWidth && c <= kLastHalfWidth; }
bool IsKatakana(char16_t c) { return c >= kFirstKatakana && c <= kLastKatakana; }

// The tables a reading and an order key are made with, made once from the narrowing rule
// itself so that both directions always agree; a name is turned into a key for every entry
// of a large import, so each character costs a look into an array.
struct KanaTables {
  // Half-width to full-width: alone, with a voiced mark, with a semi-voiced mark; 0 for none.
  std::array<char16_t, kLastHalfWidth - kFirstHalfWidth + 1> alone{}, voiced{}, semi_voiced{};
  // Per full-width katakana: the plain letter (unvoiced, not small), and the vowel it ends in.
  std::array<char16_t, kLastKatakana - kFirstKatakana + 1> plain{}, vowel{};

  KanaTables() {
    for (char16_t c = kFirstKatakana; c <= kLastKatakana; ++c) Add(c);
    for (const char16_t c : {u'ー', u'・', u'゛', u'゜', u'。', u'、', u'「', u'」'}) Add(c);
    for (char16_t c = kFirstKatakana; c <= kLastKatakana; ++c) {
      plain[c - kFirstKatakana] = Plain(c);
      vowel[c - kFirstKatakana] = Vowel(plain[c - kFirstKatakana]);
    }
  }

  char16_t FullWidth(char16_t letter, char16_t mark) const {
    if (!IsHalfWidth(letter)) return 0;
    const std::size_t at = letter - kFirstHalfWidth;
    return mark == kVoicedMark ? voiced[at] : mark == kSemiVoicedMark ? semi_voiced[at] : alone[at];
  }

 private:
  void Add(char16_t c) {
    const std::u16string narrow = NarrowText(std::u16string(1, c));
    if (narrow.empty() || !IsHalfWidth(narrow[0]) || narrow == std::u16string(1, c)) return;
    auto& table = narrow.size() == 1 ? alone : narrow[1] == kVoicedMark ? voiced : semi_voiced;
    if (table[narrow[0] - kFirstHalfWidth] == 0) table[narrow[0] - kFirstHalfWidth] = c;
  }

  // Without its voicing and as a plain letter if small: on the first level of the
  // syllabary's order ガ and カ, ッ and ツ are one letter.
  char16_t Plain(char16_t c) const {
    switch (c) {
      case u'ァ':
        return u'ア';
      case u'ィ':
        return u'イ';
      case u'ゥ':
        return u'ウ';
      case u'ェ':
        return u'エ';
      case u'ォ':
        return u'オ';
      case u'ャ':
        return u'ヤ';
      case u'ュ':
        return u'ユ';
      case u'ョ':
        return u'ヨ';
      case u'ッ':
        return u'ツ';
      case u'ヮ':
        return u'ワ';
      case u'ヵ':
        return u'カ';
      case u'ヶ':
        return u'ケ';
      case u'ヰ':
        return u'イ';
      case u'ヱ':
        return u'エ';
      default:
        break;
    }
    // Narrowed, a voiced letter is its plain letter followed by a mark.
    const std::u16string narrow = NarrowText(std::u16string(1, c));
    if (narrow.size() == 2 && FullWidth(narrow[0], 0) != 0) return FullWidth(narrow[0], 0);
    return c;
  }

  // The vowel a plain letter ends in, or 0 for ン and the marks. Narrowed, ｱ to ﾓ run in rows
  // of five in code order, as do ﾗ to ﾛ.
  static char16_t Vowel(char16_t letter) {
    static constexpr char16_t kVowels[] = {u'ア', u'イ', u'ウ', u'エ', u'オ'};
    const std::u16string narrow = NarrowText(std::u16string(1, letter));
    if (narrow.size() != 1) return 0;
    const char16_t h = narrow[0];
    if (h >= u'ｱ' && h <= u'ﾓ') return kVowels[(h - u'ｱ') % 5];
    if (h >= u'ﾗ' && h <= u'ﾛ') return kVowels[(h - u'ﾗ') % 5];
    switch (h) {
      case u'ﾔ':
      case u'ﾜ':
        return u'ア';
      case u'ﾕ':
        return u'ウ';
      case u'ﾖ':
      case u'ｦ':
        return u'オ';
      default:
        return 0;
    }
  }
};

const KanaTables& Tables() {
  static const KanaTables tables;
  return tables;
}

// Letters and digits compare without their width or case.
char16_t FoldedLatin(char16_t c) {
  if (c >= u'\uFF01' && c <= u'\uFF5E') c = static_cast<char16_t>(c - 0xFEE0);
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return c;
}

std::u16string PlainKey(const std::u16string& reading) {
  const KanaTables& tables = Tables();
  std::u16string plain;
  plain.reserve(reading.size());
  for (const char16_t c : reading) {
    char16_t letter = IsKatakana(c) ? tables.plain[c - kFirstKatakana] : FoldedLatin(c);
    // The long-vowel mark sorts as the vowel it lengthens.
    if (c == u'ー' && !plain.empty() && IsKatakana(plain.back()) && tables.vowel[plain.back() - kFirstKatakana] != 0)
      letter = tables.vowel[plain.back() - kFirstKatakana];
    plain.push_back(letter);
  }
  return plain;
}

std::u16string TrimmedSpaces(const std::u16string& text) {
  const auto space = [](char16_t c) { return c == u' ' || c == kIdeographicSpace; };
  std::size_t first = 0, last = text.size();
  while (first < last && space(text[first])) ++first;
  while (last > first && space(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

std::u16string KatakanaReading(const std::u16string& text) {
  const KanaTables& tables = Tables();
  const std::u16string visible = WithoutInvisibleCharacters(text, LineBreaks::Refused);
  std::u16string reading;
  reading.reserve(visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const char16_t c = visible[i];
    if (const char16_t mark = i + 1 < visible.size() ? visible[i + 1] : 0;
        mark == kVoicedMark || mark == kSemiVoicedMark) {
      if (const char16_t marked = tables.FullWidth(c, mark); marked != 0) {
        reading.push_back(marked);
        ++i;
        continue;
      }
    }
    const char16_t full_width = tables.FullWidth(c, 0);
    reading.push_back(full_width != 0 ? full_width : KatakanaOf(c));
  }
  return TrimmedSpaces(reading);
}

bool IsKanaText(const std::u16string& text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return IsHiragana(c) || IsKatakana(c) || c == u'ー' || (c >= u'\uFF66' && c <= kLastHalfWidth);
  });
}

std::u16string NameOrderKey(const BookEntry& entry) {
  const std::u16string reading = KatakanaReading(entry.reading.empty() ? entry.name : entry.reading);
  return PlainKey(reading) + kKeyPartEnd + reading + kKeyPartEnd + entry.name;
}

}  // namespace hakobune
