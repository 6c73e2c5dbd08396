// Using an entry fills the destination and checks it; saving takes the boxes as the check
// normalised them and refuses what the check does not pass.
#include <gtest/gtest.h>

#include <set>

#include "book/destination_transfer.h"
#include "rules/failure_text.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"
#include "waybill/control_table.h"

namespace hakobune {
namespace {

class DestinationTransferTest : public testing::FormTest {
 protected:
  void SetUp() override {
    form.Load();
    form.MarkShown();
  }
};

// The failed field as the operator reads its name, empty when none failed.
std::u16string FailedField(const std::optional<FieldFailure>& failure) {
  return failure ? std::u16string(FieldName(failure->field)) : u"";
}

// The character that does not show in the failed field, as the operator is told it.
std::u16string HiddenCharacter(const std::optional<FieldFailure>& failure) {
  return failure && failure->reason == Reason::InvisibleCharacter ? CodePointName(failure->hidden) : u"";
}

BookEntry Entry() {
  BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = u"03-3211-4567";
  entry.address = u"東京都千代田区丸の内\r\n一丁目９番２号";
  entry.name = u"山田　花子";
  entry.item_name = u"花瓶";
  entry.handling = 0;
  entry.time_band = 2;
  entry.cool = 1;
  return entry;
}

TEST_F(DestinationTransferTest, UsingAnEntryFillsTheBoxesAndOptionsAndThePreviewShowsIt) {
  form.delivery_date.text = u"0725";
  form.sender.name.text = u"金子";
  UseEntry(form, Entry());
  EXPECT_EQ(form.destination.address.text, u"東京都千代田区丸の内\r\n一丁目９番２号");
  EXPECT_TRUE(form.handling[0].value);
  EXPECT_FALSE(form.handling[2].value);
  EXPECT_TRUE(form.time_band[2].value);
  EXPECT_FALSE(form.time_band[6].value);
  EXPECT_TRUE(form.cool[1].value);
  EXPECT_EQ(form.preview.destination_postal_code[3].caption, u"0");
  EXPECT_EQ(form.preview.destination_telephone[2].caption, u"4567");
  EXPECT_EQ(form.preview.destination_name.caption, u"山田　花子");
  EXPECT_EQ(form.preview.item_name.caption, u"花瓶");
  EXPECT_EQ(form.preview.time_band_marks[2].caption, u"○");
  EXPECT_FALSE(form.preview.cool_mark.caption.empty());
  // What the entry does not hold stays as the operator typed it.
  EXPECT_EQ(form.delivery_date.text, u"0725");
  EXPECT_EQ(form.sender.name.text, u"金子");
}

TEST_F(DestinationTransferTest, AnEntryThatFailsTheCheckIsMarkedAsTypedOneWouldBe) {
  BookEntry entry = Entry();
  entry.postal_code = u"12-34567";
  entry.time_band = 42;  // out of range: なし rather than a stray mark
  const std::optional<FieldFailure> failure = UseEntry(form, entry);
  EXPECT_EQ(form.destination.postal_code.back_colour, colour::kErrorColor);
  EXPECT_EQ(FailedField(failure), u"郵便番号");
  EXPECT_TRUE(form.time_band[kTimeBandNone].value);
}

TEST_F(DestinationTransferTest, SavingTakesTheBoxesAsTheCheckNormalisedThem) {
  form.destination.postal_code.text = u"１００－０００５";
  form.destination.telephone.text = u"０３－３２１１－４５６７";
  form.destination.address.text = u"一行目\r\n二行目\r\n三行目\r\n四行目";
  form.destination.name.text = u"山田　花子";
  form.item_name.text = u"本";
  form.cool[0].value = true;
  form.cool[2].value = false;
  const TakenDestination taken = TakeDestination(form);
  ASSERT_TRUE(taken.entry) << std::u16string(taken.reason).size();
  EXPECT_EQ(taken.entry->postal_code, u"100-0005");
  EXPECT_EQ(taken.entry->telephone, u"03-3211-4567");
  EXPECT_EQ(taken.entry->address, u"一行目\r\n二行目\r\n三行目");  // cut as the box was
  EXPECT_EQ(taken.entry->cool, 0);
  EXPECT_EQ(taken.entry->handling, static_cast<int>(kHandlingNone));
}

TEST_F(DestinationTransferTest, SavingRefusesADestinationThatFailsTheCheckAndSaysWhich) {
  struct Case {
    const char16_t* postal;
    const char16_t* telephone;
    const char16_t* name;
    const char16_t* failed;
  };
  const Case cases[] = {
      {u"1234-567", u"", u"山田", u"郵便番号"},
      {u"", u"0312345678", u"山田", u"電話番号"},        // a go-on failure refuses too
      {u"", u"", u"山田山田山田山田山田山田", u"氏名"},  // too wide for the form
      {u"", u"", u"", u"氏名"},                          // no name to find it by
  };
  for (const Case& c : cases) {
    form.destination.postal_code.text = c.postal;
    form.destination.telephone.text = c.telephone;
    form.destination.name.text = c.name;
    const TakenDestination taken = TakeDestination(form);
    EXPECT_FALSE(taken.entry);
    EXPECT_EQ(FailedField(taken.failure), c.failed);
    EXPECT_NE(taken.reason.find(c.failed), std::u16string::npos);
  }
}

TEST_F(DestinationTransferTest, AnEntryTypedInTheBookIsCheckedWithoutTouchingTheMainWindow) {
  form.destination.name.text = u"入力中";
  form.destination_sizes.name.text = u"30";  // at 30 points 山田　花子様 is still narrow enough
  BookEntry typed = Entry();
  typed.id = 5;
  typed.postal_code = u"１００００５";  // six digits
  typed.company = u"総務部";
  TakenDestination checked = CheckEntry(typed, form);
  EXPECT_FALSE(checked.entry);
  EXPECT_EQ(FailedField(checked.failure), u"郵便番号");

  typed.postal_code = u"１００－０００５";
  checked = CheckEntry(typed, form);
  ASSERT_TRUE(checked.entry);
  EXPECT_EQ(checked.entry->postal_code, u"100-0005");
  EXPECT_EQ(checked.entry->id, 5);
  EXPECT_EQ(checked.entry->company, u"総務部");
  EXPECT_EQ(form.destination.name.text, u"入力中");
  EXPECT_TRUE(form.preview.destination_name.caption.empty());

  typed.name = u"山田山田山田山田";  // 16 full-width characters at 30 points: too wide
  EXPECT_EQ(FailedField(CheckEntry(typed, form).failure), u"氏名");
}

// An edited entry goes back to the book through the check: it must keep the version it was
// read at and its dates, or the book would take the edit for one based on an older entry.
TEST_F(DestinationTransferTest, AnEntryCheckedForTheBookKeepsItsVersionAndDates) {
  BookEntry edited = Entry();
  edited.id = 7;
  edited.version = 3;
  edited.created = u"2026-01-05 09:00:00";
  edited.changed = u"2026-02-01 10:30:00";
  edited.last_printed = u"2026-02-02 08:15:00";
  edited.telephone = u"０３－３２１１－４５６７";
  const TakenDestination checked = CheckEntry(edited, form);
  ASSERT_TRUE(checked.entry) << testing::Show(checked.reason);
  BookEntry expected = edited;
  expected.telephone = u"03-3211-4567";
  EXPECT_EQ(*checked.entry, expected);
}

// Every destination box failing alone is the one named, after an entry that passed: a box
// missing from the list would let the failing entry through as checked, to print with the
// labels the check had not reached yet, those of the entry before it.
TEST_F(DestinationTransferTest, EachDestinationBoxFailingAloneIsTheOneNamed) {
  struct Case {
    TextBox& (*box)(WaybillForm&);
    const char16_t* field;
    void (*fail)(WaybillForm&, BookEntry&);
  };
  const Case cases[] = {
      {[](WaybillForm& f) -> TextBox& { return f.destination_sizes.postal_code; }, u"郵便番号のフォントサイズ",
       [](WaybillForm& f, BookEntry&) { f.destination_sizes.postal_code.text = u"9"; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination_sizes.telephone; }, u"電話番号のフォントサイズ",
       [](WaybillForm& f, BookEntry&) { f.destination_sizes.telephone.text = u"31"; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination_sizes.address; }, u"住所のフォントサイズ",
       [](WaybillForm& f, BookEntry&) { f.destination_sizes.address.text = u"abc"; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination_sizes.name; }, u"氏名のフォントサイズ",
       [](WaybillForm& f, BookEntry&) { f.destination_sizes.name.text = u""; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination_sizes.delivery_date; }, u"お届け予定日のフォントサイズ",
       [](WaybillForm& f, BookEntry&) { f.destination_sizes.delivery_date.text = u"9.99"; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination_sizes.item_name; }, u"品名のフォントサイズ",
       [](WaybillForm& f, BookEntry&) { f.destination_sizes.item_name.text = u"-15"; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination.postal_code; }, u"郵便番号",
       [](WaybillForm&, BookEntry& e) { e.postal_code = u"12-34567"; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination.telephone; }, u"電話番号",
       [](WaybillForm&, BookEntry& e) { e.telephone = u"0312345678"; }},
      {[](WaybillForm& f) -> TextBox& { return f.destination.address; }, u"住所",
       [](WaybillForm&, BookEntry& e) { e.address = u"東京都\r\n" + std::u16string(20, u'住'); }},
      {[](WaybillForm& f) -> TextBox& { return f.destination.name; }, u"氏名",
       [](WaybillForm&, BookEntry& e) { e.name = std::u16string(20, u'山'); }},
      {[](WaybillForm& f) -> TextBox& { return f.delivery_date; }, u"お届け予定日",
       [](WaybillForm& f, BookEntry&) { f.delivery_date.text = u"1300"; }},
      {[](WaybillForm& f) -> TextBox& { return f.item_name; }, u"品名",
       [](WaybillForm&, BookEntry& e) { e.item_name = std::u16string(20, u'品'); }},
  };

  // The cases cover every box of the destination that the list of controls knows.
  std::set<const TextBox*> destination_boxes;
  for (const Control& control : ControlsOf(form))
    if (const auto* box = std::get_if<TextBox*>(&control.target);
        box && !control.field.empty() && !control.field.starts_with("sender."))
      destination_boxes.insert(*box);
  std::set<const TextBox*> covered;
  for (const Case& c : cases) covered.insert(&c.box(form));
  EXPECT_EQ(covered, destination_boxes);

  const DestinationSizes<TextBox> sizes = form.destination_sizes;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Utf8(c.field));
    form.destination_sizes = sizes;
    form.delivery_date.text = u"0725";
    ASSERT_EQ(FailedField(UseEntry(form, Entry())), u"");

    BookEntry entry = Entry();
    entry.name = u"松本";
    c.fail(form, entry);
    const std::optional<FieldFailure> failure = UseEntry(form, entry);
    EXPECT_EQ(c.box(form).back_colour, colour::kErrorColor);
    EXPECT_EQ(FailedField(failure), c.field);
  }
}

// A character that does not show, in a field that prints, is named by its code in the
// reason; the company line and the note, never printed, are kept without it.
TEST_F(DestinationTransferTest, InvisibleCharactersAreNamedInPrintedFieldsAndDroppedFromCompanyAndNote) {
  struct Case {
    void (*put)(BookEntry&);
    const char16_t* field;
    const char16_t* code;
  };
  const Case cases[] = {
      {[](BookEntry& e) { e.name = u"山田\u202E郎太"; }, u"氏名", u"U+202E"},
      {[](BookEntry& e) { e.name = u"山田\u200B太郎"; }, u"氏名", u"U+200B"},
      {[](BookEntry& e) { e.name = u"山田\n太郎"; }, u"氏名", u"U+000A"},
      {[](BookEntry& e) { e.address = u"東京都\r\n丸の内\u2066１\u2069"; }, u"住所", u"U+2066"},
      {[](BookEntry& e) { e.item_name = u"花\U000E0041瓶"; }, u"品名", u"U+E0041"},
      {[](BookEntry& e) { e.postal_code = u"100-\uFEFF0005"; }, u"郵便番号", u"U+FEFF"},
      {[](BookEntry& e) { e.telephone = u"03-3211-4567\u00AD"; }, u"電話番号", u"U+00AD"},
  };
  for (const Case& c : cases) {
    BookEntry entry = Entry();
    c.put(entry);
    const TakenDestination taken = CheckEntry(entry, form);
    SCOPED_TRACE(testing::Show(taken.reason));
    EXPECT_FALSE(taken.entry);
    EXPECT_EQ(FailedField(taken.failure), c.field);
    EXPECT_EQ(HiddenCharacter(taken.failure), c.code);
    EXPECT_NE(taken.reason.find(std::u16string(c.field) + u"に見えない文字（" + c.code + u"）"), std::u16string::npos);
  }

  // Three entries that would all read 山田太郎 in the book: only the plain one is kept.
  for (const char16_t* name : {u"山田太郎", u"山田\u200D太郎", u"\u202E郎太田山"}) {
    BookEntry entry = Entry();
    entry.name = name;
    EXPECT_EQ(CheckEntry(entry, form).entry.has_value(), name == std::u16string(u"山田太郎")) << testing::Show(name);
  }

  BookEntry entry = Entry();
  entry.company = u"\u202E総務部\u200B\t第二課\r\n";
  entry.note = u"月曜\u2060着\r\n受付に\x07預ける\u2028";
  const TakenDestination taken = CheckEntry(entry, form);
  ASSERT_TRUE(taken.entry) << testing::Show(taken.reason);
  EXPECT_EQ(taken.entry->company, u"総務部第二課");
  EXPECT_EQ(taken.entry->note, u"月曜着\r\n受付に預ける");  // its line breaks stay
}

}  // namespace
}  // namespace hakobune
