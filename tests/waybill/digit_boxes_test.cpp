// The postal code, the telephone parts and the delivery date print one character per box
// of the form, so each of their digit groups takes ASCII digits only, after narrowing: a
// number that the general numeric rule reads (a space, a thousands comma, an exponent, a
// sign) is refused there, marked, focused, and ends the check, in both checks alike.
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

enum class DigitBox { PostalCode, Telephone, Date };

struct DigitCase {
  DigitBox box;
  const char16_t* typed;
  const char16_t* box_after;
};

void PrintTo(const DigitCase& c, std::ostream* os) { *os << "\"" << Utf8(c.typed) << "\""; }

const DigitCase kDigitCases[] = {
    {DigitBox::PostalCode, u"1e34567", u"1e34567"},
    {DigitBox::PostalCode, u"1E34567", u"1E34567"},
    {DigitBox::PostalCode, u"1,34567", u"1,34567"},
    {DigitBox::PostalCode, u" 234567", u" 234567"},
    {DigitBox::PostalCode, u"123456 ", u"123456 "},
    {DigitBox::PostalCode, u"１ｅ３４５６７", u"1e34567"},
    {DigitBox::PostalCode, u"123--456", u"123--456"},
    {DigitBox::PostalCode, u"123-4e67", u"123-4e67"},
    {DigitBox::PostalCode, u"1,3-4567", u"1,3-4567"},
    {DigitBox::PostalCode, u"123- 456", u"123- 456"},
    {DigitBox::Telephone, u"1e3-12-34", u"1e3-12-34"},
    {DigitBox::Telephone, u"03-1,34-5678", u"03-1,34-5678"},
    {DigitBox::Telephone, u"03 -1234-5678", u"03 -1234-5678"},
    {DigitBox::Telephone, u"03-1234- 5678", u"03-1234- 5678"},
    {DigitBox::Telephone, u"０３－１，３４－５６７８", u"03-1,34-5678"},
    {DigitBox::Date, u"1e12", u"1e12"},
    {DigitBox::Date, u"1,12", u"1,12"},
    {DigitBox::Date, u"1E05", u"1E05"},
    {DigitBox::Date, u" 112", u" 112"},
    {DigitBox::Date, u"011 ", u"011 "},
    {DigitBox::Date, u"１ｅ１２", u"1e12"},
};

// Index of the box's field in FieldsOf.
std::size_t FieldOf(DigitBox box) {
  switch (box) {
    case DigitBox::PostalCode:
      return 0;
    case DigitBox::Telephone:
      return 1;
    case DigitBox::Date:
      return 4;
  }
  return 0;
}

// Every case on both checks, but the date, which only the destination has.
std::vector<std::tuple<Check, DigitCase>> Runs() {
  std::vector<std::tuple<Check, DigitCase>> runs;
  for (const DigitCase& c : kDigitCases) {
    runs.emplace_back(Check::Destination, c);
    if (c.box != DigitBox::Date) runs.emplace_back(Check::Sender, c);
  }
  return runs;
}

class DigitBoxes : public CheckTest, public ::testing::WithParamInterface<std::tuple<Check, DigitCase>> {};

TEST_P(DigitBoxes, AnythingButAsciiDigitsIsMarkedFocusedAndStops) {
  const auto& [check, c] = GetParam();
  const std::size_t field = FieldOf(c.box);
  const std::vector<Field> fields = FieldsOf(form, check);
  TextBox& box = *fields[field].input;
  box.text = c.typed;
  for (Label* label : fields[field].labels) label->caption = u"x";
  PoisonFieldsFrom(check, field + 1);

  Run(check);

  EXPECT_EQ(box.text, c.box_after);
  EXPECT_EQ(box.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.TakeFocusRequest(), &box);
  for (const Label* label : fields[field].labels) EXPECT_EQ(label->caption, u"");
  ExpectFieldsUnreachedFrom(check, field + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DigitBoxes, ::testing::ValuesIn(Runs()));

}  // namespace
}  // namespace hakobune::testing
