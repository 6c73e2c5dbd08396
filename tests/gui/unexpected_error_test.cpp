// A handler that throws something other than a Failure, a programming error: the window's
// last resort names the error to the operator and on standard error, and the window goes
// on working. The print job passes such an error on, so a default-printer profile that
// throws one stands in for the error.
#include <gtest/gtest.h>
#include <QtTest/QTest>

#include <stdexcept>
#include <string>

#include "support/shown_window.h"

namespace hakobune::testing {
namespace {

class UnexpectedErrorTest : public ShownWindowTest {
 protected:
  void SetUp() override {
    printer.printers = {{u"office", u"", u""}};
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ui.ClickEntry("printer_list", QStringLiteral("office")));
    ASSERT_EQ(ui.Caption("print_button"), QStringLiteral("印刷→office"));
  }

  // Clicks 印刷 and gives what the program wrote on standard error meanwhile.
  std::string PrintAndReadStandardError() {
    ::testing::internal::CaptureStderr();
    ui.Click("print_button");
    return ::testing::internal::GetCapturedStderr();
  }

  // The window still works: the offset moves, and printing runs once the error is gone.
  void ExpectTheWindowGoesOn() {
    EXPECT_TRUE(window.isVisible());
    ui.Click("offset_right_button");
    EXPECT_EQ(ui.Caption("offset_caption"), QStringLiteral("0.5mm"));
    default_printer.before = nullptr;
    messages.clear();
    printer.calls.clear();
    ui.Click("print_button");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(default_printer.calls.size(), 1u);
    EXPECT_EQ(printer.calls.back(), "EndDoc");
    EXPECT_EQ(ui.Caption("print_button"), QStringLiteral("印刷→office"));
  }
};

TEST_F(UnexpectedErrorTest, AStandardExceptionIsNamedAndTheWindowGoesOn) {
  default_printer.before = [] { throw std::logic_error("a programming error"); };
  const std::string standard_error = PrintAndReadStandardError();
  EXPECT_EQ(messages, QStringList{QStringLiteral("予期しないエラーが発生しました: a programming error")});
  EXPECT_NE(standard_error.find("hakobune-okurijo: unexpected error: a programming error\n"), std::string::npos)
      << standard_error;
  EXPECT_EQ(ui.Caption("print_button"), QStringLiteral("印刷→office"));
  ExpectTheWindowGoesOn();
}

TEST_F(UnexpectedErrorTest, AnUnknownExceptionIsReportedAsUnknownAndTheWindowGoesOn) {
  default_printer.before = [] { throw 42; };
  const std::string standard_error = PrintAndReadStandardError();
  EXPECT_EQ(messages, QStringList{QStringLiteral("予期しないエラーが発生しました: 不明なエラー")});
  EXPECT_NE(standard_error.find("hakobune-okurijo: unexpected error: 不明なエラー\n"), std::string::npos)
      << standard_error;
  ExpectTheWindowGoesOn();
}

}  // namespace
}  // namespace hakobune::testing
