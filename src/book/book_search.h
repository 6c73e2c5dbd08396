#pragma once
// The book's search: what the operator types is found in any column, whatever the width of
// its characters and whether its kana are hiragana or katakana, so ﾔﾏﾀﾞ, ヤマダ and やまだ
// all find 山田's entry read as ヤマダ.
#include <string>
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
// The EntrySearchKey of each entry, in their order.
std::vector<std::u16string> EntrySearchKeys(const std::vector<BookEntry>& entries);

// Whether `key` (an EntrySearchKey) holds the typed `query`; an empty query holds always.
bool KeyMatches(const std::u16string& key, const std::u16string& query_key);

}  // namespace hakobune
