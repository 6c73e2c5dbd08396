// Start-up from kankyo.txt on real files in a temporary working folder.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

// A test places its settings file first and then calls Start, because loading reads the file.
// Tests that need several starts, or a start in another process, build their own Form1 on the same
// printers and path.
class StartupTest : public FormTest {
 protected:
  void Start(std::vector<PrinterInfo> installed = {}) {
    // The installed printers must be in place before Form_Load, which looks up the saved name
    // among them and fills the list.
    printer.printers = std::move(installed);
    form.Form_Load();
  }
  void ExpectNothingMarked() {
    auto normal = [](const TextBox& box) { return box.back_colour == colour::kWindowBackground; };
    for (const TextBox* box : {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7})
      EXPECT_TRUE(normal(*box));
    for (const TextBox& box : form.Text5) EXPECT_TRUE(normal(box));
    for (const TextBox& box : form.Text8) EXPECT_TRUE(normal(box));
    for (const TextBox& box : form.Text9) EXPECT_TRUE(normal(box));
  }
  // The expected sizes are those of the default file: six values for Text8, and 15 for each box of
  // Text9.
  void ExpectDefaultSizes() {
    const char16_t* destination[] = {u"30", u"15", u"15", u"15", u"20", u"20"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form.Text8[i].text, destination[i]) << i;
    for (const TextBox& box : form.Text9) EXPECT_EQ(box.text, u"15");
  }
};

// Lines 3 to 5 of a first-run file, after a printer line and an offset line.
std::string SavedFile(const std::string& printer_name, const std::string& offset,
                      const std::string& font = kGothicBytes) {
  const std::string first_run = FirstRunBytes(font);
  // Drops the two empty lines that open a first-run file, 8 bytes with their line breaks, so that
  // the given printer and offset lines can take their place. Both values go between the quotes as
  // they are, so a value holding a quote would need doubling by the caller.
  const std::string rest = first_run.substr(std::string("\"\"\r\n\"\"\r\n").size());
  return "\"" + printer_name + "\"\r\n\"" + offset + "\"\r\n" + rest;
}

TEST_F(StartupTest, FirstStartWritesTheDefaultFileAndShowsNoPrinter) {
  Start({{u"office", u"Generic", u"file:/dev/null"}});
  EXPECT_EQ(ReadBytes(settings()), FirstRunBytes());
  // By lines, each with its CR LF: 4 for the printer, 4 for the offset, 17 for a 13-byte font name
  // in quotes, 33 for the sender's four empty texts and four sizes, and 31 for the six destination
  // sizes, 89 in all.
  EXPECT_EQ(ReadBytes(settings()).size(), 89u);
  EXPECT_EQ(form.Command7.caption, u"プリンターの登録ナシ");
  EXPECT_EQ(form.PrinterIndex, kNoPrinter);
  EXPECT_EQ(form.PrintOffset, 0);
  EXPECT_EQ(form.Label44.caption, u"0.0mm");
  EXPECT_EQ(form.FontName, kGothicFace);
  EXPECT_TRUE(form.Option4[0].value);
  EXPECT_FALSE(form.Option4[1].value);
  EXPECT_EQ(form.prnlist.entries, std::vector<std::u16string>{u"office"});
  // The installed printer is listed, yet none is selected, because the file names none.
  EXPECT_EQ(form.prnlist.list_index, -1);
  ExpectDefaultSizes();
  ExpectNothingMarked();
  for (const Label& label : form.Label6) EXPECT_TRUE(label.caption.empty());
  EXPECT_FLOAT_EQ(form.Label9.font_size, 15.0f);
}

TEST_F(StartupTest, SecondStartFindsTheSameStateAndTheSameFile) {
  Start();
  const std::string first = ReadBytes(settings());
  // A second form on the same path stands for the next run of the program; what it knows of the
  // first can come only from the file.
  Form1 again(printer, default_printer, settings());
  again.Form_Load();
  EXPECT_EQ(ReadBytes(settings()), first);
  EXPECT_EQ(again.Command7.caption, u"プリンターの登録ナシ");
  EXPECT_EQ(again.Label44.caption, u"0.0mm");
  EXPECT_TRUE(again.Option4[0].value);
  EXPECT_EQ(again.Text8[0].text, u"30");
  EXPECT_EQ(again.Text9[3].text, u"15");
}

TEST_F(StartupTest, FindsTheSavedPrinterByItsExactNameFirstEntryFirst) {
  PlaceFile(settings(), SavedFile("office", ""));
  // Two printers share the saved name. Index 1 is the earlier of them, counted from 0.
  Start({{u"home", u"", u""}, {u"office", u"", u""}, {u"office", u"", u""}});
  EXPECT_EQ(form.PrinterIndex, 1);
  EXPECT_EQ(form.Command7.caption, u"印刷→office");
  EXPECT_EQ(form.prnlist.list_index, -1);
}

TEST_F(StartupTest, ASavedPrinterThatIsNotInstalledChoosesNone) {
  // The saved name differs from the installed one in the case of a single letter, which is enough
  // for no match.
  PlaceFile(settings(), SavedFile("Office", ""));
  Start({{u"office", u"", u""}});
  EXPECT_EQ(form.PrinterIndex, kNoPrinter);
  EXPECT_EQ(form.Command7.caption, u"プリンターの登録ナシ");
}

TEST_F(StartupTest, ReadsTheOffsetFromLineTwo) {
  struct Case {
    std::string line;
    std::int16_t offset;
    std::u16string caption;
  };
  // The captions fit 56 units to the millimetre: 28 / 56 = 0.5 and 14 / 56 = 0.25. Text that is no
  // number, an empty line and 40000, which is above the 16-bit limit of 32767, all give 0 and do
  // not stop the start.
  const Case cases[] = {{" 28", 28, u"0.5mm"}, {"-28", -28, u"-0.5mm"}, {"abc", 0, u"0.0mm"},
                        {"14.5", 14, u"0.25mm"}, {"40000", 0, u"0.0mm"}, {"", 0, u"0.0mm"}};
  for (const Case& c : cases) {
    PlaceFile(settings(), SavedFile("", c.line));
    // A fresh form for each case, so that no offset is carried over from the case before.
    Form1 started(printer, default_printer, settings());
    started.Form_Load();
    EXPECT_EQ(started.PrintOffset, c.offset) << c.line;
    EXPECT_EQ(started.Label44.caption, c.caption) << c.line;
  }
}

TEST_F(StartupTest, SavedMinchoSelectsTheSecondFontButton) {
  PlaceFile(settings(), SavedFile("", "", kMinchoBytes));
  Start();
  EXPECT_EQ(form.FontName, kMinchoFace);
  EXPECT_TRUE(form.Option4[1].value);
  EXPECT_FALSE(form.Option4[0].value);
  EXPECT_EQ(form.Text1.font_face, kMinchoFace);
  EXPECT_EQ(form.Label9.font_face, kMinchoFace);
  // Label13 is outside the set of controls that take the chosen face.
  EXPECT_NE(form.Label13.font_face, kMinchoFace);
  // With an empty printer and offset, SavedFile yields exactly a first-run file in Mincho, so this
  // shows that loading left its content unchanged.
  EXPECT_EQ(ReadBytes(settings()), FirstRunBytes(kMinchoBytes));
}

// The saved name is kept in FontName although neither button stands for it, so FontName and the
// face on the controls can differ after a start.
TEST_F(StartupTest, AnotherFontNameSelectsNoButtonAndKeepsTheGothicFaces) {
  PlaceFile(settings(), SavedFile("", "", "Arial"));
  Start();
  EXPECT_EQ(form.FontName, u"Arial");
  EXPECT_FALSE(form.Option4[0].value);
  EXPECT_FALSE(form.Option4[1].value);
  EXPECT_EQ(form.Text1.font_face, kGothicFace);
}

TEST_F(StartupTest, ATenDigitSenderTelephoneStopsTheSenderCheckAtStart) {
  PlaceFile(settings(), "\"\"\r\n\"\"\r\n\"" + kGothicBytes +
                            "\"\r\n\"1234567\",\"15\",\"0312345678\",\"15\",\"Tokyo\",\"15\",\"Sato\",\"15\"\r\n"
                            "\"30\",\"15\",\"15\",\"15\",\"20\",\"20\"\r\n");
  Start();
  EXPECT_EQ(form.Text5[1].back_colour, colour::kErrorColor);
  EXPECT_EQ(form.Label6[0].caption, u"1");
  EXPECT_EQ(form.Label6[6].caption, u"7");
  // The postal code comes before the telephone and is already on the preview; the address and name
  // come after it and are not reached.
  EXPECT_TRUE(form.Label8[0].caption.empty());
  EXPECT_TRUE(form.Label9.caption.empty());

  // Once the window is shown, the sender check goes on past the telephone.
  form.MarkShown();
  form.Command2_Click();
  // The telephone is still marked; the difference after MarkShown is that the fields behind it are
  // filled in all the same.
  EXPECT_EQ(form.Text5[1].back_colour, colour::kErrorColor);
  EXPECT_EQ(form.Label8[0].caption, u"Tokyo");
  EXPECT_EQ(form.Label9.caption, u"Sato");
}

TEST_F(StartupTest, AFileThatCannotBeOpenedLeavesTheBoxesEmptyAndIsNotWritten) {
  // A folder at that path exists but cannot be read as a file. Unlike a missing file, it must not
  // lead to the defaults being written, so the size boxes stay empty.
  std::filesystem::create_directory(settings());  // a folder where the file should be
  Start();
  EXPECT_TRUE(std::filesystem::is_directory(settings()));
  EXPECT_EQ(form.PrinterIndex, kNoPrinter);
  EXPECT_EQ(form.PrintOffset, 0);
  EXPECT_EQ(form.FontName, kGothicFace);
  EXPECT_TRUE(form.Option4[0].value);
  for (const TextBox& box : form.Text8) EXPECT_TRUE(box.text.empty());
  // The sender check marks the first empty size box and ends there.
  EXPECT_EQ(form.Text9[0].back_colour, colour::kErrorColor);
  EXPECT_EQ(form.Text9[1].back_colour, colour::kWindowBackground);
}

TEST_F(StartupTest, AShortFileNeverHandsThePrinterNameOnAsOffsetOrFont) {
  struct Case {
    std::string bytes;
    std::int16_t offset;
    std::u16string sender_name;
    std::u16string first_size;
  };
  // The printer name starts with a digit on purpose: taken for the offset it could be read as 9,
  // so a value moved up or down by a line would show. The file stops after the sender line, so
  // there are no destination sizes.
  const std::string four_lines = "\"9office\"\r\n\" 56\"\r\n\"" + kGothicBytes +
                                 "\"\r\n\"\",\"15\",\"\",\"15\",\"\",\"15\",\"Sato\",\"15\"\r\n";
  const Case cases[] = {
      {"\"9office\"\r\n", 0, u"", u""},
      {"\"9office\"\r\n\" 56\"\r\n", 56, u"", u""},
      {four_lines, 56, u"Sato", u""},
  };
  for (const Case& c : cases) {
    // The state is taken before the start and compared after it, to show that a file that is too
    // short is left alone.
    const FileState before = PlaceFile(settings(), c.bytes);
    Form1 started(printer, default_printer, settings());
    started.Form_Load();
    EXPECT_EQ(started.PrintOffset, c.offset);
    EXPECT_EQ(started.FontName, kGothicFace);
    EXPECT_TRUE(started.Option4[0].value);
    EXPECT_EQ(started.Text5[3].text, c.sender_name);
    EXPECT_EQ(started.Text8[0].text, c.first_size);
    // The font button's rewrite needs all 17 items; it fails and leaves the file alone.
    EXPECT_EQ(StateOf(settings()), before);
  }
}

TEST_F(StartupTest, ADefaultFileThatCannotBeWrittenIsReportedAndStartUpGoesOn) {
  using std::filesystem::perms;
  // Without write permission on the folder, the default file cannot be created in it.
  std::filesystem::permissions(folder.path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                  perms::group_exec | perms::others_read | perms::others_exec);
  // As nobody, so that the read-only folder holds for a root test run too.
  const int status = ExitStatusOfChild(
      [this] {
        // The form is built and checked inside the child, and the exit status carries the outcome
        // back. Each number names the check that failed: 1 the reported failure, 2 the default
        // size or font button, 3 the offset caption, 4 a file that was created after all; 0 means
        // that all held.
        Form1 started(printer, default_printer, settings());
        started.Form_Load();
        const std::optional<Failure> failure = started.TakeStartupFailure();
        if (!failure || failure->code() != FailureCode::NoAccess) return 1;
        // The defaults must reach the boxes even though saving them failed.
        if (started.Text8[0].text != u"30" || !started.Option4[0].value) return 2;
        if (started.Label44.caption != u"0.0mm") return 3;
        return std::filesystem::exists(settings()) ? 4 : 0;
      },
      /*unprivileged=*/true);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace hakobune::testing
