// The decisions behind the window's postal code helpers, on the committed table.
#include <gtest/gtest.h>

#include "postal/address_fill.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;

class AddressFillTest : public ::testing::Test {
 protected:
  PostalDirectory directory{std::filesystem::path(HAKOBUNE_SOURCE_DIR) / "data" / "postal-codes.bin"};
};

TEST_F(AddressFillTest, LeavingTheCodeFillsOnlyAnEmptyAddress) {
  using Lines = std::vector<std::u16string>;
  EXPECT_EQ(AddressLinesOnLeaving(directory, u"1000005", u""), Lines{u"東京都千代田区丸の内"});
  EXPECT_EQ(AddressLinesOnLeaving(directory, u"0600000", u""), Lines{u"北海道札幌市中央区"});
  EXPECT_EQ(AddressLinesOnLeaving(directory, u"011-0951", u""),
            (Lines{u"秋田県秋田市土崎港相染町", u"秋田県秋田市土崎港古川町"}));
  EXPECT_TRUE(AddressLinesOnLeaving(directory, u"1000005", u"東京都港区").empty());
  EXPECT_TRUE(AddressLinesOnLeaving(directory, u"1000005", u"\r\n二行目").empty());
  EXPECT_TRUE(AddressLinesOnLeaving(directory, u"9999999", u"").empty());
  EXPECT_TRUE(AddressLinesOnLeaving(directory, u"1234-567", u"").empty());
  // The button offers the lines whatever the box holds.
  EXPECT_EQ(OfferedAddressLines(directory, u"100-0005"), Lines{u"東京都千代田区丸の内"});
}

TEST_F(AddressFillTest, TheReplacementTakesOnlyTheFirstLine) {
  const std::u16string line = u"東京都千代田区丸の内";
  struct Case {
    std::u16string address, replaced;
  };
  const Case cases[] = {
      {u"", line},
      {u"東京都港区芝公園", line},
      {u"東京都港区\r\n芝公園四丁目", line + u"\r\n芝公園四丁目"},
      {u"\r\n一丁目\r\n三号", line + u"\r\n一丁目\r\n三号"},
      {u"港区\n芝公園", line + u"\n芝公園"},  // a pasted lone line feed ends the line too
  };
  for (const Case& c : cases) EXPECT_EQ(WithFirstLine(c.address, line), c.replaced) << Show(c.address);
}

TEST_F(AddressFillTest, HintsWhenTheAddressDoesNotBeginWithTheCodesCity) {
  struct Case {
    std::u16string code, address;
    bool hint;
  };
  const Case cases[] = {
      {u"1000005", u"東京都千代田区丸の内一丁目", false},
      {u"1000005", u"東京都千代田区大手町", false},  // another town of the same city
      {u"100-0005", u"東京都　千代田区 丸の内", false},
      {u"1000005", u"東京都\r\n千代田区丸の内", false},
      {u"1000005", u"東京都港区芝公園", true},
      {u"1000005", u"千代田区丸の内", true},  // the prefecture left out
      {u"1000005", u"大阪府大阪市北区梅田", true},
      {u"1900100", u"東京都西多摩郡日の出町", false},  // the second of two cities
      {u"1000005", u"", false},
      {u"1000005", u"　\r\n", false},
      {u"9999999", u"東京都港区", false},  // unknown code
      {u"12345", u"東京都港区", false},    // no code
  };
  for (const Case& c : cases)
    EXPECT_EQ(AddressDisagreesWithPostalCode(directory, c.code, c.address), c.hint)
        << Show(c.code) << " " << Show(c.address);
}

}  // namespace
}  // namespace hakobune
