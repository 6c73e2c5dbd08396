// Font sizes 10 to 30: a refused size box is emptied, marked and focused, and the check
// ends before any preview label or later size box is touched.
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

struct SizeCase {
  Check check;
  std::size_t box;
  const char16_t* text;
  bool accepted;
  float points;  // the label size an accepted box gives
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.check << " size box " << c.box << " " << Show(c.text); }

class SizeBoxRule : public CheckTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeBoxRule, RefusedBoxIsEmptiedMarkedFocusedAndEndsTheCheck) {
  const SizeCase& c = GetParam();
  std::vector<TextBox*> sizes = SizeBoxesOf(form, c.check);
  // A colour left from an earlier check on every size box: the visited ones lose it.
  for (TextBox* size : sizes) size->back_colour = colour::kErrorColor;
  sizes[c.box]->text = c.text;
  std::vector<std::u16string> texts_before;
  for (const TextBox* size : sizes) texts_before.push_back(size->text);
  PoisonFieldsFrom(c.check, 0);

  Run(c.check);

  for (std::size_t i = 0; i < c.box; ++i) EXPECT_EQ(sizes[i]->back_colour, colour::kWindowBackground) << i;
  if (c.accepted) {
    EXPECT_EQ(StateOf(*sizes[c.box]), (BoxState{c.text, colour::kWindowBackground}));
    EXPECT_EQ(form.TakeFocusRequest(), nullptr);
    const std::vector<Field> fields = FieldsOf(form, c.check);
    for (const Label* label : fields[c.box].labels) EXPECT_EQ(label->font_size, c.points);
    return;
  }
  EXPECT_EQ(StateOf(*sizes[c.box]), (BoxState{u"", colour::kErrorColor}));
  EXPECT_EQ(form.TakeFocusRequest(), sizes[c.box]);
  for (std::size_t i = c.box + 1; i < sizes.size(); ++i)
    EXPECT_EQ(StateOf(*sizes[i]), (BoxState{texts_before[i], colour::kErrorColor})) << i;
  ExpectFieldsUnreachedFrom(c.check, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SizeBoxRule,
    ::testing::Values(
        SizeCase{Check::Destination, 0, u"9", false, 0}, SizeCase{Check::Destination, 2, u"31", false, 0},
        SizeCase{Check::Destination, 5, u"abc", false, 0}, SizeCase{Check::Destination, 3, u"", false, 0},
        SizeCase{Check::Destination, 4, u"9.99", false, 0}, SizeCase{Check::Destination, 1, u"1 5", false, 0},
        SizeCase{Check::Destination, 0, u"10", true, 10}, SizeCase{Check::Destination, 5, u"30", true, 30},
        SizeCase{Check::Destination, 1, u"15.5", true, 15.5f}, SizeCase{Check::Destination, 3, u" 12 ", true, 12},
        // A thousands comma: the leading number 15 would pass, the size itself is 150.
        SizeCase{Check::Destination, 2, u"15,0", false, 0}, SizeCase{Check::Sender, 1, u"1,5", false, 0},
        SizeCase{Check::Sender, 0, u"9", false, 0}, SizeCase{Check::Sender, 1, u"31", false, 0},
        SizeCase{Check::Sender, 3, u"abc", false, 0}, SizeCase{Check::Sender, 2, u"", false, 0},
        SizeCase{Check::Sender, 0, u"10", true, 10}, SizeCase{Check::Sender, 3, u"30", true, 30},
        SizeCase{Check::Sender, 2, u"15.5", true, 15.5f}));

}  // namespace
}  // namespace hakobune::testing
