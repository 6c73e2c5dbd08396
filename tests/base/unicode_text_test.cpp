// The tests' own UTF-8 and UTF-16 conversions, on hand-written bytes.
#include <gtest/gtest.h>

#include "support/unicode_text.h"

namespace hakobune::testing {
namespace {

TEST(TestUnicodeText, ConvertsBothWays) {
  const std::string bytes = "A\xC3\xA9\xE5\xB1\xB1\xF0\x9F\x98\x80";  // A, é, 山, 😀
  const std::u16string text = u"Aé山\U0001F600";
  EXPECT_EQ(Utf8(text), bytes);
  EXPECT_EQ(Utf16(bytes), text);
}

TEST(TestUnicodeText, MarksWhatIsNotWellFormed) {
  EXPECT_EQ(Utf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16("a\xFF"
                  "b"),
            u"a\uFFFDb");
  EXPECT_EQ(Utf16("\xC0\xAF"), u"\uFFFD\uFFFD");            // an overlong form
  EXPECT_EQ(Utf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // a surrogate
  EXPECT_EQ(Utf16("\xE5\xB1"), u"\uFFFD\uFFFD");            // cut short
}

TEST(TestUnicodeText, ShowsLineBreaksAndCodeUnits) {
  EXPECT_EQ(Show(u"a\r\n\u3000"), "\"a\\r\\n\xE3\x80\x80\" [ 0061 000D 000A 3000 ]");
}

}  // namespace
}  // namespace hakobune::testing
