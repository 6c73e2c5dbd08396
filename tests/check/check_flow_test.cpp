// How a check runs as a whole: what a stop leaves behind, how it ends before the window is
// shown (start-up relies on this), and that each check keeps to its own side of the form.
#include <algorithm>

#include "check/check_fixture.h"

namespace hakobune::testing {
namespace {

class CheckFlow : public CheckTest {
 protected:
  std::vector<LabelState> LabelsAfterPostalCode() {
    std::vector<LabelState> states;
    const std::vector<Field> fields = FieldsOf(form, Check::Destination);
    for (std::size_t i = 1; i < fields.size(); ++i)
      for (const Label* label : fields[i].labels) states.push_back(StateOf(*label));
    return states;
  }
};

TEST_F(CheckFlow, StopAtPostalCodeLeavesEveryLaterLabelAsThePreviousCheckLeftIt) {
  form.Text4.text = u"一二三四五六七八九十一二";  // too wide: a band the stop must leave
  form.Option2[0].value = true, form.Option2[2].value = false;
  form.Option1[0].value = true, form.Option1[6].value = false;
  form.Option3[1].value = true, form.Option3[2].value = false;
  form.Command1_Click();
  ASSERT_EQ(form.Label5.back_style, BackStyle::Opaque);
  const std::vector<LabelState> later_labels = LabelsAfterPostalCode();

  form.Text1.text = u"１２３４－５６７";
  form.Text2.text = u"06-1111-2222";
  form.Text3.text = u"別の住所\r\na\r\nb\r\nc";
  form.Text4.text = u"別人";
  form.Text6.text = u"1";
  form.Text7.text = u"食品";
  form.Option2[0].value = false, form.Option2[2].value = true;
  form.Option1[0].value = false, form.Option1[6].value = true;
  form.Option3[1].value = false, form.Option3[2].value = true;
  form.Command1_Click();

  EXPECT_EQ(form.Text1.text, u"1234-567");  // narrowed before it was refused
  EXPECT_EQ(form.Text1.back_colour, colour::kErrorColor);
  for (const Label& digit : form.Label2) EXPECT_EQ(digit.caption, u"");
  EXPECT_EQ(LabelsAfterPostalCode(), later_labels);
  EXPECT_EQ(form.Text3.text, u"別の住所\r\na\r\nb\r\nc");  // not cut: never reached
  EXPECT_EQ(form.Text4.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.Text6.text, u"1");
}

// Before the window is shown the first focus request throws; what the rule did before it
// (mark, empty a size box) stays and nothing after it runs. Width failures do not focus.
struct HiddenCase {
  const char* name;
  Check check;
  void (*type)(Form1&);
  TextBox* (*failing)(Form1&);  // the box that fails with a focus request; null for none
  const char16_t* failing_text_after;
  std::size_t first_unreached_field;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

const HiddenCase kHiddenCases[] = {
    {"destination size box", Check::Destination, [](Form1& f) { f.Text8[1].text = u"9"; },
     [](Form1& f) { return &f.Text8[1]; }, u"", 0},
    {"destination postal code", Check::Destination, [](Form1& f) { f.Text1.text = u"１２－４５６７"; },
     [](Form1& f) { return &f.Text1; }, u"12-4567", 1},
    {"destination telephone in one part", Check::Destination,
     [](Form1& f) { f.Text2.text = u"0312345678"; }, [](Form1& f) { return &f.Text2; }, u"0312345678", 2},
    {"destination date", Check::Destination, [](Form1& f) { f.Text6.text = u"5"; },
     [](Form1& f) { return &f.Text6; }, u"5000", 5},
    {"destination too wide", Check::Destination,
     [](Form1& f) { f.Text4.text = u"一二三四五六七八九十一二"; }, nullptr, nullptr, 7},
    {"sender size box", Check::Sender, [](Form1& f) { f.Text9[3].text = u"abc"; },
     [](Form1& f) { return &f.Text9[3]; }, u"", 0},
    {"sender postal code", Check::Sender, [](Form1& f) { f.Text5[0].text = u"123"; },
     [](Form1& f) { return &f.Text5[0]; }, u"123", 1},
    {"sender short telephone", Check::Sender, [](Form1& f) { f.Text5[1].text = u"12-34"; },
     [](Form1& f) { return &f.Text5[1]; }, u"12-34", 2},
    {"sender too wide", Check::Sender,
     [](Form1& f) { f.Text5[2].text = u"一二三四五六七八九十一二三"; }, nullptr, nullptr, 4},
    {"sender empty", Check::Sender,
     [](Form1& f) { for (TextBox& box : f.Text5) box.text.clear(); }, nullptr, nullptr, 4},};

class BeforeShown : public CheckTest, public ::testing::WithParamInterface<HiddenCase> {
 protected:
  void SetUp() override { PrepareForm(); }
};

TEST_P(BeforeShown, FirstFocusRequestThrowsAndEndsTheCheck) {
  const HiddenCase& c = GetParam();
  c.type(form);
  TextBox* failing = c.failing ? c.failing(form) : nullptr;
  PoisonFieldsFrom(c.check, 0);

  if (failing) {
    try {
      Run(c.check);
      ADD_FAILURE() << "the focus request did not fail";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), FailureCode::InvalidArgument);
    }
    EXPECT_EQ(failing->back_colour, colour::kErrorColor);
    EXPECT_EQ(failing->text, c.failing_text_after);
  } else {
    EXPECT_NO_THROW(Run(c.check));
  }
  std::vector<Field> fields = FieldsOf(form, c.check);
  for (std::size_t i = 0; i < std::min(c.first_unreached_field, fields.size()); ++i)
    for (const Label* label : fields[i].labels) EXPECT_NE(StateOf(*label), kPoisonedLabel) << i;
  ExpectFieldsUnreachedFrom(c.check, c.first_unreached_field);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeforeShown, ::testing::ValuesIn(kHiddenCases));

// Each check keeps to its own fields, whether it runs to its end or stops.
struct OtherSideCase {
  const char* name;
  Check check;
  void (*type)(Form1&);
};

void PrintTo(const OtherSideCase& c, std::ostream* os) { *os << c.name; }

const OtherSideCase kOtherSideCases[] = {
    {"destination to its end", Check::Destination,
     [](Form1& f) { f.Text3.text = u"a\rb\nc\r\nd\r\ne"; f.Text4.text = u"一二三四五六七八九十一二"; }},
    {"destination size stop", Check::Destination, [](Form1& f) { f.Text8[5].text = u"31"; }},
    {"destination date stop", Check::Destination, [](Form1& f) { f.Text6.text = u"1300"; }},
    {"sender to its end", Check::Sender,
     [](Form1& f) { f.Text5[2].text = u"a\rb\nc"; f.Text5[3].text = u"一二三四五六七八九十一二"; }},
    {"sender size stop", Check::Sender, [](Form1& f) { f.Text9[0].text = u"9"; }},
    {"sender telephone stop", Check::Sender, [](Form1& f) { f.Text5[1].text = u"1-2-3."; }},
};

class OtherSide : public CheckTest, public ::testing::WithParamInterface<OtherSideCase> {};

TEST_P(OtherSide, IsNeverTouched) {
  const OtherSideCase& c = GetParam();
  const Check other = c.check == Check::Destination ? Check::Sender : Check::Destination;
  c.type(form);
  // Leave the other side in a state no check produces, typed texts that a check would rewrite.
  PoisonFieldsFrom(other, 0);
  if (other == Check::Destination) {
    form.Text1.text = u"１２３４５６７";
    form.Text3.text = u"a\rb\r\nc\r\nd";
    form.Text8[0].back_colour = colour::kErrorColor;
  } else {
    form.Text5[0].text = u"１２３４５６７";
    form.Text5[2].text = u"a\rb\r\nc";
    form.Text9[0].back_colour = colour::kErrorColor;
  }
  const SideState before = SideStateOf(form, other);

  Run(c.check);
  form.TakeFocusRequest();

  const SideState after = SideStateOf(form, other);
  EXPECT_EQ(after.labels, before.labels);
  EXPECT_EQ(after.boxes, before.boxes);
  EXPECT_EQ(after.options, before.options);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherSide, ::testing::ValuesIn(kOtherSideCases));

}  // namespace
}  // namespace hakobune::testing
