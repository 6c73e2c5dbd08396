#include "book/book_search.h"

#include <algorithm>
#include <thread>

#include "base/text_rules.h"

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

// Folded by hand rather than by ICU's NFKC and transliteration: the core takes neither ICU
// nor Qt, and the key narrows half-width and full-width forms through NarrowText.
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
                                       &entry.company, &entry.item_name, &entry.note, &entry.reading}) {
    key += SearchKey(*column);
    key += kColumnSeparator;
  }
  return key;
}

bool IsVoicedMark(char16_t c) { return c == kVoicedMark || c == kSemiVoicedMark; }

// Narrowed, ダ is タ followed by its voiced mark; a match that ends just before a mark
// would find ヤマダ for ヤマタ, so it does not count.
bool KeyMatches(std::u16string_view key, std::u16string_view query_key) {
  if (query_key.empty()) return true;
  for (std::size_t at = key.find(query_key); at != std::u16string_view::npos; at = key.find(query_key, at + 1)) {
    const std::size_t end = at + query_key.size();
    if (end == key.size() || !IsVoicedMark(key[end])) return true;
  }
  return false;
}

// A key holding `now` holds each place of `before` inside it; that place counts for
// `before` unless what follows it inside `now` is a voiced mark.
bool NarrowsSearch(std::u16string_view before, std::u16string_view now) {
  for (std::size_t at = now.find(before); at != std::u16string_view::npos; at = now.find(before, at + 1)) {
    const std::size_t end = at + before.size();
    if (end == now.size() || !IsVoicedMark(now[end])) return true;
  }
  return false;
}

void SearchKeys::Add(std::u16string_view key) {
  // Blocks of a megabyte or so: reserved whole, so a block never moves once made.
  constexpr std::size_t kBlockCharacters = 1u << 19;
  if (blocks_.empty() || blocks_.back().size() + key.size() > blocks_.back().capacity()) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlockCharacters, key.size()));
  }
  std::u16string& block = blocks_.back();
  places_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size()),
                     static_cast<std::uint32_t>(key.size())});
  block += key;
}

std::vector<std::size_t> MatchingKeys(const SearchKeys& keys, const std::u16string& query_key,
                                      const std::vector<std::size_t>* among) {
  const std::size_t count = among ? among->size() : keys.size();
  auto position = [among](std::size_t i) { return among ? (*among)[i] : i; };
  // Below this many keys a second thread costs more than it saves.
  constexpr std::size_t kKeysWorthASecondThread = 20000;
  const unsigned threads =
      count < kKeysWorthASecondThread ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::vector<std::size_t>> found(threads);
  auto search = [&](unsigned part) {
    const std::size_t from = count * part / threads, to = count * (part + 1) / threads;
    for (std::size_t i = from; i < to; ++i)
      if (KeyMatches(keys[position(i)], query_key)) found[part].push_back(position(i));
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned part = 1; part < threads; ++part) helpers.emplace_back(search, part);
    search(0);
  }
  std::vector<std::size_t> matching = std::move(found[0]);
  for (unsigned part = 1; part < threads; ++part)
    matching.insert(matching.end(), found[part].begin(), found[part].end());
  return matching;
}

}  // namespace hakobune
