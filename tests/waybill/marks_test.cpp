// The handling, time-band and cool-service marks: a circle placed by spaces over the
// word printed on the form, or nothing for なし.
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

// Spelled out code unit by code unit: a space, the circle U+25CB, six spaces, one
// ideographic space; and two spaces, two ideographic spaces, the circle, three spaces.
const std::u16string kOverFirstWord = u"\u0020\u25CB\u0020\u0020\u0020\u0020\u0020\u0020\u3000";
const std::u16string kOverSecondWord = u"\u0020\u0020\u3000\u3000\u25CB\u0020\u0020\u0020";

struct MarkCase {
  std::size_t handling;   // handling index
  std::size_t time_band;  // time_band index
  std::size_t cool;       // cool index
  std::u16string handling_caption;
  std::u16string cool_caption;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << "handling(" << c.handling << ") time_band(" << c.time_band << ") cool(" << c.cool << ")";
}

const MarkCase kMarkCases[] = {
    {0, 0, 0, kOverFirstWord, kOverFirstWord},
    {1, 1, 1, kOverSecondWord, kOverSecondWord},
    {2, 2, 2, u"", u""},
    {0, 3, 1, kOverFirstWord, kOverSecondWord},
    {1, 4, 0, kOverSecondWord, kOverFirstWord},
    {2, 5, 0, u"", kOverFirstWord},
    {0, 6, 2, kOverFirstWord, u""},
};

class Marks : public CheckTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(Marks, SelectedOptionsGiveTheirCaptions) {
  const MarkCase& c = GetParam();
  for (std::size_t i = 0; i < 3; ++i) form.handling[i].value = i == c.handling;
  for (std::size_t i = 0; i < 7; ++i) form.time_band[i].value = i == c.time_band;
  for (std::size_t i = 0; i < 3; ++i) form.cool[i].value = i == c.cool;
  PoisonFieldsFrom(Check::Destination, 6);  // every mark holds a caption and is not bold

  form.CheckDestination();

  EXPECT_EQ(form.preview.handling_mark.caption, c.handling_caption);
  EXPECT_EQ(form.preview.cool_mark.caption, c.cool_caption);
  EXPECT_TRUE(form.preview.handling_mark.bold);
  EXPECT_TRUE(form.preview.cool_mark.bold);
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_EQ(form.preview.time_band_marks[k].caption, k == c.time_band ? u"○" : u"") << k;
  // The marks keep their own size: the check never sets it.
  EXPECT_EQ(form.preview.handling_mark.font_size, kPoisonedLabel.font_size);
  EXPECT_EQ(form.preview.time_band_marks[0].font_size, kPoisonedLabel.font_size);
}

INSTANTIATE_TEST_SUITE_P(Cases, Marks, ::testing::ValuesIn(kMarkCases));

}  // namespace
}  // namespace hakobune::testing
