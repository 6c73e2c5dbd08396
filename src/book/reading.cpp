#include "book/reading.h"

#include <algorithm>
#include <map>

#include "base/text_rules.h"

namespace hakobune {

namespace {

// Lower than every character a key holds, so that a key sorts before a longer one it begins.
constexpr char16_t kKeyPartEnd = u'\x01';
constexpr char16_t kIdeographicSpace = u'\u3000';

bool IsHiragana(char16_t c) { return (c >= u'ぁ' && c <= u'ゖ') || c == u'ゝ' || c == u'ゞ'; }
// ぁ..ゖ, ゝ and ゞ sit 0x60 below their katakana.
char16_t KatakanaOf(char16_t c) { return IsHiragana(c) ? static_cast<char16_t>(c + 0x60) : c; }

// Half-width katakana (a letter and its mark, if any) to the full-width letter, made from
// the narrowing rule itself so that both directions always agree.
const std::map<std::u16string, char16_t>& FullWidthOfHalfWidth() {
  static const std::map<std::u16string, char16_t> table = [] {
    std::map<std::u16string, char16_t> made;
    for (char16_t c = u'ァ'; c <= u'ヺ'; ++c) {
      const std::u16string narrow = NarrowText(std::u16string(1, c));
      if (narrow != std::u16string(1, c)) made.emplace(narrow, c);
    }
    for (const char16_t c : {u'ー', u'・', u'゛', u'゜', u'。', u'、', u'「', u'」'})
      made.emplace(NarrowText(std::u16string(1, c)), c);
    return made;
  }();
  return table;
}

char16_t FullWidth(const std::u16string& half_width) {
  const auto found = FullWidthOfHalfWidth().find(half_width);
  return found == FullWidthOfHalfWidth().end() ? 0 : found->second;
}

// A full-width katakana without its voicing and as a plain letter if small: the first
// level of the syllabary's order, on which ガ and カ, ッ and ツ are one letter.
char16_t PlainLetter(char16_t c) {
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
  if (c < u'ァ' || c > u'ヺ') return c;
  // Narrowed, a voiced letter is its plain letter followed by a mark.
  const std::u16string narrow = NarrowText(std::u16string(1, c));
  if (narrow.size() == 2) {
    const char16_t plain = FullWidth(narrow.substr(0, 1));
    if (plain != 0) return plain;
  }
  return c;
}

// The vowel a plain full-width letter ends in, or 0 for ン and what is no kana. Narrowed,
// ｱ to ﾓ run in rows of five in code order, as do ﾗ to ﾛ.
char16_t VowelOf(char16_t letter) {
  static constexpr char16_t kVowels[] = {u'ア', u'イ', u'ウ', u'エ', u'オ'};
  if (letter < u'ァ' || letter > u'ヺ') return 0;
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

// Letters and digits compare without their width or case.
char16_t FoldedLatin(char16_t c) {
  if (c >= u'\uFF01' && c <= u'\uFF5E') c = static_cast<char16_t>(c - 0xFEE0);
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return c;
}

std::u16string PlainKey(const std::u16string& reading) {
  std::u16string plain;
  plain.reserve(reading.size());
  for (const char16_t c : reading) {
    char16_t letter = FoldedLatin(PlainLetter(c));
    if (c == u'ー' && !plain.empty() && VowelOf(plain.back()) != 0) letter = VowelOf(plain.back());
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
  const std::u16string visible = WithoutInvisibleCharacters(text, LineBreaks::Refused);
  std::u16string reading;
  reading.reserve(visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i) {
    if (i + 1 < visible.size()) {
      if (const char16_t voiced = FullWidth(visible.substr(i, 2)); voiced != 0) {
        reading.push_back(voiced);
        ++i;
        continue;
      }
    }
    const char16_t full_width = FullWidth(visible.substr(i, 1));
    reading.push_back(full_width != 0 ? full_width : KatakanaOf(visible[i]));
  }
  return TrimmedSpaces(reading);
}

bool IsKanaText(const std::u16string& text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return IsHiragana(c) || (c >= u'ァ' && c <= u'ヺ') || c == u'ー' || (c >= u'\uFF66' && c <= u'\uFF9F');
  });
}

std::u16string NameOrderKey(const BookEntry& entry) {
  const std::u16string reading = KatakanaReading(entry.reading.empty() ? entry.name : entry.reading);
  return PlainKey(reading) + kKeyPartEnd + reading + kKeyPartEnd + entry.name;
}

}  // namespace hakobune
