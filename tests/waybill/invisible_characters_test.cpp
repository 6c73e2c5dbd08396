// Characters that are not seen but change what is seen (bidi controls, zero-width and other
// invisible formatting characters, C0 and C1 controls) are refused in every field that
// prints, in both checks: the box is marked and no preview label holds the character, so
// nothing prints reversed or as a name it only looks like. The variation selectors, which
// a name's own form of a kanji may need, pass.
#include "base/text_rules.h"
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

struct Invisible {
  const char* name;
  std::u16string text;
};

const Invisible kInvisibles[] = {
    {"U+202E right-to-left override", u"\u202E"},
    {"U+202A left-to-right embedding", u"\u202A"},
    {"U+202B right-to-left embedding", u"\u202B"},
    {"U+202C pop directional formatting", u"\u202C"},
    {"U+202D left-to-right override", u"\u202D"},
    {"U+200E left-to-right mark", u"\u200E"},
    {"U+200F right-to-left mark", u"\u200F"},
    {"U+061C Arabic letter mark", u"\u061C"},
    {"U+2066 left-to-right isolate", u"\u2066"},
    {"U+2067 right-to-left isolate", u"\u2067"},
    {"U+2068 first strong isolate", u"\u2068"},
    {"U+2069 pop directional isolate", u"\u2069"},
    {"U+200B zero-width space", u"\u200B"},
    {"U+200C zero-width non-joiner", u"\u200C"},
    {"U+200D zero-width joiner", u"\u200D"},
    {"U+2060 word joiner", u"\u2060"},
    {"U+2064 invisible plus", u"\u2064"},
    {"U+FEFF zero-width no-break space", u"\uFEFF"},
    {"U+00AD soft hyphen", u"\u00AD"},
    {"U+2028 line separator", u"\u2028"},
    {"U+2029 paragraph separator", u"\u2029"},
    {"U+E0041 tag letter A (a surrogate pair)", u"\U000E0041"},
    {"U+0000", std::u16string(1, u'\0')},
    {"U+0009 tab", u"\t"},
    {"U+001B escape", u"\x1B"},
    {"U+007F delete", u"\x7F"},
    {"U+0085 next line", u"\u0085"},
    {"U+009B control sequence introducer", u"\u009B"},
};

enum class Where { PostalCode, Telephone, Address, Name, Date, ItemName };

struct Placed {
  Where where;
  std::size_t field;  // its index in FieldsOf
  std::u16string before, after;
};

// Each printed field with a valid value that the character is put in the middle of. The
// date is the destination's only.
const Placed kPlaces[] = {
    {Where::PostalCode, 0, u"123", u"4567"},
    {Where::Telephone, 1, u"03-1234", u"-5678"},
    {Where::Address, 2, u"東京都\r\n丸の内", u"１－１"},
    {Where::Name, 3, u"山田", u"太郎"},
    {Where::Date, 4, u"03", u"15"},
    {Where::ItemName, 5, u"書", u"籍"},
};

using Case = std::tuple<Check, Placed, Invisible>;

void PrintTo(const Case& c, std::ostream* os) {
  const auto& [check, place, invisible] = c;
  *os << check << " field " << place.field << ": " << invisible.name;
}

std::vector<Case> AllCases() {
  std::vector<Case> runs;
  for (const Placed& place : kPlaces)
    for (const Invisible& invisible : kInvisibles) {
      runs.emplace_back(Check::Destination, place, invisible);
      if (place.where != Where::Date && place.where != Where::ItemName)
        runs.emplace_back(Check::Sender, place, invisible);
    }
  // A line break is a character of its own wherever a field has one line.
  for (const Placed& place : kPlaces)
    if (place.where == Where::Name || place.where == Where::ItemName)
      for (const char16_t* line_break : {u"\r", u"\n", u"\r\n"}) {
        runs.emplace_back(Check::Destination, place, Invisible{"line break", line_break});
        if (place.where == Where::Name) runs.emplace_back(Check::Sender, place, Invisible{"line break", line_break});
      }
  return runs;
}

class InvisibleCharacters : public CheckTest, public ::testing::WithParamInterface<Case> {};

TEST_P(InvisibleCharacters, AreRefusedInEveryPrintedFieldAndNoLabelShowsThem) {
  const auto& [check, place, invisible] = GetParam();
  const std::vector<Field> fields = FieldsOf(form, check);
  TextBox& box = *fields.at(place.field).input;
  box.text = place.before + invisible.text + place.after;

  try {
    Run(check);
  } catch (const Failure&) {
    ADD_FAILURE() << "the check threw";
  }

  EXPECT_EQ(box.back_colour, colour::kErrorColor);
  for (const Label* label : PreviewLabelsOf(form))
    EXPECT_EQ(label->caption.find(invisible.text), std::u16string::npos) << Show(label->caption);
  for (const Label* label : fields[place.field].labels) EXPECT_EQ(label->caption, u"") << Show(label->caption);

  const bool laid_out_as_typed =
      place.where == Where::Address || place.where == Where::Name || place.where == Where::ItemName;
  if (!laid_out_as_typed) return;  // the digit rules refuse, focus and stop, as digit_boxes_test shows
  // Marked as a too wide text is: without the focus, and the rest of the form still laid out.
  EXPECT_EQ(form.TakeFocusRequest(), nullptr);
  if (check == Check::Destination && place.where != Where::ItemName) {
    EXPECT_EQ(form.preview.item_name.caption, u"書籍");
  }
  if (check == Check::Sender && place.where == Where::Address) {
    EXPECT_EQ(form.preview.sender_name.caption, u"佐藤花子");
  }
  const std::size_t banded_label = place.where == Where::Address ? 1 : 0;  // the address's second line
  EXPECT_EQ(fields[place.field].labels.at(banded_label)->back_style, BackStyle::Opaque);
  EXPECT_EQ(fields[place.field].labels.at(banded_label)->back_colour, colour::kErrorColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvisibleCharacters, ::testing::ValuesIn(AllCases()));

class VisibleCharacters : public CheckTest {};

TEST_F(VisibleCharacters, VariationSelectorsSpacesAndAddressLineBreaksPass) {
  // 葛 with an ideographic variation selector, 辻 with a standardised one; spaces of both widths.
  const std::u16string name = u"葛\U000E0100城 辻\uFE00　一";
  form.destination.name.text = name;
  form.sender.name.text = name;
  form.item_name.text = u"本\U000E0101";
  form.destination.address.text = u"東京都\r丸の内\n一丁目";  // every form of line break is a break

  form.CheckDestination();
  form.CheckSender();

  EXPECT_EQ(form.preview.destination_name.caption, name);
  EXPECT_EQ(form.preview.sender_name.caption, name);
  EXPECT_EQ(form.preview.item_name.caption, u"本\U000E0101");
  EXPECT_EQ(form.preview.destination_address[2].caption, u"一丁目");
  for (const TextBox* box : TextBoxesOf(form)) EXPECT_NE(box->back_colour, colour::kErrorColor) << Show(box->text);

  // The same box passes again once the character is gone: the mark does not stick.
  form.destination.name.text = u"山田\u202E太郎";
  form.CheckDestination();
  ASSERT_EQ(form.destination.name.back_colour, colour::kErrorColor);
  form.destination.name.text = u"山田太郎";
  form.CheckDestination();
  EXPECT_EQ(form.destination.name.back_colour, colour::kWindowBackground);
  EXPECT_EQ(form.preview.destination_name.caption, u"山田太郎");
  EXPECT_EQ(form.preview.destination_name.back_style, BackStyle::Transparent);
}

}  // namespace
}  // namespace hakobune::testing
