// How a check runs as a whole: what a stop leaves behind, how it ends before the window is
// shown (start-up relies on this), and that each check keeps to its own side of the form.
#include <algorithm>

#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

class CheckFlow : public CheckTest {
 protected:
  // Copies the label states from field 1 on, the marks included, so that a later check cannot
  // change what was remembered. Field 0 is the postal code, whose labels the stop itself empties.
  std::vector<LabelState> LabelsAfterPostalCode() {
    std::vector<LabelState> states;
    const std::vector<Field> fields = FieldsOf(form, Check::Destination);
    for (std::size_t i = 1; i < fields.size(); ++i)
      for (const Label* label : fields[i].labels) states.push_back(StateOf(*label));
    return states;
  }
};

// The first check runs to its end, since a width failure does not stop it, and fills every label.
// The second one is refused at the postal code, so the labels behind it must still show the first
// check's values.
TEST_F(CheckFlow, StopAtPostalCodeLeavesEveryLaterLabelAsThePreviousCheckLeftIt) {
  form.destination.name.text = u"一二三四五六七八九十一二";  // too wide: a band the stop must leave
  form.handling[0].value = true, form.handling[2].value = false;
  form.time_band[0].value = true, form.time_band[6].value = false;
  form.cool[1].value = true, form.cool[2].value = false;
  form.CheckDestination();
  ASSERT_EQ(form.preview.destination_name.back_style, BackStyle::Opaque);
  const std::vector<LabelState> later_labels = LabelsAfterPostalCode();

  // Every later input differs from the first run, the chosen options too, so a label written after
  // the stop would show up in the comparison.
  form.destination.postal_code.text = u"１２３４－５６７";
  form.destination.telephone.text = u"06-1111-2222";
  form.destination.address.text = u"別の住所\r\na\r\nb\r\nc";
  form.destination.name.text = u"別人";
  form.delivery_date.text = u"1";
  form.item_name.text = u"食品";
  form.handling[0].value = false, form.handling[2].value = true;
  form.time_band[0].value = false, form.time_band[6].value = true;
  form.cool[1].value = false, form.cool[2].value = true;
  form.CheckDestination();

  EXPECT_EQ(form.destination.postal_code.text, u"1234-567");  // narrowed before it was refused
  EXPECT_EQ(form.destination.postal_code.back_colour, colour::kErrorColor);
  for (const Label& digit : form.preview.destination_postal_code) EXPECT_EQ(digit.caption, u"");
  EXPECT_EQ(LabelsAfterPostalCode(), later_labels);
  EXPECT_EQ(form.destination.address.text, u"別の住所\r\na\r\nb\r\nc");  // not cut: never reached
  // The new name is short and would have lost the mark had the check reached it; the colour is
  // still the first check's.
  EXPECT_EQ(form.destination.name.back_colour, colour::kErrorColor);
  // A date that is reached gets filled up, as "5" becomes "5000" in the hidden cases below, so the
  // bare "1" shows that this one was not.
  EXPECT_EQ(form.delivery_date.text, u"1");
}

// Before the window is shown the first focus request throws; what the rule did before it
// (mark, empty a size box) stays and nothing after it runs. Width failures do not focus.
struct HiddenCase {
  const char* name;
  Check check;
  // Applied to a form that is otherwise valid, so the case has just this one reason to fail.
  void (*type)(WaybillForm&);
  TextBox* (*failing)(WaybillForm&);  // the box that fails with a focus request; null for none
  // Read only when `failing` is given.
  const char16_t* failing_text_after;
  // An index into FieldsOf: the fields before it must have been written, those from it on must
  // still be poisoned. The field that fails counts as reached. The destination has 7 fields and
  // the sender 4, so these numbers mean that the check ran to its end.
  std::size_t first_unreached_field;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

// A bad size box gives 0 even when it belongs to a later field, because all the sizes are read
// before the first field is written.
const HiddenCase kHiddenCases[] = {
    {"destination size box", Check::Destination, [](WaybillForm& f) { f.destination_sizes.telephone.text = u"9"; },
     [](WaybillForm& f) { return &f.destination_sizes.telephone; }, u"", 0},
    {"destination postal code", Check::Destination,
     [](WaybillForm& f) { f.destination.postal_code.text = u"１２－４５６７"; },
     [](WaybillForm& f) { return &f.destination.postal_code; }, u"12-4567", 1},
    {"destination telephone in one part", Check::Destination,
     [](WaybillForm& f) { f.destination.telephone.text = u"0312345678"; },
     [](WaybillForm& f) { return &f.destination.telephone; }, u"0312345678", 2},
    {"destination date", Check::Destination, [](WaybillForm& f) { f.delivery_date.text = u"5"; },
     [](WaybillForm& f) { return &f.delivery_date; }, u"5000", 5},
    {"destination too wide", Check::Destination,
     [](WaybillForm& f) { f.destination.name.text = u"一二三四五六七八九十一二"; }, nullptr, nullptr, 7},
    {"sender size box", Check::Sender, [](WaybillForm& f) { f.sender_sizes.name.text = u"abc"; },
     [](WaybillForm& f) { return &f.sender_sizes.name; }, u"", 0},
    {"sender postal code", Check::Sender, [](WaybillForm& f) { f.sender.postal_code.text = u"123"; },
     [](WaybillForm& f) { return &f.sender.postal_code; }, u"123", 1},
    {"sender short telephone", Check::Sender, [](WaybillForm& f) { f.sender.telephone.text = u"12-34"; },
     [](WaybillForm& f) { return &f.sender.telephone; }, u"12-34", 2},
    {"sender too wide", Check::Sender, [](WaybillForm& f) { f.sender.address.text = u"一二三四五六七八九十一二三"; },
     nullptr, nullptr, 4},
    {"sender empty", Check::Sender,
     [](WaybillForm& f) {
       // Empty boxes are accepted: the check throws nothing and still writes all four fields.
       for (TextBox& box : f.sender.InOrder()) box.text.clear();
     },
     nullptr, nullptr, 4},
};

class BeforeShown : public CheckTest, public ::testing::WithParamInterface<HiddenCase> {
 protected:
  // Leaves out the MarkShown of the base class, so the form still counts as hidden when the check
  // runs.
  void SetUp() override { PrepareForm(); }
};

TEST_P(BeforeShown, FirstFocusRequestThrowsAndEndsTheCheck) {
  const HiddenCase& c = GetParam();
  c.type(form);
  TextBox* failing = c.failing ? c.failing(form) : nullptr;
  // Has to come after the typing, because it remembers the box texts that the unreached fields are
  // compared with later.
  PoisonFieldsFrom(c.check, 0);

  if (failing) {
    try {
      Run(c.check);
      // Reached only if the check returned normally. It records the failure without throwing, so
      // the comparisons below still run.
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
  // Each label of a reached field must differ from the poison in at least one property; blank
  // captions count as written too.
  for (std::size_t i = 0; i < std::min(c.first_unreached_field, fields.size()); ++i)
    for (const Label* label : fields[i].labels) EXPECT_NE(StateOf(*label), kPoisonedLabel) << i;
  ExpectFieldsUnreachedFrom(c.check, c.first_unreached_field);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeforeShown, ::testing::ValuesIn(kHiddenCases));

// Each check keeps to its own fields, whether it runs to its end or stops.
struct OtherSideCase {
  const char* name;
  Check check;
  void (*type)(WaybillForm&);
};

void PrintTo(const OtherSideCase& c, std::ostream* os) { *os << c.name; }

// Each side has one case that runs through and two that stop, at a size box and at a later field,
// so both ways of ending are covered.
const OtherSideCase kOtherSideCases[] = {
    {"destination to its end", Check::Destination,
     [](WaybillForm& f) {
       // Five lines with mixed breaks and a name that is too wide make the check cut, normalise
       // and mark on its own side while still running to its end.
       f.destination.address.text = u"a\rb\nc\r\nd\r\ne";
       f.destination.name.text = u"一二三四五六七八九十一二";
     }},
    {"destination size stop", Check::Destination, [](WaybillForm& f) { f.destination_sizes.item_name.text = u"31"; }},
    {"destination date stop", Check::Destination, [](WaybillForm& f) { f.delivery_date.text = u"1300"; }},
    {"sender to its end", Check::Sender,
     [](WaybillForm& f) {
       f.sender.address.text = u"a\rb\nc";
       f.sender.name.text = u"一二三四五六七八九十一二";
     }},
    {"sender size stop", Check::Sender, [](WaybillForm& f) { f.sender_sizes.postal_code.text = u"9"; }},
    {"sender telephone stop", Check::Sender, [](WaybillForm& f) { f.sender.telephone.text = u"1-2-3."; }},
};

class OtherSide : public CheckTest, public ::testing::WithParamInterface<OtherSideCase> {};

// Compares the whole other side before and after a run. The form is shown here, so a refused box
// leaves a focus request instead of throwing.
TEST_P(OtherSide, IsNeverTouched) {
  const OtherSideCase& c = GetParam();
  const Check other = c.check == Check::Destination ? Check::Sender : Check::Destination;
  c.type(form);
  // Leave the other side in a state no check produces, typed texts that a check would rewrite.
  PoisonFieldsFrom(other, 0);
  // Full-width digits would be narrowed, and lone returns and surplus lines rewritten, if the
  // wrong check read these boxes. A size box is coloured by hand because the poisoning covers only
  // the fields' own boxes.
  if (other == Check::Destination) {
    form.destination.postal_code.text = u"１２３４５６７";
    form.destination.address.text = u"a\rb\r\nc\r\nd";
    form.destination_sizes.postal_code.back_colour = colour::kErrorColor;
  } else {
    form.sender.postal_code.text = u"１２３４５６７";
    form.sender.address.text = u"a\rb\r\nc";
    form.sender_sizes.postal_code.back_colour = colour::kErrorColor;
  }
  // Taken after all the changes above, so any difference later comes from the check alone.
  const SideState before = SideStateOf(form, other);

  Run(c.check);
  // The result is dropped, as which box asked for the focus is not judged here.
  form.TakeFocusRequest();

  const SideState after = SideStateOf(form, other);
  EXPECT_EQ(after.labels, before.labels);
  EXPECT_EQ(after.boxes, before.boxes);
  // Only the destination has options; with the sender as the other side both lists are empty.
  EXPECT_EQ(after.options, before.options);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherSide, ::testing::ValuesIn(kOtherSideCases));

}  // namespace
}  // namespace hakobune::testing
