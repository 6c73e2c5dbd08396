// Code page 932 on a system whose iconv has no converter for it: a Failure, as every other
// failure of the core, and start-up passes over it. This test program stands in its own
// iconv_open for the C library's, one that can refuse the way glibc does when the
// converter's module is missing; otherwise it hands the call on. Each thread keeps the
// converters it has opened, so the refusals are met in a thread of their own.
#include <dlfcn.h>
#include <iconv.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <thread>

#include "base/cp932.h"
#include "settings/settings_file.h"
#include "support/form_fixture.h"
#include "waybill/waybill_form.h"

namespace {

bool refuse_iconv_open = false;

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
  if (refuse_iconv_open) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  using Open = iconv_t (*)(const char*, const char*);
  static const Open library_open = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "iconv_open"));
  return library_open(to, from);
}

namespace hakobune::testing {
namespace {

class MissingConverter : public ::testing::Test {
 protected:
  void SetUp() override { refuse_iconv_open = true; }
  void TearDown() override { refuse_iconv_open = false; }
};

void InNewThread(const std::function<void()>& action) { std::thread(action).join(); }

FailureCode CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.code();
  }
  ADD_FAILURE() << "no Failure";
  return FailureCode::InvalidArgument;
}

TEST_F(MissingConverter, EncodingAndDecodingFailWithTheConverterMissing) {
  InNewThread([] {
    EXPECT_EQ(CodeOf([] { EncodeCp932(u"山田"); }), FailureCode::ConverterMissing);
    EXPECT_EQ(CodeOf([] { DecodeCp932("\x8e\x52"); }), FailureCode::ConverterMissing);
    // ASCII is the same in code page 932 and needs no converter.
    EXPECT_EQ(DecodeCp932("office 28"), u"office 28");
    EXPECT_EQ(EncodeCp932(u"office 28").bytes, "office 28");
  });
}

TEST_F(MissingConverter, TheStandInHandsTheCallOnOtherwise) {
  refuse_iconv_open = false;
  EXPECT_EQ(DecodeCp932("\x8e\x52\x93\x63"), u"山田");
}

// Each read of kankyo.txt that needs the converter fails and is passed over: the printer
// named in kanji is not chosen and the font stays the default, while the offset, in ASCII,
// is read; start-up runs to its end.
TEST_F(MissingConverter, StartUpPassesOverTheReadsAndGoesOn) {
  TempFolder folder;
  // 事務所 and ＭＳ 明朝 in code page 932.
  WriteBytes(folder.path() / "kankyo.txt",
             "\"\x8e\x96\x96\xb1\x8f\x8a\"\r\n\" 28\"\r\n\"\x82\x6c\x82\x72 \x96\xbe\x92\xa9\"\r\n");
  RecordingPrinter printer;
  printer.printers = {{u"事務所", u"", u""}};
  RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, folder.path() / "kankyo.txt");
  InNewThread([&] { ASSERT_NO_THROW(form.Load()); });
  EXPECT_EQ(form.chosen_printer, kNoPrinter);
  EXPECT_EQ(form.print_offset_twips, 28);
  EXPECT_EQ(form.face_name, kGothicFace);
}

}  // namespace
}  // namespace hakobune::testing
