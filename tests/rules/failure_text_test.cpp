// What the operator is told of a failed field: one sentence per reason, for a list of
// refused rows, for a destination not saved and for a batch not printed.
#include <gtest/gtest.h>

#include "rules/failure_text.h"
#include "rules/verdict_printing.h"

namespace hakobune {
namespace {

using enum Field;

// Holds the operator's sentences to their exact wording, so any change of text in the rules has to
// be made here as well. Each failure in the table goes through both WhatFailed and
// MendBeforeSaving, while MendBeforeBatch is checked with one sender failure. The code point named
// in the sentences about invisible characters has its own format, which CodePointName is tested
// for separately.
TEST(FailureText, EachReasonHasItsSentence) {
  const struct {
    // The third member, the code point, is given only for InvisibleCharacter: 0x202E has to appear
    // in both sentences as U+202E.
    FieldFailure failure;
    const char16_t* what_failed;
    const char16_t* on_saving;
  } cases[] = {
      {{DestinationPostalCode, Reason::NotAPostalCode},
       u"郵便番号が正しくありません（7 桁の数字、123-4567 の形）。",
       u"郵便番号がチェックを通りません。赤い欄を直してから保存してください。"},
      {{DestinationTelephone, Reason::NotATelephoneNumber},
       u"電話番号が正しくありません（数字とハイフンで、送り状の枠に収まる長さ）。",
       u"電話番号がチェックを通りません。赤い欄を直してから保存してください。"},
      {{DestinationTelephone, Reason::ShortTelephoneNumber},
       u"電話番号が正しくありません（数字とハイフンで、送り状の枠に収まる長さ）。",
       u"電話番号がチェックを通りません。赤い欄を直してから保存してください。"},
      {{DestinationAddress, Reason::LineTooWide},
       u"住所が送り状の枠に収まりません（1 行の文字数か行数が多すぎます）。",
       u"住所がチェックを通りません。赤い欄を直してから保存してください。"},
      {{ItemName, Reason::TooWide},
       u"品名が送り状の枠に収まりません（文字数が多すぎます）。",
       u"品名がチェックを通りません。赤い欄を直してから保存してください。"},
      {{DestinationName, Reason::NoName}, u"氏名が空です。", u"氏名が空です。氏名のない宛先は保存できません。"},
      {{DestinationName, Reason::InvisibleCharacter, 0x202E},
       u"氏名に見えない文字（U+202E）が入っています。",
       u"氏名に見えない文字（U+202E）が入っています。氏名を打ち直してから保存してください。"},
      {{ItemName, Reason::InvisibleCharacter, 0xE0041},
       u"品名に見えない文字（U+E0041）が入っています。",
       u"品名に見えない文字（U+E0041）が入っています。品名を打ち直してから保存してください。"},
      {{DestinationNameSize, Reason::NotASize},
       u"氏名のフォントサイズがチェックを通りません。",
       u"氏名のフォントサイズがチェックを通りません。赤い欄を直してから保存してください。"},
      {{DeliveryDate, Reason::NotADate},
       u"お届け予定日がチェックを通りません。",
       u"お届け予定日がチェックを通りません。赤い欄を直してから保存してください。"},
  };
  for (const auto& c : cases) {
    // Names the failure in the output, since the rows share one loop.
    SCOPED_TRACE(::testing::PrintToString(c.failure));
    EXPECT_EQ(WhatFailed(c.failure), c.what_failed);
    EXPECT_EQ(MendBeforeSaving(c.failure), c.on_saving);
  }
  // The batch sentence names the field as the sender's and also says that nothing was printed.
  EXPECT_EQ(
      MendBeforeBatch({SenderTelephone, Reason::ShortTelephoneNumber}),
      u"ご依頼主の電話番号がチェックを通りません。赤い欄を直してから一括印刷してください。何も印刷していません。");
}

TEST(FailureText, ACodePointIsNamedWithAtLeastFourDigits) {
  EXPECT_EQ(CodePointName(0x9), u"U+0009");
  // Four digits are a minimum, not a fixed width: 0x9 is padded to 0009, while 0xE0041 keeps all
  // five.
  EXPECT_EQ(CodePointName(0xFEFF), u"U+FEFF");
  EXPECT_EQ(CodePointName(0xE0041), u"U+E0041");
}

}  // namespace
}  // namespace hakobune
