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

}  // namespace
}  // namespace hakobune
