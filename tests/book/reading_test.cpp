// A name's reading (フリガナ): kept in full-width katakana whatever form it came in, found by
// the search in any form, and ordering names as the syllabary does.
#include <gtest/gtest.h>

#include <algorithm>

#include "book/book_search.h"
#include "book/book_storage.h"
#include "book/reading.h"

namespace hakobune {
namespace {

TEST(ReadingTest, AReadingIsKeptInFullWidthKatakana) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"やまだ", u"ヤマダ"},
      {u"ﾔﾏﾀﾞ　ﾊﾅｺ", u"ヤマダ　ハナコ"},  // voiced marks joined to their letters
      {u"ｶﾞｯｺｳ", u"ガッコウ"},
      {u"ﾎﾟｽﾄ", u"ポスト"},
      {u"ｳﾞｧｲｵﾘﾝ", u"ヴァイオリン"},
      {u"ｺｰﾋｰ", u"コーヒー"},
      {u"  ヤマダ　", u"ヤマダ"},        // spaces at the ends of either width
      {u"やま\u200Bだ\r\n", u"ヤマダ"},  // what does not show is dropped
      {u"山田やまだ", u"山田ヤマダ"},    // half converted: the kanji stay
      {u"ABC", u"ABC"},
      {u"ゝゞ", u"ヽヾ"},
      {u"", u""},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(KatakanaReading(typed), kept);
}

TEST(ReadingTest, KanaAloneIsTakenForAReading) {
  for (const char16_t* kana : {u"やまだ", u"ヤマダ", u"ﾔﾏﾀﾞ", u"こーひー"}) EXPECT_TRUE(IsKanaText(kana));
  for (const char16_t* other : {u"山田", u"やまd", u"", u"やま だ"}) EXPECT_FALSE(IsKanaText(other));
}

TEST(ReadingTest, TheReadingIsSearchedLikeEveryField) {
  BookEntry entry;
  entry.name = u"山田　花子";
  entry.reading = u"ヤマダ　ハナコ";
  const std::u16string key = EntrySearchKey(entry);
  for (const char16_t* typed : {u"やまだ", u"ヤマダ", u"ﾔﾏﾀﾞ", u"はなこ", u"山田"})
    EXPECT_TRUE(KeyMatches(key, SearchKey(typed)));
  EXPECT_FALSE(KeyMatches(key, SearchKey(u"やまた")));
}

BookEntry Named(const char16_t* name, const char16_t* reading) {
  BookEntry entry;
  entry.name = name;
  entry.reading = reading;
  return entry;
}

// Each entry sorts before the next, by name or by reading alike.
TEST(ReadingTest, NamesSortInTheSyllabarysOrder) {
  const BookEntry in_order[] = {
      Named(u"abe", u""),          Named(u"Aoki", u""),  // letters without their case, before any kana
      Named(u"学園", u"ガクエン"),                       // ガ sorts with カ first: ガクエン before カワ...
      Named(u"加藤", u"かとう"),                         // a reading typed in hiragana
      Named(u"ｶﾄｳ商店", u""),                            // no reading: the name's own kana
      Named(u"仮", u"カワサキ"),   Named(u"川崎", u"カワサキ"),        // the same reading: then by the name
      Named(u"河崎", u"ガワサキ"),                                     // ...and the plain letter before the voiced one
      Named(u"小池", u"コイケ"),   Named(u"珈琲館", u"コーヒーカン"),  // コーヒー as コオヒイ, after コイ
      Named(u"渡辺", u"ワタナベ"), Named(u"をかし", u""),
      Named(u"ンジャメナ", u""),   Named(u"鈴木", u""),  // kanji without a reading come last
  };
  for (std::size_t i = 0; i + 1 < std::size(in_order); ++i) {
    EXPECT_TRUE(SortsBefore(NameOrderKey(in_order[i]), NameOrderKey(in_order[i + 1])))
        << "entry " << i << " should sort before entry " << i + 1;
    EXPECT_EQ(SortText(in_order[i], ListColumn::kName), SortText(in_order[i], ListColumn::kReading));
  }
}

}  // namespace
}  // namespace hakobune
