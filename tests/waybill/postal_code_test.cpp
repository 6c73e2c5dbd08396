// Postal codes "1234567" and "123-4567", narrowed first, one character per label, on both
// checks; every other non-empty form ends the check at the postal code.
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

struct PostalCase {
  const char16_t* typed;
  const char16_t* box_after;
  const char16_t* digits;  // one per label, in order; empty: every label empty
  bool stops;
};

void PrintTo(const PostalCase& c, std::ostream* os) { *os << Show(c.typed); }

const PostalCase kPostalCases[] = {
    {u"1234567", u"1234567", u"1234567", false},
    {u"123-4567", u"123-4567", u"1234567", false},
    {u"１２３－４５６７", u"123-4567", u"1234567", false},
    {u"９８７６５４３", u"9876543", u"9876543", false},
    {u"", u"", u"", false},
    {u"1234-567", u"1234-567", u"", true},
    {u"123-45678", u"123-45678", u"", true},
    {u"12345678", u"12345678", u"", true},
    {u"123.4567", u"123.4567", u"", true},
    {u"123+4567", u"123+4567", u"", true},
    {u"123456", u"123456", u"", true},
    {u"12345a7", u"12345a7", u"", true},
    {u"12a-4567", u"12a-4567", u"", true},
    {u"123-456a", u"123-456a", u"", true},
    {u"123ー4567", u"123ｰ4567", u"", true},  // a long-vowel mark is no hyphen
};

class PostalCodeRule : public CheckTest, public ::testing::WithParamInterface<std::tuple<Check, PostalCase>> {};

TEST_P(PostalCodeRule, SplitsNarrowedCodeOrStops) {
  const auto& [check, c] = GetParam();
  const std::vector<Field> fields = FieldsOf(form, check);
  TextBox& box = *fields[0].input;
  box.text = c.typed;
  box.back_colour = colour::kErrorColor;  // left from an earlier check
  PoisonFieldsFrom(check, 1);
  for (Label* label : fields[0].labels) label->caption = u"x";

  Run(check);

  std::vector<std::u16string> expected(7);
  for (std::size_t i = 0; c.digits[i] != 0; ++i) expected[i] = std::u16string(1, c.digits[i]);
  EXPECT_EQ(CaptionsOf(0, check), expected);
  for (const Label* label : fields[0].labels) EXPECT_EQ(label->font_size, check == Check::Destination ? 30 : 15);
  EXPECT_EQ(box.text, c.box_after);
  if (c.stops) {
    EXPECT_EQ(box.back_colour, colour::kErrorColor);
    EXPECT_EQ(form.TakeFocusRequest(), &box);
    ExpectFieldsUnreachedFrom(check, 1);
  } else {
    EXPECT_EQ(box.back_colour, colour::kWindowBackground);
    EXPECT_EQ(form.TakeFocusRequest(), nullptr);
    // The check ran on to its last field.
    for (const Field& later : std::span(fields).subspan(1))
      for (const Label* label : later.labels) EXPECT_NE(StateOf(*label), kPoisonedLabel);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PostalCodeRule,
                         ::testing::Combine(::testing::Values(Check::Destination, Check::Sender),
                                            ::testing::ValuesIn(kPostalCases)));

}  // namespace
}  // namespace hakobune::testing
