// The message for a character that kankyo.txt cannot store names the item in the words of
// the window and the one operation that replaces it.
#include <gtest/gtest.h>

#include "settings/settings_file.h"

namespace hakobune::testing {
namespace {

TEST(SettingsMessageTest, AnUnstorableCharacterNamesItsItemAndHowToMendIt) {
  struct Case {
    int item_index;
    std::u16string number;
    std::u16string words;
  };
  const std::u16string register_again = u"その文字を直して、もう一度「登録」をクリックしてください。";
  for (const Case& c : {
           Case{0, u"1", u"プリンター名です。「プリンター選択」でプリンターを選び直してください。"},
           Case{1, u"2", u"印刷位置です。「印刷位置登録」をもう一度クリックしてください。"},
           Case{2, u"3", u"フォント名です。「フォント」でフォントを選び直してください。"},
           Case{3, u"4", u"ご依頼主の郵便番号です。" + register_again},
           Case{7, u"8", u"ご依頼主の住所です。" + register_again},
           Case{10, u"11", u"ご依頼主の氏名のフォントサイズです。" + register_again},
           Case{16, u"17", u"品名のフォントサイズです。" + register_again},
       }) {
    SCOPED_TRACE(c.item_index);
    EXPECT_EQ(SettingsFailureMessage(UnencodableItem(c.item_index, 6), "kankyo.txt"),
              u"「kankyo.txt」に保存できない文字があります（項目 " + c.number +
                  u" の 6 文字目）。何も保存していません。項目 " + c.number + u" は" + c.words);
  }
}

}  // namespace
}  // namespace hakobune::testing
