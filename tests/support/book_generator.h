#pragma once
// A book of many different destinations that pass the destination check, made the same
// way on every run: for the import kill test and the book benchmark.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "book/book_entry.h"
#include "support/unicode_text.h"

namespace hakobune::testing {

// The destinations numbered from `first`, so that a large book can be made a piece at a time.
inline std::vector<BookEntry> GeneratedBook(std::size_t count, std::size_t first = 0) {
  static constexpr const char16_t* kFamily[] = {u"山田", u"鈴木", u"佐藤", u"高橋", u"田中", u"伊藤", u"渡辺", u"中村",
                                                u"小林", u"加藤", u"吉田", u"山本", u"斎藤", u"松本", u"井上", u"木村"};
  static constexpr const char16_t* kGiven[] = {u"花子", u"一郎", u"次郎", u"美咲", u"健太", u"陽子", u"大輔", u"由美"};
  static constexpr const char16_t* kCity[] = {u"東京都千代田区\r\n丸の内", u"大阪府大阪市北区\r\n梅田",
                                              u"愛知県名古屋市中区\r\n栄", u"福岡県福岡市博多区\r\n博多駅前",
                                              u"北海道札幌市中央区\r\n北一条西"};
  static constexpr const char16_t* kItem[] = {u"書類", u"衣類", u"食品", u"花瓶", u"部品", u"本"};
  std::vector<BookEntry> entries(count);
  for (std::size_t made = 0; made < count; ++made) {
    const std::size_t i = first + made;
    BookEntry& entry = entries[made];
    char digits[40];
    std::snprintf(digits, sizeof digits, "%03zu-%04zu", 100 + i % 900, i % 10000);
    entry.postal_code = Utf16(digits);
    std::snprintf(digits, sizeof digits, "0%zu-%04zu-%04zu", 3 + i % 6, (i / 10000) % 10000, i % 10000);
    entry.telephone = Utf16(digits);
    std::snprintf(digits, sizeof digits, "%zu-%zu-%zu", 1 + i % 9, 1 + i / 9 % 30, 1 + i % 20);
    entry.address =
        std::u16string(kCity[i % 5]) + Utf16(digits) + u"\r\n第" + Utf16(std::to_string(i % 50 + 1)) + u"ビル";
    entry.name = std::u16string(kFamily[i % 16]) + u"　" + kGiven[i / 16 % 8] + Utf16(std::to_string(i / 128));
    entry.item_name = kItem[i % 6];
    entry.handling = static_cast<int>(i % 3);
    entry.time_band = static_cast<int>(i % 7);
    entry.cool = static_cast<int>(i / 7 % 3);
    if (i % 4 == 0) entry.company = u"株式会社ハコブネ商事 総務部";
    if (i % 10 == 0) entry.note = u"月曜着、受付に預ける";
  }
  return entries;
}

}  // namespace hakobune::testing
