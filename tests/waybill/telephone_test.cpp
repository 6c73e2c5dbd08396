// Telephone numbers in three parts, narrowed first. A number not in three parts is marked
// and the check goes on; a short one stops the destination check but not the sender's.
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

struct TelephoneCase {
  const char16_t* typed;
  const char16_t* box_after;
  std::array<const char16_t*, 3> parts;
  bool marked;
  bool destination_stops;
  bool sender_stops;
};

void PrintTo(const TelephoneCase& c, std::ostream* os) { *os << Show(c.typed); }

const TelephoneCase kTelephoneCases[] = {
    {u"03-1234-5678", u"03-1234-5678", {u"03", u"1234", u"5678"}, false, false, false},
    {u"０３－１２３４－５６７８", u"03-1234-5678", {u"03", u"1234", u"5678"}, false, false, false},
    {u"090-12-3", u"090-12-3", {u"090", u"12", u"3"}, false, false, false},
    {u"", u"", {u"", u"", u""}, false, false, false},
    {u"0312345678", u"0312345678", {u"", u"", u""}, true, false, false},
    {u"03-12345678", u"03-12345678", {u"", u"", u""}, true, false, false},
    {u"03-1234-56-78", u"03-1234-56-78", {u"", u"", u""}, true, false, false},
    {u"03ー1234ー5678", u"03ｰ1234ｰ5678", {u"", u"", u""}, true, false, false},
    {u"03--12345", u"03--12345", {u"", u"", u""}, true, true, true},
    {u"-031-2345", u"-031-2345", {u"", u"", u""}, true, true, true},
    {u"03-1234-", u"03-1234-", {u"", u"", u""}, true, true, true},
    {u"03-12a4-5678", u"03-12a4-5678", {u"", u"", u""}, true, true, true},
    {u"12-34", u"12-34", {u"", u"", u""}, true, true, false},
    {u"1", u"1", {u"", u"", u""}, true, true, false},
    {u"12345", u"12345", {u"", u"", u""}, true, true, false},
    {u"+81-3-1234", u"+81-3-1234", {u"", u"", u""}, true, true, true},
    {u"03.1234.5678", u"03.1234.5678", {u"", u"", u""}, true, true, true},
    {u"０３．１２", u"03.12", {u"", u"", u""}, true, true, true},
};

class TelephoneRule : public CheckTest, public ::testing::WithParamInterface<std::tuple<Check, TelephoneCase>> {};

TEST_P(TelephoneRule, SplitsMarksStopsOrGoesOn) {
  const auto& [check, c] = GetParam();
  const std::vector<Field> fields = FieldsOf(form, check);
  TextBox& box = *fields[1].input;
  box.text = c.typed;
  box.back_colour = colour::kErrorColor;
  for (Label* label : fields[1].labels) label->caption = u"x";
  PoisonFieldsFrom(check, 2);

  Run(check);

  EXPECT_EQ(box.text, c.box_after);
  EXPECT_EQ(CaptionsOf(1, check), (std::vector<std::u16string>{c.parts[0], c.parts[1], c.parts[2]}));
  EXPECT_EQ(box.back_colour, c.marked ? colour::kErrorColor : colour::kWindowBackground);
  EXPECT_EQ(form.TakeFocusRequest(), c.marked ? &box : nullptr);
  const bool stops = check == Check::Destination ? c.destination_stops : c.sender_stops;
  if (stops) {
    ExpectFieldsUnreachedFrom(check, 2);
  } else {
    EXPECT_EQ(fields[2].labels[0]->caption, check == Check::Destination ? u"東京都千代田区" : u"大阪府大阪市");
    for (const Field& later : std::span(fields).subspan(2))
      for (const Label* label : later.labels) EXPECT_NE(StateOf(*label), kPoisonedLabel);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TelephoneRule,
                         ::testing::Combine(::testing::Values(Check::Destination, Check::Sender),
                                            ::testing::ValuesIn(kTelephoneCases)));

class TelephoneGoOn : public CheckTest {};

// A number not in three parts does not hold up the rest of the form.
TEST_F(TelephoneGoOn, DestinationLaysOutEveryLaterFieldAndKeepsTheFocusOnTheNumber) {
  form.destination.telephone.text = u"0312345678";
  form.handling[0].value = true, form.handling[2].value = false;
  form.time_band[2].value = true, form.time_band[6].value = false;
  form.cool[1].value = true, form.cool[2].value = false;

  form.CheckDestination();

  EXPECT_EQ(form.destination.telephone.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.preview.destination_address[2].caption, u"ハコブネビル");
  EXPECT_EQ(form.preview.destination_name.caption, u"山田太郎");
  EXPECT_EQ(form.preview.delivery_date[0].caption, u"3");
  EXPECT_EQ(form.preview.delivery_date[1].caption, u"15");
  EXPECT_EQ(form.preview.item_name.caption, u"書籍");
  EXPECT_FALSE(form.preview.handling_mark.caption.empty());
  EXPECT_EQ(form.preview.time_band_marks[2].caption, u"○");
  EXPECT_FALSE(form.preview.cool_mark.caption.empty());
  EXPECT_EQ(form.TakeFocusRequest(), &form.destination.telephone);
}

// A later stop takes the focus that an earlier go-on failure had moved.
TEST_F(TelephoneGoOn, LaterStopMovesTheFocusAgain) {
  form.destination.telephone.text = u"0312345678";
  form.delivery_date.text = u"5";
  form.CheckDestination();
  EXPECT_EQ(form.destination.telephone.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.delivery_date.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.TakeFocusRequest(), &form.delivery_date);
}

}  // namespace
}  // namespace hakobune::testing
