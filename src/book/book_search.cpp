#include "book/book_search.h"

#include <algorithm>

#include "text/text_rules.h"

namespace hakobune {

namespace {

constexpr char16_t kColumnSeparator = u'\x1F';
constexpr char16_t kVoicedMark = u'\uFF9E';      // half-width ﾞ
constexpr char16_t kSemiVoicedMark = u'\uFF9F';  // half-width ﾟ
// ぁ (U+3041) to ゖ (U+3096) sit 0x60 below their katakana; ゝ ゞ too (ヽ ヾ).
constexpr char16_t kHiraganaToKatakana = 0x60;

char16_t KatakanaOf(char16_t c) {
  if ((c >= u'\u3041' && c <= u'\u3096') || c == u'\u309D' || c == u'\u309E')
    return static_cast<char16_t>(c + kHiraganaToKatakana);
  return c;
}

}  // namespace

std::u16string SearchKey(const std::u16string& text) {
  std::u16string katakana(text);
  std::transform(katakana.begin(), katakana.end(), katakana.begin(), KatakanaOf);
  const std::u16string narrow = NarrowText(katakana);
  std::u16string key;
  key.reserve(narrow.size());
  for (std::size_t i = 0; i < narrow.size(); ++i) {
    char16_t c = narrow[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    // A line break reads as one space, so an address is found across its lines.
    if (c == kLineFeed && i > 0 && narrow[i - 1] == kCarriageReturn) continue;
    if (c == kCarriageReturn || c == kLineFeed || c == kColumnSeparator) c = u' ';
    key.push_back(c);
  }
  return key;
}

std::u16string EntrySearchKey(const BookEntry& entry) {
  std::u16string key;
  for (const std::u16string* column : {&entry.postal_code, &entry.telephone, &entry.address, &entry.name,
                                       &entry.company, &entry.item_name, &entry.note}) {
    key += SearchKey(*column);
    key += kColumnSeparator;
  }
  return key;
}

std::vector<std::u16string> EntrySearchKeys(const std::vector<BookEntry>& entries) {
  std::vector<std::u16string> keys;
  keys.reserve(entries.size());
  for (const BookEntry& entry : entries) keys.push_back(EntrySearchKey(entry));
  return keys;
}

// Narrowed, ダ is タ followed by its voiced mark; a match that ends just before a mark
// would find ヤマダ for ヤマタ, so it does not count.
bool KeyMatches(const std::u16string& key, const std::u16string& query_key) {
  if (query_key.empty()) return true;
  for (std::size_t at = key.find(query_key); at != std::u16string::npos; at = key.find(query_key, at + 1)) {
    const std::size_t end = at + query_key.size();
    if (end == key.size() || (key[end] != kVoicedMark && key[end] != kSemiVoicedMark)) return true;
  }
  return false;
}

}  // namespace hakobune
