// The book's search folds width and kana: whatever form the operator types, the entry is
// found in any column, and never by a match that runs across two columns.
#include <gtest/gtest.h>

#include "book/book_search.h"

namespace hakobune {
namespace {

BookEntry Yamada() {
  BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = u"03-3211-4567";
  entry.address = u"東京都千代田区丸の内\r\nＡＢＣビル３階";
  entry.name = u"ヤマダ　ハナコ";
  entry.company = u"やまだ商事　総務部";
  entry.note = u"毎週月曜　ポストへ";
  entry.item_name = u"ガラス瓶";
  return entry;
}

TEST(BookSearchTest, WidthAndKanaDoNotMatterInAnyColumn) {
  const std::u16string key = EntrySearchKey(Yamada());
  struct Case {
    const char16_t* typed;
    bool found;
  };
  const Case cases[] = {
      {u"ﾔﾏﾀﾞ", true},        {u"ヤマダ", true}, {u"やまだ", true},         {u"ﾊﾅｺ", true},
      {u"ﾔﾏﾀﾞ商", true},      {u"総務", true},   {u"０３－３２１１", true}, {u"03-3211", true},
      {u"abcビル", true},     {u"ＡＢＣ", true}, {u"がらす", true},         {u"毎週", true},
      {u"100-0005", true},    {u"", true},       {u"ヤマタ", false},        {u"丸の内 ABC", true},
      {u"4567ヤマダ", false},                    // the end of the telephone and the start of the name
      {u"ﾔﾏｻﾞｷ", false},      {u"ﾊﾅｺﾞ", false},  // a voiced mark the entry does not have
      {u"ほ", false},         {u"ﾎ", false},     // the entry has ポ, ﾎﾟ narrowed: not ホ
      {u"ぽすと", true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(KeyMatches(key, SearchKey(cases[i].typed)), cases[i].found) << "case " << i;
}

TEST(BookSearchTest, VoicedKanaStayVoicedAndLongVowelStaysAKanaMark) {
  // ダ and タ differ, as do ー and -: folding width must not fold meaning.
  EXPECT_NE(SearchKey(u"ダ"), SearchKey(u"タ"));
  EXPECT_EQ(SearchKey(u"だ"), SearchKey(u"ﾀﾞ"));
  EXPECT_NE(SearchKey(u"ー"), SearchKey(u"-"));
  EXPECT_EQ(SearchKey(u"ゞ"), SearchKey(u"ヾ"));
}

// A search typed further looks only among what the shorter one found; that must find
// exactly what a search of every key finds, on one thread and on several.
TEST(BookSearchTest, ASearchTypedFurtherFindsWhatSearchingEverythingFinds) {
  struct Case {
    const char16_t* before;
    const char16_t* now;
    bool narrows;
  };
  const Case cases[] = {
      {u"ﾔﾏ", u"ﾔﾏﾀﾞ", true}, {u"ﾔﾏﾀ", u"ﾔﾏﾀﾞ", false}, {u"ﾀ", u"ﾀﾞ", false},     {u"ﾊﾟ", u"ﾊﾟﾝ", true},
      {u"", u"ﾔ", true},      {u"ﾔﾏﾀﾞ", u"ﾔﾏ", false},  {u"ﾏﾀ", u"ﾔﾏﾀﾞﾏﾀ", true},  // the second ﾏﾀ is unvoiced
      {u"12", u"0312", true}, {u"13", u"0312", false},
  };
  SearchKeys keys, few;  // few are searched on one thread
  const char16_t* const kNames[] = {u"ヤマダ", u"ヤマタ", u"ハナコ", u"パン", u"ハン", u"ヤマダマタ", u"ヤマダマダ"};
  for (int i = 0; i < 60000; ++i) {
    BookEntry entry = Yamada();
    entry.name = kNames[i % std::size(kNames)];
    entry.telephone = u"03" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"2";
    keys.Add(EntrySearchKey(entry));
    if (i < 14) few.Add(EntrySearchKey(entry));
  }
  for (const Case& c : cases) {
    const std::u16string before = SearchKey(c.before), now = SearchKey(c.now);
    EXPECT_EQ(NarrowsSearch(before, now), c.narrows) << testing::PrintToString(now);
    for (const SearchKeys* searched : {&few, &keys}) {
      std::vector<std::size_t> everything;
      for (std::size_t i = 0; i < searched->size(); ++i)
        if (KeyMatches((*searched)[i], now)) everything.push_back(i);
      EXPECT_EQ(MatchingKeys(*searched, now), everything);
      if (!c.narrows) continue;
      const std::vector<std::size_t> found_before = MatchingKeys(*searched, before);
      EXPECT_EQ(MatchingKeys(*searched, now, &found_before), everything);
    }
  }
}

}  // namespace
}  // namespace hakobune
