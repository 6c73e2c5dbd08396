// Texts far longer than any waybill holds, as a paste into a box may bring: both checks
// finish in well under a second and come to the usual outcome.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "waybill/check_fixture.h"

namespace hakobune::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongText = 100'000;
constexpr std::size_t kManyLines = 10'000;
// Each run has to stay under this; TimedRun compares against it.
constexpr auto kLimit = std::chrono::seconds(1);

// Appends whole pieces until the length is reached, then cuts the surplus; the reserve leaves room
// for that overshoot. The piece must not be empty, or the loop never ends. The cut counts UTF-16
// units and could split a surrogate pair, which the pieces used here do not contain.
std::u16string Repeated(const std::u16string& piece, std::size_t length) {
  std::u16string text;
  text.reserve(length + piece.size());
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

// The standard library has no to_string for UTF-16; the digits are ASCII, so each one widens
// unchanged.
std::u16string Number(std::size_t value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// Numbers the lines from 0, so the test can tell which ones were kept. The last line ends in a
// break as well.
std::u16string ManyLines(std::size_t lines, const std::u16string& line_break) {
  std::u16string text;
  for (std::size_t i = 0; i < lines; ++i) text += u"東京都千代田区丸の内" + Number(i) + line_break;
  return text;
}

class LongTextTest : public CheckTest {
 protected:
  // Runs the check, fails the test when it takes a second or more, and gives the time.
  double TimedRun(Check check) {
    const Clock::time_point start = Clock::now();
    EXPECT_NO_THROW(Run(check));
    // Read before the expectations on the time, so that reporting a failure is not measured.
    const Clock::duration took = Clock::now() - start;
    EXPECT_LT(took, kLimit);
    // Returned even when the limit was missed, as EXPECT_LT does not end the test.
    return std::chrono::duration<double, std::milli>(took).count();
  }
};

struct LongCase {
  const char* name;
  Check check;
  // Picks the box out of the form it is given; lambdas without captures convert to this pointer.
  TextBox& (*box)(WaybillForm&);
  std::u16string text;
  // Whether the box carries the error colour after the check.
  bool marked;
};

TEST_F(LongTextTest, AHundredThousandCharactersInABoxAreCheckedInWellUnderASecond) {
  const std::u16string kanji = Repeated(u"山田太郎", kLongText);
  const std::u16string wide_digits = Repeated(u"１２３４５６７８９０", kLongText);
  // 3 + 99,992 + 5 characters, exactly 100,000. Each part is made of digits only, and the cases
  // below expect it to pass unmarked.
  const std::u16string three_parts = u"03-" + Repeated(u"1", kLongText - 8) + u"-5678";
  const LongCase cases[] = {
      {"postal code", Check::Destination, [](WaybillForm& f) -> TextBox& { return f.destination.postal_code; },
       wide_digits, true},
      {"telephone in three parts", Check::Destination,
       [](WaybillForm& f) -> TextBox& { return f.destination.telephone; }, three_parts, false},
      {"telephone without dashes", Check::Destination,
       [](WaybillForm& f) -> TextBox& { return f.destination.telephone; }, wide_digits, true},
      {"address on one line", Check::Destination, [](WaybillForm& f) -> TextBox& { return f.destination.address; },
       kanji, true},
      {"name", Check::Destination, [](WaybillForm& f) -> TextBox& { return f.destination.name; }, kanji, true},
      {"date", Check::Destination, [](WaybillForm& f) -> TextBox& { return f.delivery_date; }, wide_digits, true},
      {"item name", Check::Destination, [](WaybillForm& f) -> TextBox& { return f.item_name; },
       Repeated(u"ｱ", kLongText), true},
      {"size box of digits", Check::Destination, [](WaybillForm& f) -> TextBox& { return f.destination_sizes.address; },
       Repeated(u"1", kLongText), true},
      {"size box of thousands", Check::Sender, [](WaybillForm& f) -> TextBox& { return f.sender_sizes.name; },
       u"1" + Repeated(u",000", kLongText - 1), true},
      {"sender postal code", Check::Sender, [](WaybillForm& f) -> TextBox& { return f.sender.postal_code; }, kanji,
       true},
      {"sender telephone", Check::Sender, [](WaybillForm& f) -> TextBox& { return f.sender.telephone; }, three_parts,
       false},
      {"sender address", Check::Sender, [](WaybillForm& f) -> TextBox& { return f.sender.address; }, kanji, true},
      {"sender name", Check::Sender, [](WaybillForm& f) -> TextBox& { return f.sender.name; }, kanji, true},
  };
  double slowest = 0;
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Called for every case, so that the long text of one case does not weigh on the time or the
    // outcome of the next.
    PrepareForm();
    TextBox& box = c.box(form);
    box.text = c.text;
    slowest = std::max(slowest, TimedRun(c.check));
    // Compares both ways: a mark that is missing and a mark that should not be there both fail.
    EXPECT_EQ(box.back_colour == colour::kErrorColor, c.marked);
  }
  // For information only; the limit is enforced in TimedRun.
  std::printf("[ timing ] slowest check with a 100,000-character box: %.2f ms\n", slowest);
}

TEST_F(LongTextTest, TenThousandAddressLinesAreCutInWellUnderASecond) {
  double slowest = 0;
  for (const std::u16string line_break : {u"\r\n", u"\n", u"\r"}) {
    PrepareForm();
    form.destination.address.text = ManyLines(kManyLines, line_break);
    form.sender.address.text = ManyLines(kManyLines, line_break);
    // Both addresses are already filled, and the braces run the destination check before the
    // sender's.
    slowest = std::max({slowest, TimedRun(Check::Destination), TimedRun(Check::Sender)});
    EXPECT_EQ(form.destination.address.text,
              u"東京都千代田区丸の内0\r\n東京都千代田区丸の内1\r\n東京都千代田区丸の内2");
    EXPECT_EQ(form.preview.destination_address[2].caption, u"東京都千代田区丸の内2");
    // The sender keeps two lines, so its last label is index 1 where the destination's is 2.
    EXPECT_EQ(form.sender.address.text, u"東京都千代田区丸の内0\r\n東京都千代田区丸の内1");
    EXPECT_EQ(form.preview.sender_address[1].caption, u"東京都千代田区丸の内1");
  }
  std::printf("[ timing ] slowest check on a 10,000-line address: %.2f ms\n", slowest);
}

}  // namespace
}  // namespace hakobune::testing
