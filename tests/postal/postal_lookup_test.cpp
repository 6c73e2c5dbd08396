// The lookup through the committed table, as the window reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postal/postal_directory.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;

const std::filesystem::path kTable = std::filesystem::path(HAKOBUNE_SOURCE_DIR) / "data" / "postal-codes.bin";

std::string Show(const std::vector<PostalPlace>& places) {
  std::string shown;
  for (const PostalPlace& place : places)
    shown += "[" + Show(place.prefecture) + " " + Show(place.city) + " " + Show(place.town) + "] ";
  return shown;
}

TEST(PostalLookupTest, FindsThePlacesOfACodeInEveryAcceptedForm) {
  struct Case {
    std::u16string typed;
    std::vector<PostalPlace> places;
  };
  const PostalPlace marunouchi{u"東京都", u"千代田区", u"丸の内"};
  const Case cases[] = {
      {u"1000005", {marunouchi}},
      {u"100-0005", {marunouchi}},
      {u"１０００００５", {marunouchi}},
      {u"１００－０００５", {marunouchi}},
      // "以下に掲載がない場合": the rest of the city, with no town.
      {u"0600000", {{u"北海道", u"札幌市中央区", u""}}},
      // One code, several towns of one city.
      {u"0110951", {{u"秋田県", u"秋田市", u"土崎港相染町"}, {u"秋田県", u"秋田市", u"土崎港古川町"}}},
      // One code in two cities.
      {u"1900100", {{u"東京都", u"あきる野市", u""}, {u"東京都", u"西多摩郡日の出町", u""}}},
      // A tall building: every floor's code gives the building.
      {u"1006001", {{u"東京都", u"千代田区", u"霞が関霞が関ビル"}}},
      // A block's own town first, then the code's own.
      {u"0741271", {{u"北海道", u"深川市", u"音江町"}, {u"北海道", u"深川市", u"広里町"}}},
      // A town that only says where the block number goes names no town.
      {u"4090142", {{u"山梨県", u"北都留郡小菅村", u""}}},
      // Unknown codes.
      {u"0000000", {}},
      {u"9999999", {}},
      // What is no code: other lengths, the hyphen elsewhere, texts that pass the check's
      // numeric test without being digits.
      {u"", {}},
      {u"100000", {}},
      {u"10000050", {}},
      {u"1000-005", {}},
      {u"100 0005", {}},
      {u"1,00005", {}},
      {u"1e00005", {}},
      {u"-100000", {}},
  };
  PostalDirectory directory(kTable);
  for (const Case& c : cases) {
    const std::vector<PostalPlace> found = directory.Find(c.typed);
    EXPECT_EQ(found, c.places) << Show(c.typed) << " gave " << Show(found);
  }
  EXPECT_FALSE(directory.read_failure().has_value());
}

TEST(PostalLookupTest, TheWholeTableIsThere) {
  const PostalTable table = PostalTable::Read(kTable);
  EXPECT_GT(table.code_rows(), 120000u);
  // The first and the last code of the country.
  EXPECT_FALSE(table.Find(10000).empty());    // 001-0000
  EXPECT_FALSE(table.Find(9998531).empty());  // 999-8531
}

TEST(PostalLookupTest, ReadsTheTableOnlyOnTheFirstLookupOfACode) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "postal-codes.bin";
  std::filesystem::copy_file(kTable, file);
  PostalDirectory directory(file);
  EXPECT_TRUE(directory.Find(u"12-34").empty());  // no code, nothing read
  std::filesystem::remove(file);
  EXPECT_TRUE(directory.Find(u"1000005").empty());
  ASSERT_TRUE(directory.read_failure().has_value());
  EXPECT_EQ(directory.read_failure()->code(), FailureCode::FileNotFound);

  // Once read, the table stays: the file is not needed again.
  std::filesystem::copy_file(kTable, file);
  PostalDirectory read_once(file);
  EXPECT_EQ(read_once.Find(u"1000005").size(), 1u);
  std::filesystem::remove(file);
  EXPECT_EQ(read_once.Find(u"0600000").size(), 1u);
}

TEST(PostalLookupTest, ADamagedTableMakesEveryCodeUnknown) {
  testing::TempFolder folder;
  const std::filesystem::path cut = folder.path() / "cut.bin";
  const std::string whole = testing::ReadBytes(kTable);
  testing::WriteBytes(cut, whole.substr(0, whole.size() / 2));
  PostalDirectory directory(cut);
  EXPECT_TRUE(directory.Find(u"1000005").empty());
  ASSERT_TRUE(directory.read_failure().has_value());
  EXPECT_EQ(directory.read_failure()->code(), FailureCode::InvalidArgument);
}

// A table whose numbers point outside it is refused as a whole, before any lookup reads it.
TEST(PostalLookupTest, RefusesATableThatPointsOutsideItself) {
  const std::string whole = testing::ReadBytes(kTable);
  auto number_at = [&whole](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(whole[at + i])) << (8 * i);
    return value;
  };
  // After the eight-byte mark: format, names, cities, codes, blocks, text length.
  const std::size_t names = number_at(12), cities = number_at(16), codes = number_at(20);
  const std::size_t first_name_end = 32, first_code = first_name_end + 4 * names + 8 * cities;
  const std::size_t first_town = first_code + 4 * codes, first_city = first_town + 4 * codes;

  struct Case {
    const char* what;
    std::size_t at;
    std::string bytes;
  };
  const Case cases[] = {
      {"another file", 0, "NOTPOSTL"},
      {"a newer format", 8, std::string("\x02\0\0\0", 4)},
      {"a name ending past the text", first_name_end + 4 * (names - 1), "\xff\xff\xff\x7f"},
      {"a code past seven digits", first_code + 4 * (codes - 1), std::string("\x80\x96\x98\0", 4)},
      {"a town that is no name", first_town, "\xff\xff\xff\xff"},
      {"a city that is not listed", first_city, "\xff\xff"},
  };
  for (const Case& c : cases) {
    std::string damaged = whole;
    damaged.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_THROW(PostalTable::Parse(damaged), Failure) << c.what;
  }
  EXPECT_THROW(PostalTable::Parse(whole + "x"), Failure) << "a byte too many";
  EXPECT_NO_THROW(PostalTable::Parse(whole));
}

}  // namespace
}  // namespace hakobune
