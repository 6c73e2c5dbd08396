// Start-up from kankyo.txt on real files in a temporary working folder.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

class StartupTest : public FormTest {
 protected:
  void Start(std::vector<PrinterInfo> installed = {}) {
    printer.printers = std::move(installed);
    form.Load();
  }
  void ExpectNothingMarked() {
    auto normal = [](const TextBox& box) { return box.back_colour == colour::kWindowBackground; };
    for (const TextBox* box : {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                               &form.destination.name, &form.delivery_date, &form.item_name})
      EXPECT_TRUE(normal(*box));
    for (const TextBox& box : form.sender.InOrder()) EXPECT_TRUE(normal(box));
    for (const TextBox& box : form.destination_sizes.InOrder()) EXPECT_TRUE(normal(box));
    for (const TextBox& box : form.sender_sizes.InOrder()) EXPECT_TRUE(normal(box));
  }
  void ExpectDefaultSizes() {
    const char16_t* destination[] = {u"30", u"15", u"15", u"15", u"20", u"20"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form.destination_sizes[i].text, destination[i]) << i;
    for (const TextBox& box : form.sender_sizes.InOrder()) EXPECT_EQ(box.text, u"15");
  }
};

// Lines 3 to 5 of a first-run file, after a printer line and an offset line.
std::string SavedFile(const std::string& printer_name, const std::string& offset,
                      const std::string& font = kGothicBytes) {
  const std::string first_run = FirstRunBytes(font);
  const std::string rest = first_run.substr(std::string("\"\"\r\n\"\"\r\n").size());
  return "\"" + printer_name + "\"\r\n\"" + offset + "\"\r\n" + rest;
}

TEST_F(StartupTest, FirstStartWritesTheDefaultFileAndShowsNoPrinter) {
  Start({{u"office", u"Generic", u"file:/dev/null"}});
  EXPECT_EQ(ReadBytes(settings()), FirstRunBytes());
  EXPECT_EQ(ReadBytes(settings()).size(), 89u);
  EXPECT_EQ(form.print_button.caption, u"プリンターの登録ナシ");
  EXPECT_EQ(form.chosen_printer, kNoPrinter);
  EXPECT_EQ(form.print_offset_twips, 0);
  EXPECT_EQ(form.offset_caption.caption, u"0.0mm");
  EXPECT_EQ(form.face_name, kGothicFace);
  EXPECT_TRUE(form.face[0].value);
  EXPECT_FALSE(form.face[1].value);
  EXPECT_EQ(form.printer_list.entries, std::vector<std::u16string>{u"office"});
  EXPECT_EQ(form.printer_list.list_index, -1);
  ExpectDefaultSizes();
  ExpectNothingMarked();
  for (const Label& label : form.preview.sender_postal_code) EXPECT_TRUE(label.caption.empty());
  EXPECT_FLOAT_EQ(form.preview.sender_name.font_size, 15.0f);
}

TEST_F(StartupTest, SecondStartFindsTheSameStateAndTheSameFile) {
  Start();
  const std::string first = ReadBytes(settings());
  WaybillForm again(printer, default_printer, settings());
  again.Load();
  EXPECT_EQ(ReadBytes(settings()), first);
  EXPECT_EQ(again.print_button.caption, u"プリンターの登録ナシ");
  EXPECT_EQ(again.offset_caption.caption, u"0.0mm");
  EXPECT_TRUE(again.face[0].value);
  EXPECT_EQ(again.destination_sizes.postal_code.text, u"30");
  EXPECT_EQ(again.sender_sizes.name.text, u"15");
}

TEST_F(StartupTest, FindsTheSavedPrinterByItsExactNameFirstEntryFirst) {
  PlaceFile(settings(), SavedFile("office", ""));
  Start({{u"home", u"", u""}, {u"office", u"", u""}, {u"office", u"", u""}});
  EXPECT_EQ(form.chosen_printer, 1);
  EXPECT_EQ(form.print_button.caption, u"印刷→office");
  EXPECT_EQ(form.printer_list.list_index, -1);
}

TEST_F(StartupTest, ASavedPrinterThatIsNotInstalledChoosesNoneAndIsToldAsGone) {
  PlaceFile(settings(), SavedFile("Office", ""));
  Start({{u"office", u"", u""}});
  EXPECT_EQ(form.chosen_printer, kNoPrinter);
  EXPECT_EQ(form.printer_state, PrinterState::kGone);
  EXPECT_EQ(form.print_button.caption, u"プリンターが\n見つかりません");
}

struct OffsetCase {
  std::string line;
  std::int16_t offset;
  std::u16string caption;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << "line 2 \"" << c.line << "\""; }

const OffsetCase kOffsetCases[] = {{" 28", 28, u"0.5mm"},   {"-28", -28, u"-0.5mm"}, {"abc", 0, u"0.0mm"},
                                   {"14.5", 14, u"0.25mm"}, {"40000", 0, u"0.0mm"},  {"", 0, u"0.0mm"}};

class StartupOffset : public StartupTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(StartupOffset, IsReadFromLineTwo) {
  const OffsetCase& c = GetParam();
  PlaceFile(settings(), SavedFile("", c.line));
  Start();
  EXPECT_EQ(form.print_offset_twips, c.offset);
  EXPECT_EQ(form.offset_caption.caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(Lines, StartupOffset, ::testing::ValuesIn(kOffsetCases));

TEST_F(StartupTest, SavedMinchoSelectsTheSecondFontButton) {
  PlaceFile(settings(), SavedFile("", "", kMinchoBytes));
  Start();
  EXPECT_EQ(form.face_name, kMinchoFace);
  EXPECT_TRUE(form.face[1].value);
  EXPECT_FALSE(form.face[0].value);
  EXPECT_EQ(form.destination.postal_code.font_face, kMinchoFace);
  EXPECT_EQ(form.preview.sender_name.font_face, kMinchoFace);
  EXPECT_NE(form.preview.handling_mark.font_face, kMinchoFace);
  EXPECT_EQ(ReadBytes(settings()), FirstRunBytes(kMinchoBytes));
}

TEST_F(StartupTest, AnotherFaceNameSelectsNoButtonAndKeepsTheGothicFaces) {
  PlaceFile(settings(), SavedFile("", "", "Arial"));
  Start();
  EXPECT_EQ(form.face_name, u"Arial");
  EXPECT_FALSE(form.face[0].value);
  EXPECT_FALSE(form.face[1].value);
  EXPECT_EQ(form.destination.postal_code.font_face, kGothicFace);
}

TEST_F(StartupTest, ATenDigitSenderTelephoneStopsTheSenderCheckAtStart) {
  PlaceFile(settings(), "\"\"\r\n\"\"\r\n\"" + kGothicBytes +
                            "\"\r\n\"1234567\",\"15\",\"0312345678\",\"15\",\"Tokyo\",\"15\",\"Sato\",\"15\"\r\n"
                            "\"30\",\"15\",\"15\",\"15\",\"20\",\"20\"\r\n");
  Start();
  EXPECT_EQ(form.sender.telephone.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.preview.sender_postal_code[0].caption, u"1");
  EXPECT_EQ(form.preview.sender_postal_code[6].caption, u"7");
  EXPECT_TRUE(form.preview.sender_address[0].caption.empty());
  EXPECT_TRUE(form.preview.sender_name.caption.empty());

  // Once the window is shown, the sender check goes on past the telephone.
  form.MarkShown();
  form.CheckSender();
  EXPECT_EQ(form.sender.telephone.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.preview.sender_address[0].caption, u"Tokyo");
  EXPECT_EQ(form.preview.sender_name.caption, u"Sato");
}

TEST_F(StartupTest, AFileThatCannotBeOpenedLeavesTheBoxesEmptyAndIsNotWritten) {
  std::filesystem::create_directory(settings());  // a folder where the file should be
  Start();
  EXPECT_TRUE(std::filesystem::is_directory(settings()));
  EXPECT_EQ(form.chosen_printer, kNoPrinter);
  EXPECT_EQ(form.print_offset_twips, 0);
  EXPECT_EQ(form.face_name, kGothicFace);
  EXPECT_TRUE(form.face[0].value);
  for (const TextBox& box : form.destination_sizes.InOrder()) EXPECT_TRUE(box.text.empty());
  // The sender check marks the first empty size box and ends there.
  EXPECT_EQ(form.sender_sizes.postal_code.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.sender_sizes.telephone.back_colour, colour::kWindowBackground);
}

struct ShortFileCase {
  const char* what;
  std::string bytes;
  std::int16_t offset;
  std::u16string sender_name;
  std::u16string first_size;
};

void PrintTo(const ShortFileCase& c, std::ostream* os) { *os << c.what; }

const ShortFileCase kShortFileCases[] = {
    {"the printer line only", "\"9office\"\r\n", 0, u"", u""},
    {"printer and offset", "\"9office\"\r\n\" 56\"\r\n", 56, u"", u""},
    {"four lines",
     "\"9office\"\r\n\" 56\"\r\n\"" + kGothicBytes + "\"\r\n\"\",\"15\",\"\",\"15\",\"\",\"15\",\"Sato\",\"15\"\r\n",
     56, u"Sato", u""},
};

class StartupShortFile : public StartupTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(StartupShortFile, NeverHandsThePrinterNameOnAsOffsetOrFont) {
  const ShortFileCase& c = GetParam();
  const FileState before = PlaceFile(settings(), c.bytes);
  Start();
  EXPECT_EQ(form.print_offset_twips, c.offset);
  EXPECT_EQ(form.face_name, kGothicFace);
  EXPECT_TRUE(form.face[0].value);
  EXPECT_EQ(form.sender.name.text, c.sender_name);
  EXPECT_EQ(form.destination_sizes.postal_code.text, c.first_size);
  // The font button's rewrite needs all 17 items; it fails and leaves the file alone.
  EXPECT_EQ(StateOf(settings()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, StartupShortFile, ::testing::ValuesIn(kShortFileCases));

TEST_F(StartupTest, ADefaultFileThatCannotBeWrittenIsReportedAndStartUpGoesOn) {
  using std::filesystem::perms;
  std::filesystem::permissions(folder.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                  perms::group_exec | perms::others_read | perms::others_exec);
  // As nobody, so that the read-only folder holds for a root test run too.
  const int status = ExitStatusOfChild(
      [this] {
        WaybillForm started(printer, default_printer, settings());
        started.Load();
        const std::shared_ptr<const Failure> failure = started.TakeStartupFailure();
        if (!failure || failure->code() != FailureCode::NoAccess) return 1;
        if (started.destination_sizes.postal_code.text != u"30" || !started.face[0].value) return 2;
        if (started.offset_caption.caption != u"0.0mm") return 3;
        return std::filesystem::exists(settings()) ? 4 : 0;
      },
      /*unprivileged=*/true);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace hakobune::testing
