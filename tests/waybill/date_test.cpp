// The delivery date typed as month and day, filled with zeros at the right; the labels
// show month and day without a leading zero.
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

// One typed text and its outcome: u"123" becomes u"1230" in the box, and the labels read 12 and
// 30.
struct DateCase {
  const char16_t* typed;
  const char16_t* box_after;
  const char16_t* month;
  const char16_t* day;
  // True when the check ends at the date, with the box marked and focused and both labels empty.
  bool stops;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << Show(c.typed); }

// The day is held to 31 whatever the month, so 0231 passes. Text past four characters is cut
// (12315 to 1231), and an empty box passes unfilled. A single 5 becomes 5000, whose month 50 is
// refused.
const DateCase kDateCases[] = {
    {u"123", u"1230", u"12", u"30", false},
    {u"0105", u"0105", u"1", u"5", false},
    {u"0231", u"0231", u"2", u"31", false},
    {u"1231", u"1231", u"12", u"31", false},
    {u"１０１０", u"1010", u"10", u"10", false},
    {u"12315", u"1231", u"12", u"31", false},
    {u"", u"", u"", u"", false},
    {u"5", u"5000", u"", u"", true},
    {u"513", u"5130", u"", u"", true},
    {u"1200", u"1200", u"", u"", true},
    {u"0012", u"0012", u"", u"", true},
    {u"1301", u"1301", u"", u"", true},
    {u"1232", u"1232", u"", u"", true},
    {u"-105", u"-105", u"", u"", true},
    {u"+105", u"+105", u"", u"", true},
    {u"1.05", u"1.05", u"", u"", true},
    {u"12-1", u"12-1", u"", u"", true},
    {u"ab", u"ab00", u"", u"", true},
};

class DateRule : public CheckTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateRule, FillsUpTheBoxAndShowsMonthAndDayOrStops) {
  const DateCase& c = GetParam();
  form.delivery_date.text = c.typed;
  form.delivery_date.back_colour = colour::kErrorColor;
  // Stale captions, so an empty label afterwards proves that the check cleared it.
  form.preview.delivery_date[0].caption = u"x";
  form.preview.delivery_date[1].caption = u"x";
  // The date is field 4, so poisoning starts at the item name, the next field.
  PoisonFieldsFrom(Check::Destination, 5);

  form.CheckDestination();

  EXPECT_EQ(form.delivery_date.text, c.box_after);
  EXPECT_EQ(form.preview.delivery_date[0].caption, c.month);
  EXPECT_EQ(form.preview.delivery_date[1].caption, c.day);
  // Holds for refused dates too, as it stands before the branch.
  EXPECT_EQ(form.preview.delivery_date[0].font_size, 20);
  if (c.stops) {
    EXPECT_EQ(form.delivery_date.back_colour, colour::kErrorColor);
    EXPECT_EQ(form.TakeFocusRequest(), &form.delivery_date);
    ExpectFieldsUnreachedFrom(Check::Destination, 5);
  } else {
    EXPECT_EQ(form.delivery_date.back_colour, colour::kWindowBackground);
    EXPECT_EQ(form.TakeFocusRequest(), nullptr);
    // The item name comes after the date, so its caption shows that the check went on.
    EXPECT_EQ(form.preview.item_name.caption, u"書籍");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DateRule, ::testing::ValuesIn(kDateCases));

}  // namespace
}  // namespace hakobune::testing
