// The destination and sender checks as sequences of verdicts: the order of the fields,
// where a failure ends the check, and which field is the first to fail.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rules/field_checks.h"
#include "rules/verdict_printing.h"

namespace hakobune {
namespace {

using enum Field;

// Runs the whole destination and sender checks on texts that pass, then spoils chosen fields to
// see how the sequence changes. A check gives one step for each field it visits, in order, and a
// failure either lets it go on or makes its field the last step. FirstFailure therefore names the
// earliest failing step, and Find gives null for a field the check never reached. The tests start
// from ValidDestination or ValidSender, so both must keep passing every rule, or the failures seen
// would not be the ones planted.
DestinationTexts ValidDestination() {
  return {{u"30", u"15", u"15", u"15", u"20", u"20"},
          u"100-0005",
          u"03-3211-4567",
          u"東京都千代田区\r\n丸の内",
          u"山田太郎",
          u"0725",
          u"書籍"};
}

// The sender has four sizes, against the destination's six, as it has no delivery date or item
// name.
SenderTexts ValidSender() { return {{u"15", u"15", u"15", u"15"}, u"530-0001", u"06-6345-1234", u"大阪府", u"金子"}; }

// Lists only the fields the check visited, so a check that stopped early gives a shorter list.
std::vector<Field> FieldsOf(const CheckSteps& check) {
  std::vector<Field> fields;
  for (const FieldVerdict& step : check.steps) fields.push_back(step.field);
  return fields;
}

TEST(FieldChecks, APassingCheckVisitsEveryFieldInTheFormsOrder) {
  const CheckSteps destination = CheckDestinationTexts(ValidDestination());
  // The whole list is compared, so a missing, repeated or misplaced field fails. All sizes come
  // before the first text.
  EXPECT_EQ(FieldsOf(destination),
            (std::vector<Field>{DestinationPostalCodeSize, DestinationTelephoneSize, DestinationAddressSize,
                                DestinationNameSize, DeliveryDateSize, ItemNameSize, DestinationPostalCode,
                                DestinationTelephone, DestinationAddress, DestinationName, DeliveryDate, ItemName}));
  EXPECT_FALSE(destination.stopped);
  EXPECT_EQ(destination.FirstFailure(), std::nullopt);
  EXPECT_EQ(destination.Find(DestinationTelephone)->captions, (std::vector<std::u16string>{u"03", u"3211", u"4567"}));

  const CheckSteps sender = CheckSenderTexts(ValidSender());
  EXPECT_EQ(FieldsOf(sender),
            (std::vector<Field>{SenderPostalCodeSize, SenderTelephoneSize, SenderAddressSize, SenderNameSize,
                                SenderPostalCode, SenderTelephone, SenderAddress, SenderName}));
  EXPECT_FALSE(sender.stopped);
  // One address line is typed, yet a caption is expected for every line the form has.
  EXPECT_EQ(sender.Find(SenderAddress)->captions.size(), kSenderAddressLines);
}

// Each field failing alone is the first failure, and the check ends there or goes on to the
// last field as the form's check does.
TEST(FieldChecks, EachDestinationFieldFailingAloneIsTheFirstFailure) {
  struct Case {
    Field field;
    Reason reason;
    // Whether the check ends at this field instead of going on to the item name.
    bool stops;
    // Changes one text of an otherwise valid destination, so no other field can be the cause.
    std::function<void(DestinationTexts&)> spoil;
  };
  // Twenty full-width characters are too many for a line of the address, the name and the item
  // name alike. Some of the lambdas below hold this string by reference, so it must outlive the
  // table.
  const std::u16string wide(20, u'山');
  // The telephone has two rows because its failures differ: a number not in three parts lets the
  // check go on, a short one ends it. The sizes are indexed in the order in which the check visits
  // them.
  const Case cases[] = {
      {DestinationPostalCodeSize, Reason::NotASize, true, [](auto& t) { t.sizes[0] = u"9"; }},
      {DestinationTelephoneSize, Reason::NotASize, true, [](auto& t) { t.sizes[1] = u"31"; }},
      {DestinationAddressSize, Reason::NotASize, true, [](auto& t) { t.sizes[2] = u"abc"; }},
      {DestinationNameSize, Reason::NotASize, true, [](auto& t) { t.sizes[3] = u""; }},
      {DeliveryDateSize, Reason::NotASize, true, [](auto& t) { t.sizes[4] = u"9.99"; }},
      {ItemNameSize, Reason::NotASize, true, [](auto& t) { t.sizes[5] = u"-15"; }},
      {DestinationPostalCode, Reason::NotAPostalCode, true, [](auto& t) { t.postal_code = u"12-34567"; }},
      {DestinationTelephone, Reason::NotATelephoneNumber, false, [](auto& t) { t.telephone = u"0312345678"; }},
      {DestinationTelephone, Reason::ShortTelephoneNumber, true, [](auto& t) { t.telephone = u"12"; }},
      {DestinationAddress, Reason::LineTooWide, false, [&](auto& t) { t.address = wide; }},
      {DestinationName, Reason::TooWide, false, [&](auto& t) { t.name = wide; }},
      {DeliveryDate, Reason::NotADate, true, [](auto& t) { t.delivery_date = u"1300"; }},
      {ItemName, Reason::TooWide, false, [&](auto& t) { t.item_name = wide; }},
  };
  std::set<Field> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Utf8(FieldName(c.field)));
    DestinationTexts texts = ValidDestination();
    c.spoil(texts);
    const CheckSteps check = CheckDestinationTexts(texts);
    EXPECT_EQ(check.FirstFailure(), (FieldFailure{c.field, c.reason}));
    EXPECT_EQ(check.stopped, c.stops);
    // A bad postal code is itself the last step, while an address that is too wide still leaves
    // the item name as the last.
    EXPECT_EQ(check.steps.back().field, c.stops ? c.field : ItemName);
    covered.insert(c.field);
  }
  // Thirteen rows give twelve distinct fields, as the telephone counts once in the set. A new
  // destination field needs a row and a higher count.
  EXPECT_EQ(covered.size(), 12u) << "every field of the destination fails once";
}

TEST(FieldChecks, TheFirstOfSeveralFailuresIsTheOneNamed) {
  DestinationTexts texts = ValidDestination();
  texts.telephone = u"0312345678";  // goes on
  texts.name = std::u16string(20, u'山');
  texts.delivery_date = u"1300";  // ends the check after the name
  const CheckSteps check = CheckDestinationTexts(texts);
  EXPECT_EQ(check.FirstFailure(), (FieldFailure{DestinationTelephone, Reason::NotATelephoneNumber}));
  // The name is still judged after the telephone failed, though it is not the failure reported.
  EXPECT_EQ(check.Find(DestinationName)->reason, Reason::TooWide);
  EXPECT_TRUE(check.stopped);
  // The date ended the check, so the item name has no verdict at all, not a passing one.
  EXPECT_EQ(check.Find(ItemName), nullptr);
}

TEST(FieldChecks, TheSenderCheckGoesOnPastAShortTelephoneButNotPastABadPostalCode) {
  SenderTexts texts = ValidSender();
  texts.telephone = u"12";
  CheckSteps check = CheckSenderTexts(texts);
  EXPECT_EQ(check.FirstFailure(), (FieldFailure{SenderTelephone, Reason::ShortTelephoneNumber}));
  EXPECT_FALSE(check.stopped);
  EXPECT_EQ(check.steps.back().field, SenderName);

  // Starts again from valid texts; the short telephone would otherwise still be there.
  texts = ValidSender();
  // One digit short: six instead of seven.
  texts.postal_code = u"53-0001";
  check = CheckSenderTexts(texts);
  EXPECT_EQ(check.FirstFailure(), (FieldFailure{SenderPostalCode, Reason::NotAPostalCode}));
  EXPECT_TRUE(check.stopped);
  EXPECT_EQ(check.Find(SenderTelephone), nullptr);
}

TEST(FieldNames, EveryFieldHasANameOfItsOwn) {
  std::set<std::u16string_view> names;
  for (Field field : AllFields()) {
    EXPECT_FALSE(FieldName(field).empty());
    names.insert(FieldName(field));
  }
  // The set drops duplicates, so equal counts mean that no two fields share a name.
  EXPECT_EQ(names.size(), AllFields().size());
  EXPECT_EQ(FieldName(DestinationTelephone), u"電話番号");
  EXPECT_EQ(FieldName(SenderNameSize), u"ご依頼主の氏名のフォントサイズ");
}

}  // namespace
}  // namespace hakobune
