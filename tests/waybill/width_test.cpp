// The width rule: half the code page 932 byte count times the pitch of the size box's
// value; wider than the limit marks the box and bands the label, equal passes, and the
// focus never moves.
#include "rules/field_rules.h"
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

std::u16string Repeat(const char16_t* piece, int times) {
  std::u16string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct EstimateCase {
  std::u16string caption;
  const char16_t* size;
  double twips;
};

TEST(WidthEstimate, HalfTheByteCountTimesThePitchOfTheSize) {
  const EstimateCase cases[] = {
      {Repeat(u"山", 11), u"15", 3245},
      {Repeat(u"山", 12), u"15", 3540},
      {Repeat(u"a", 22), u"15", 3245},
      {Repeat(u"a", 23), u"15", 3392.5},
      {Repeat(u"品", 9), u"20", 3330},
      {Repeat(u"品", 10), u"20", 3700},
      {Repeat(u"住", 13), u"15", 3835},
      {Repeat(u"ｱ", 2), u"10", 220},
      {u"", u"30", 0},
      {Repeat(u"山", 2), u"30", 1040},
      {Repeat(u"山", 1), u"15.5", 302.5},
      {u"　○", u"10", 440},
      // A character beyond U+FFFF is one full-width character.
      {u"𠮷", u"10", 220},
      {u"𠮷田𩸽子", u"15", 1180},
  };
  for (const EstimateCase& c : cases)
    EXPECT_EQ(WidthEstimate(c.caption, c.size), c.twips) << Show(c.caption) << " at " << Show(c.size);
}

enum class WidthField { AddressLine, Name, ItemName };

struct WidthCase {
  Check check;
  WidthField field;
  const char16_t* size;
  std::u16string caption;
  bool too_wide;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.check << " field " << static_cast<int>(c.field) << " at " << Show(c.size) << ": " << Show(c.caption);
}

const WidthCase kWidthCases[] = {
    {Check::Destination, WidthField::Name, u"15", Repeat(u"山", 11), false},
    {Check::Destination, WidthField::Name, u"15", Repeat(u"山", 12), true},
    {Check::Destination, WidthField::Name, u"15", Repeat(u"a", 22), false},
    {Check::Destination, WidthField::Name, u"15", Repeat(u"a", 23), true},
    {Check::Destination, WidthField::Name, u"30", Repeat(u"山", 6), false},
    {Check::Destination, WidthField::Name, u"30", Repeat(u"山", 7), true},
    // Characters beyond U+FFFF (surrogate pairs) count one full-width character each.
    {Check::Destination, WidthField::Name, u"30", u"𠮷野𩸽子川田", false},
    {Check::Destination, WidthField::Name, u"30", u"𠮷野𩸽子川田𠮷", true},
    {Check::Destination, WidthField::ItemName, u"20", Repeat(u"品", 9), false},
    {Check::Destination, WidthField::ItemName, u"20", Repeat(u"品", 10), true},
    // 16 full-width characters at 10.6875 points are exactly 3685 twips: equal passes.
    {Check::Destination, WidthField::ItemName, u"10.6875", Repeat(u"品", 16), false},
    {Check::Destination, WidthField::ItemName, u"10.6875", Repeat(u"品", 16) + u"a", true},
    {Check::Destination, WidthField::AddressLine, u"15", Repeat(u"住", 12), false},
    {Check::Destination, WidthField::AddressLine, u"15", Repeat(u"住", 13), true},
    {Check::Sender, WidthField::Name, u"15", Repeat(u"山", 11), false},
    {Check::Sender, WidthField::Name, u"15", Repeat(u"山", 12), true},
    {Check::Sender, WidthField::Name, u"15", Repeat(u"a", 23), true},
    {Check::Sender, WidthField::AddressLine, u"15", Repeat(u"住", 12), false},
    {Check::Sender, WidthField::AddressLine, u"15", Repeat(u"住", 13), true},
};

class WidthRule : public CheckTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthRule, TooWideMarksBoxAndBandsLabelWithoutFocus) {
  const WidthCase& c = GetParam();
  const bool destination = c.check == Check::Destination;
  TextBox* box = nullptr;
  TextBox* size = nullptr;
  Label* label = nullptr;
  switch (c.field) {
    case WidthField::AddressLine:
      box = destination ? &form.destination.address : &form.sender.address;
      size = destination ? &form.destination_sizes.address : &form.sender_sizes.address;
      label = destination ? &form.preview.destination_address[0] : &form.preview.sender_address[0];
      break;
    case WidthField::Name:
      box = destination ? &form.destination.name : &form.sender.name;
      size = destination ? &form.destination_sizes.name : &form.sender_sizes.name;
      label = destination ? &form.preview.destination_name : &form.preview.sender_name;
      break;
    case WidthField::ItemName:
      box = &form.item_name;
      size = &form.destination_sizes.item_name;
      label = &form.preview.item_name;
      break;
  }
  box->text = c.caption;
  size->text = c.size;
  box->back_colour = colour::kErrorColor;  // left from an earlier check

  Run(c.check);

  EXPECT_EQ(label->caption, c.caption);
  EXPECT_EQ(box->back_colour, c.too_wide ? colour::kErrorColor : colour::kWindowBackground);
  EXPECT_EQ(label->back_style, c.too_wide ? BackStyle::Opaque : BackStyle::Transparent);
  EXPECT_EQ(label->back_colour, c.too_wide ? colour::kErrorColor : colour::kWindowBackground);
  EXPECT_EQ(form.TakeFocusRequest(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidthRule, ::testing::ValuesIn(kWidthCases));

}  // namespace
}  // namespace hakobune::testing
