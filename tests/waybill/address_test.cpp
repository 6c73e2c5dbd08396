// The address split: at most three destination lines or two sender lines, a break beyond
// the last line cutting the box, any line-break form taken as one break, and the box left
// holding CR LF breaks only.
#include <functional>

#include "base/text_rules.h"
#include "rules/field_rules.h"
#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

// One typed address and what the check must make of it. `lines` needs one entry for each preview
// line of that side, three for the destination and two for the sender, blank ones included,
// because it is compared whole with the captions.
struct AddressCase {
  Check check;
  const char16_t* typed;
  const char16_t* box_after;
  std::vector<std::u16string> lines;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.check << " " << Show(c.typed); }

const AddressCase kAddressCases[] = {
    {Check::Destination, u"", u"", {u"", u"", u""}},
    {Check::Destination, u"東京都", u"東京都", {u"東京都", u"", u""}},
    {Check::Destination, u"東京都\r\n港区", u"東京都\r\n港区", {u"東京都", u"港区", u""}},
    {Check::Destination, u"a\r\nb\r\nc", u"a\r\nb\r\nc", {u"a", u"b", u"c"}},
    {Check::Destination, u"a\r\nb\r\nc\r\nd", u"a\r\nb\r\nc", {u"a", u"b", u"c"}},
    {Check::Destination, u"a\r\nb\r\nc\r\n", u"a\r\nb\r\nc", {u"a", u"b", u"c"}},
    {Check::Destination, u"a\r\n\r\nc", u"a\r\n\r\nc", {u"a", u"", u"c"}},
    {Check::Destination, u"\r\n\r\n", u"\r\n\r\n", {u"", u"", u""}},
    {Check::Destination, u"\r\n\r\n\r\n\r\n", u"\r\n\r\n", {u"", u"", u""}},
    {Check::Destination, u"a\r\n", u"a\r\n", {u"a", u"", u""}},
    // Pasted text: a lone CR or a lone LF is a break of its own.
    {Check::Destination, u"a\rb", u"a\r\nb", {u"a", u"b", u""}},
    {Check::Destination, u"a\nb", u"a\r\nb", {u"a", u"b", u""}},
    {Check::Destination, u"a\r", u"a\r\n", {u"a", u"", u""}},
    {Check::Destination, u"a\n", u"a\r\n", {u"a", u"", u""}},
    {Check::Destination, u"\r", u"\r\n", {u"", u"", u""}},
    {Check::Destination, u"a\r\rb", u"a\r\n\r\nb", {u"a", u"", u"b"}},
    {Check::Destination, u"a\n\rb", u"a\r\n\r\nb", {u"a", u"", u"b"}},
    {Check::Destination, u"a\n\nb", u"a\r\n\r\nb", {u"a", u"", u"b"}},
    {Check::Destination, u"a\rb\nc\r\nd", u"a\r\nb\r\nc", {u"a", u"b", u"c"}},
    {Check::Destination, u"a\r\r\r", u"a\r\n\r\n", {u"a", u"", u""}},
    {Check::Destination, u"a\r\nb\rc\r", u"a\r\nb\r\nc", {u"a", u"b", u"c"}},
    {Check::Sender, u"", u"", {u"", u""}},
    {Check::Sender, u"大阪府", u"大阪府", {u"大阪府", u""}},
    {Check::Sender, u"a\r\nb", u"a\r\nb", {u"a", u"b"}},
    {Check::Sender, u"a\r\nb\r\nc", u"a\r\nb", {u"a", u"b"}},
    {Check::Sender, u"a\r\nb\r\n", u"a\r\nb", {u"a", u"b"}},
    {Check::Sender, u"\r\n\r\n", u"\r\n", {u"", u""}},
    {Check::Sender, u"a\rb", u"a\r\nb", {u"a", u"b"}},
    {Check::Sender, u"a\nb\nc", u"a\r\nb", {u"a", u"b"}},
    {Check::Sender, u"a\r", u"a\r\n", {u"a", u""}},
    {Check::Sender, u"a\r\r", u"a\r\n", {u"a", u""}},
    {Check::Sender, u"\r\r\r", u"\r\n", {u"", u""}},
};

class AddressSplitCases : public CheckTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressSplitCases, LinesAreThePiecesBetweenBreaksAndTheBoxIsCutAndNormalised) {
  const AddressCase& c = GetParam();
  const std::vector<Field> fields = FieldsOf(form, c.check);
  // Field 2 is the address on both sides, after the postal code and the telephone. The fields hold
  // pointers into the form, so the box and labels read after the run are the ones the check wrote.
  TextBox& box = *fields[2].input;
  box.text = c.typed;

  Run(c.check);

  EXPECT_EQ(box.text, c.box_after);
  EXPECT_EQ(CaptionsOf(2, c.check), c.lines);
  EXPECT_EQ(box.back_colour, colour::kWindowBackground);
  // The blank lines must take the size from the size box as well, which the fixture fills with 15
  // for both addresses.
  for (const Label* line : fields[2].labels) EXPECT_EQ(line->font_size, 15);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddressSplitCases, ::testing::ValuesIn(kAddressCases));

// For text whose breaks are all CR LF, the split is the positional one of the multi-line
// box: cut at the N-th carriage return, then lines by c1 and c2, each break 2 characters.
AddressSplit PositionalSplit(std::u16string text, std::size_t n) {
  // Holds the 1-based positions of the first three carriage returns in c[1] to c[3]; c[0] stays
  // unused. `count` goes on past 3, but nothing more is stored, so `n` may be 3 at most.
  std::int32_t c[4] = {0, 0, 0, 0};
  std::size_t count = 0;
  for (std::int32_t i = 1; i <= TextLength(text); ++i)
    if (TextMid(text, i, 1) == u"\r" && ++count <= 3) c[count] = i;
  // Cutting before the n-th carriage return leaves n - 1 breaks. With n = 2, "a CR LF bc CR LF a"
  // has returns at 2 and 6, is cut to its first 5 characters and goes on with count 1.
  if (count >= n) {
    text = TextLeft(text, c[n] - 1);
    count = n - 1;
  }
  const std::int32_t length = TextLength(text);
  std::vector<std::u16string> lines(n);
  if (count == 0) {
    lines[0] = text;
  } else if (count == 1) {
    lines[0] = TextLeft(text, c[1] - 1);
    // Leaves out the line feed after the return too: in the 5 characters left above, 5 - 2 - 1 = 2
    // gives "bc".
    lines[1] = TextRight(text, length - c[1] - 1);
  } else {
    // Two breaks can remain only when n is 3, as the cut brings n = 2 down to one, so lines[2]
    // exists here.
    lines[0] = TextLeft(text, c[1] - 1);
    // Starts behind the CR LF and stops before the next return: returns at 2 and 6 give 2
    // characters from position 4.
    lines[1] = TextMid(text, c[1] + 2, c[2] - c[1] - 2);
    lines[2] = TextRight(text, length - c[2] - 1);
  }
  return {text, lines};
}

TEST(AddressSplitOfCrLfText, EqualsThePositionalSplitForEveryShortText) {
  // Every text of up to 7 pieces drawn from "a", "bc" and CR LF.
  const std::u16string pieces[] = {u"a", u"bc", u"\r\n"};
  std::size_t compared = 0;
  // Compares the text it is given, then calls itself with each piece appended, so shorter texts
  // are covered on the way to the longest. A lambda cannot call itself by name, hence the
  // std::function captured by reference.
  std::function<void(std::u16string, int)> each = [&](std::u16string text, int left) {
    for (std::size_t n : {std::size_t{2}, std::size_t{3}}) {
      const AddressSplit expected = PositionalSplit(text, n);
      const AddressSplit actual = SplitAddress(text, n);
      // A fatal failure leaves only this call, not the whole recursion; the texts that would have
      // grown from this one are skipped and `compared` falls short.
      ASSERT_EQ(actual.box_text, expected.box_text) << Show(text) << " n=" << n;
      ASSERT_EQ(actual.lines, expected.lines) << Show(text) << " n=" << n;
      ++compared;
    }
    if (left == 0) return;
    for (const std::u16string& piece : pieces) each(text + piece, left - 1);
  };
  each(u"", 7);
  // There are 3^k texts of k pieces, 3280 for k from 0 to 7, each compared for two and for three
  // lines: 6560 in all. The count shows that no branch was left out.
  EXPECT_EQ(compared, 2u * (1 + 3 + 9 + 27 + 81 + 243 + 729 + 2187));
}

class AddressWidth : public CheckTest {};

// The width is judged for each line on its own, while the box has a single colour for all of them.
// The first line starts with an old band, so the check must also clear the lines that fit.
TEST_F(AddressWidth, OneDestinationLineOverTheLimitMarksTheBoxAndOnlyThatLine) {
  // 13 full-width characters at 15 points: 3835 twips, over 3572.
  form.destination.address.text = u"東京都\r\n一二三四五六七八九十一二三\r\n三行目";
  form.preview.destination_address[0].back_style = BackStyle::Opaque;  // left from an earlier check
  form.preview.destination_address[0].back_colour = colour::kErrorColor;

  form.CheckDestination();

  EXPECT_EQ(form.destination.address.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.preview.destination_address[1].caption, u"一二三四五六七八九十一二三");
  EXPECT_EQ(form.preview.destination_address[1].back_style, BackStyle::Opaque);
  EXPECT_EQ(form.preview.destination_address[1].back_colour, colour::kErrorColor);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(form.preview.destination_address[i].back_style, BackStyle::Transparent) << i;
    EXPECT_EQ(form.preview.destination_address[i].back_colour, colour::kWindowBackground) << i;
  }
  // A line that is too wide is marked but asks for no focus, unlike a refused postal code or
  // telephone.
  EXPECT_EQ(form.TakeFocusRequest(), nullptr);
  EXPECT_EQ(form.preview.item_name.caption, u"書籍");  // the check went on
}

// The same rule on the sender's side, followed by a second check on the same form to show that the
// marks do not outlast the fault.
TEST_F(AddressWidth, TooWideSecondSenderLineMarksTheBoxAndOnlyThatLine) {
  form.sender.address.text = u"大阪府\r\n一二三四五六七八九十一二三";

  form.CheckSender();

  EXPECT_EQ(form.sender.address.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.preview.sender_address[1].back_style, BackStyle::Opaque);
  EXPECT_EQ(form.preview.sender_address[1].back_colour, colour::kErrorColor);
  EXPECT_EQ(form.preview.sender_address[0].back_style, BackStyle::Transparent);
  EXPECT_EQ(form.preview.sender_address[0].back_colour, colour::kWindowBackground);
  EXPECT_EQ(form.TakeFocusRequest(), nullptr);
  // The name comes after the address, so its caption shows that the check did not stop at the wide
  // line.
  EXPECT_EQ(form.preview.sender_name.caption, u"佐藤花子");

  // Shortened again, the next check takes the band and the mark away.
  form.sender.address.text = u"大阪府\r\n北区";
  form.CheckSender();
  EXPECT_EQ(form.sender.address.back_colour, colour::kWindowBackground);
  EXPECT_EQ(form.preview.sender_address[1].back_style, BackStyle::Transparent);
  EXPECT_EQ(form.preview.sender_address[1].back_colour, colour::kWindowBackground);
}

}  // namespace
}  // namespace hakobune::testing
