#pragma once
// The book's search: what the operator types is found in any column, whatever the width of
// its characters and whether its kana are hiragana or katakana, so ﾔﾏﾀﾞ, ヤマダ and やまだ
// all find 山田's entry read as ヤマダ.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_entry.h"

namespace hakobune {

// The form a text is compared in: hiragana as katakana, then narrowed by the same rule the
// checks narrow with (full-width letters, digits, signs and katakana to half-width), and
// Latin letters in lower case. Line breaks become spaces.
std::u16string SearchKey(const std::u16string& text);

// The keys of every column of an entry joined into one text, separated so that a search
// never matches across two columns.
std::u16string EntrySearchKey(const BookEntry& entry);

// Whether `key` (an EntrySearchKey) holds the typed `query`; an empty query holds always.
bool KeyMatches(std::u16string_view key, std::u16string_view query_key);

// Whether every key that holds `now` also holds `before`, so that a search typed further
// need only look among what the shorter one found. Typing on usually narrows; a voiced mark
// typed after ﾀ does not, since ﾀ never found ﾀﾞ.
bool NarrowsSearch(std::u16string_view before, std::u16string_view now);

// Many search keys kept one after another in large blocks of text, as a large book keeps
// them: a key costs its characters and a few bytes, and growing never copies what is kept.
class SearchKeys {
 public:
  void Add(std::u16string_view key);
  std::size_t size() const { return places_.size(); }
  std::u16string_view operator[](std::size_t i) const {
    const Place& place = places_[i];
    return std::u16string_view(blocks_[place.block]).substr(place.start, place.length);
  }

 private:
  struct Place {
    std::uint32_t block, start, length;
  };
  std::vector<std::u16string> blocks_;
  std::vector<Place> places_;
};

// The positions in `keys` of those that hold `query_key`, in order; only those in
// `among` when it is given (in ascending order). A large book is searched on every core.
std::vector<std::size_t> MatchingKeys(const SearchKeys& keys, const std::u16string& query_key,
                                      const std::vector<std::size_t>* among = nullptr);

}  // namespace hakobune
