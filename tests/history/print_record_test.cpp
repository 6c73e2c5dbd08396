#include "history/print_record.h"

#include <gtest/gtest.h>

#include "support/form_fixture.h"
#include "support/unicode_text.h"
#include "waybill/control_table.h"

namespace hakobune {
namespace {

TEST(PrintRecordTest, NamedTextsReadBackWhateverTheyHold) {
  const std::vector<NamedText> texts = {{"preview.destination_name", u"山田　太郎"},
                                        {"empty", u""},
                                        {"digits", u"12:34"},
                                        {"colons and lengths", u"3:abc"},
                                        {"beyond the plane", u"𠮷野家\r\n二行目"}};
  EXPECT_EQ(DecodeNamedTexts(EncodeNamedTexts(texts)), texts);
  EXPECT_EQ(DecodeNamedTexts(u""), std::vector<NamedText>{});
  // Cut short, or a length that runs past the end: nothing rather than a guess.
  const std::u16string encoded = EncodeNamedTexts(texts);
  EXPECT_EQ(DecodeNamedTexts(encoded.substr(0, encoded.size() - 1)), std::nullopt);
  EXPECT_EQ(DecodeNamedTexts(u"99:ab"), std::nullopt);
  EXPECT_EQ(DecodeNamedTexts(u"4:name"), std::nullopt);  // a name without its text
}

std::vector<std::u16string> CaptionsOf(WaybillForm& form) {
  std::vector<std::u16string> captions;
  for (const Label* label : PreviewLabelsOf(form)) captions.push_back(label->caption);
  return captions;
}

class PrintRecordFormTest : public testing::FormTest {};

TEST_F(PrintRecordFormTest, TheRecordIsWhatThePictureShowsAndShowsItAgain) {
  form.Load();
  form.MarkShown();
  form.destination.postal_code.text = u"100-0005";
  form.destination.telephone.text = u"03-3211-4561";
  form.destination.address.text = u"東京都千代田区丸の内\r\n一丁目９番２号";
  form.destination.name.text = u"青木　花子";
  form.delivery_date.text = u"0725";
  form.item_name.text = u"書類";
  form.time_band[2].value = true;
  form.time_band[kTimeBandNone].value = false;
  form.handling[1].value = true;
  form.handling[kHandlingNone].value = false;
  form.cool[0].value = true;
  form.cool[kCoolNone].value = false;
  form.CheckDestination();
  form.print_offset_twips = 56;

  const PrintRecord record = RecordOf(form, PrintSource{42, "earlier"});
  EXPECT_EQ(record.key.size(), 32u);
  EXPECT_NE(record.key, RecordOf(form, {}).key);
  EXPECT_EQ(record.printed_at.size(), 19u);
  EXPECT_EQ(record.offset_twips, 56);
  EXPECT_EQ(record.book_entry, 42);
  EXPECT_EQ(record.reprint_of, "earlier");
  EXPECT_FALSE(record.user.empty());

  const RecordSummary summary = Summarise(record);
  EXPECT_EQ(summary.destination_postal_code, u"1000005");
  EXPECT_EQ(summary.destination_telephone, u"03-3211-4561");
  EXPECT_EQ(summary.destination_address, u"東京都千代田区丸の内一丁目９番２号");
  EXPECT_EQ(summary.destination_name, u"青木　花子");
  EXPECT_EQ(summary.delivery_date, u"7/25");
  EXPECT_EQ(summary.item_name, u"書類");
  EXPECT_EQ(TimeBandWord(summary), u"14-16");
  EXPECT_EQ(HandlingWord(summary), u"なまもの");
  EXPECT_EQ(CoolWord(summary), u"冷凍");

  // Shown on a form whose picture and sizes hold something else, the record gives back
  // every caption, size and the face it was printed with.
  const std::vector<std::u16string> printed = CaptionsOf(form);
  const auto sizes = form.destination_sizes;
  form.ClearDestination();
  form.ResetPreview();
  form.destination_sizes.name.text = u"30";
  form.face_name = u"ＭＳ 明朝";
  ShowRecord(form, record);
  EXPECT_EQ(CaptionsOf(form), printed);
  EXPECT_EQ(form.destination_sizes.name.text, sizes.name.text);
  EXPECT_EQ(form.face_name, record.face);
}

}  // namespace
}  // namespace hakobune
