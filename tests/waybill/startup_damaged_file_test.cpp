// Start-up on a kankyo.txt damaged by hand or by a disk: bytes that are not code page 932
// and NUL bytes. Nothing crashes, the boxes show what the file holds (U+FFFD for a byte
// that cannot be read, the NUL as stored), and the file keeps every byte: a rewrite that
// would turn the damaged bytes into U+FFFD is refused rather than made.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_file.h"
#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

class DamagedFileTest : public FormTest {
 protected:
  void SetUp() override { printer.printers = {{u"office", u"Generic", u"file:/dev/null"}}; }
};

// A file in the program's own layout whose sender name and address are the given bytes.
std::string FileWithSender(const std::string& address, const std::string& name, const std::string& printer = "office",
                           const std::string& offset = " 28") {
  return "\"" + printer + "\"\r\n\"" + offset + "\"\r\n\"" + kGothicBytes +
         "\"\r\n\"100-0001\",\"15\",\"03-1234-5678\",\"15\",\"" + address + "\",\"15\",\"" + name +
         "\",\"15\"\r\n\"30\",\"15\",\"15\",\"15\",\"20\",\"20\"\r\n";
}

// What a register on the damaged file says and does.
std::u16string RegisterFailureMessage(WaybillForm& form) {
  try {
    form.RegisterSender();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), FailureCode::NotInCodePage);
    return SettingsFailureMessage(failure, form.settings_file());
  }
  ADD_FAILURE() << "registered a text holding U+FFFD";
  return {};
}

TEST_F(DamagedFileTest, BytesThatAreNotCodePage932ShowAsReplacementCharactersAndStayInTheFile) {
  // 0x81 0xFF: a lead byte without a trail byte; 0x80 and 0xA0: no character at all;
  // 0x85 0x40: an unassigned pair; 0x82 0xA0: あ.
  const FileState before =
      PlaceFile(settings(), FileWithSender("\x93\x8c\x8b\x9e\x81\xff\x80\xa0", "\x85\x40\x82\xa0"));
  form.Load();

  EXPECT_EQ(form.sender.address.text, u"東京\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(form.sender.name.text, u"\uFFFD@あ");
  EXPECT_EQ(form.preview.sender_address[0].caption, u"東京\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(form.preview.sender_name.caption, u"\uFFFD@あ");
  EXPECT_EQ(form.chosen_printer, 0);
  EXPECT_EQ(form.print_offset_twips, 28);
  EXPECT_TRUE(form.face[0].value);
  // The font button's rewrite would have stored U+FFFD for the bytes: it wrote nothing.
  EXPECT_EQ(StateOf(settings()), before);

  // Registering the damaged boxes again fails the same way and marks the first box that
  // holds a character the file cannot store.
  form.MarkShown();
  EXPECT_NE(RegisterFailureMessage(form).find(u"項目 8 の 3 文字目"), std::u16string::npos);
  EXPECT_EQ(form.sender.address.back_colour, colour::kErrorColor);
  EXPECT_EQ(StateOf(settings()), before);
}

// The name as read is in no list: the printer that kankyo.txt names is not found.
TEST_F(DamagedFileTest, ADamagedPrinterNameOrOffsetChoosesNoneAndIsNeverWrittenBack) {
  const FileState before = PlaceFile(settings(), FileWithSender("Tokyo", "Sato", "off\xfdice", "\xfe 28"));
  form.Load();
  EXPECT_EQ(form.chosen_printer, kNoPrinter);
  EXPECT_EQ(form.printer_state, PrinterState::kGone);
  EXPECT_EQ(form.print_offset_twips, 0);
  EXPECT_EQ(form.offset_caption.caption, u"0.0mm");
  EXPECT_EQ(form.preview.sender_name.caption, u"Sato");
  EXPECT_EQ(StateOf(settings()), before);

  // Registering keeps the file's printer name, which cannot be stored as read: the
  // message names it (item 1, its fourth character) and no box is marked.
  form.MarkShown();
  EXPECT_NE(RegisterFailureMessage(form).find(u"項目 1 の 4 文字目"), std::u16string::npos);
  for (const TextBox& box : form.sender.InOrder()) EXPECT_EQ(box.back_colour, colour::kWindowBackground);
  EXPECT_EQ(StateOf(settings()), before);
}

TEST_F(DamagedFileTest, NulBytesAreKeptAsStored) {
  const std::string nul(1, '\0');
  const std::string bytes = FileWithSender("Tokyo" + nul + "Chiyoda", nul + nul, "office", " 28" + nul);
  PlaceFile(settings(), bytes);
  form.Load();

  EXPECT_EQ(form.sender.address.text, std::u16string(u"Tokyo\0Chiyoda", 13));
  EXPECT_EQ(form.sender.name.text, std::u16string(u"\0\0", 2));
  // Kept in the box, but refused by the start-up check: a control character never reaches
  // the preview or the paper.
  EXPECT_EQ(form.sender.address.back_colour, colour::kErrorColor);
  EXPECT_EQ(form.preview.sender_address[0].caption, u"");
  EXPECT_EQ(form.chosen_printer, 0);
  EXPECT_EQ(form.print_button.caption, u"印刷→office");
  EXPECT_EQ(form.print_offset_twips, 28);
  // The NUL is a character code page 932 holds: the font button's rewrite keeps it, byte
  // for byte.
  EXPECT_EQ(ReadBytes(settings()), bytes);

  // Registered and recalled, it comes back as it was.
  form.MarkShown();
  form.sender.name.text = std::u16string(u"Sato\0", 5);
  form.RegisterSender();
  form.sender.name.text.clear();
  form.RecallSender();
  EXPECT_EQ(form.sender.name.text, std::u16string(u"Sato\0", 5));
  EXPECT_EQ(form.sender.address.text, std::u16string(u"Tokyo\0Chiyoda", 13));
}

}  // namespace
}  // namespace hakobune::testing
