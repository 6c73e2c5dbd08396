// Inputs the fuzz targets in fuzz/ found to break the checks, kept as ordinary cases.
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

class FuzzFindings : public CheckTest, public ::testing::WithParamInterface<Check> {};

// A size text that is numeric but whose value no double can hold made the size box rule
// throw an overflow out of the check once the window was shown. It is a size far above 30:
// refused like any other, and the check ends there.
TEST_P(FuzzFindings, ASizeTooLargeForAnyNumberIsRefusedNotThrown) {
  const Check check = GetParam();
  for (const char16_t* text : {u"1e531", u"15,0e400", u"-1e400", u"15,000000000000000000000e300"}) {
    SCOPED_TRACE(Show(text));
    PrepareForm();
    std::vector<TextBox*> sizes = SizeBoxesOf(form, check);
    sizes[1]->text = text;
    PoisonFieldsFrom(check, 0);
    EXPECT_NO_THROW(Run(check));
    EXPECT_EQ(StateOf(*sizes[1]), (BoxState{u"", colour::kErrorColor}));
    EXPECT_EQ(form.TakeFocusRequest(), sizes[1]);
    ExpectFieldsUnreachedFrom(check, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothChecks, FuzzFindings, ::testing::Values(Check::Destination, Check::Sender),
                         [](const auto& info) { return info.param == Check::Destination ? "Destination" : "Sender"; });

}  // namespace
}  // namespace hakobune::testing
