// The number rules under a locale whose decimal point is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>

#include "base/text_rules.h"

namespace hakobune {
namespace {

// Sets the first of the comma-decimal locales that the machine has, for both the C library
// and the C++ global locale, and puts the old ones back afterwards.
class CommaDecimalLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_c_locale_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        set_ = true;
        std::locale::global(std::locale(name));
        break;
      }
    }
    // The build compiles de_DE.UTF-8 and points LOCPATH at it; only a test program started
    // by hand may find no such locale.
    if (!set_ && std::getenv("LOCPATH")) FAIL() << "LOCPATH is set but holds no comma-decimal locale";
    if (!set_) GTEST_SKIP() << "no comma-decimal locale (de_DE.UTF-8 or fr_FR.UTF-8) on this machine";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  }

  void TearDown() override {
    if (!set_) return;
    std::locale::global(saved_cpp_locale_);
    std::setlocale(LC_ALL, saved_c_locale_.c_str());
  }

 private:
  std::string saved_c_locale_;
  std::locale saved_cpp_locale_;
  bool set_ = false;
};

TEST_F(CommaDecimalLocale, NumbersStillUseTheFullStop) {
  EXPECT_TRUE(IsNumericText(u"15.5"));
  EXPECT_TRUE(IsNumericText(u"1,234.5"));
  EXPECT_FALSE(IsNumericText(u"1.234,5"));
  EXPECT_EQ(LeadingNumber(u"15.5"), 15.5);
  EXPECT_EQ(LeadingNumber(u"1,5"), 1.0);
  EXPECT_EQ(TextToDouble(u"1,5"), 15.0);  // the comma groups digits, it is no decimal point
  EXPECT_EQ(TextToDouble(u"56.7"), 56.7);
  EXPECT_EQ(TextToSingle(u"10.5"), 10.5f);
  EXPECT_EQ(Fixed4Value(u"14.25"), Fixed4{142500});
  EXPECT_EQ(SignedNumberText(-0.5f), u"-.5");
  EXPECT_EQ(SignedNumberText(30.0f / 56.0f), u" .5357143");
  EXPECT_EQ(SignedNumberText(12345678.0f), u" 1.234568E+07");
  EXPECT_EQ(SignedNumberText(std::int16_t{-28}), u"-28");
  EXPECT_EQ(PlainNumberText(56.7), u"56.7");
  EXPECT_EQ(PlainNumberText(Fixed4{142500}), u"14.25");
  EXPECT_EQ(PlainNumberText(std::int64_t{1234567}), u"1234567");
}

}  // namespace
}  // namespace hakobune
