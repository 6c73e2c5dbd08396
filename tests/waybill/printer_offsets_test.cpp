// Each printer keeps its own pair of offsets: choosing a printer restores its pair, a
// restart restores the chosen one's, kankyo.txt keeps naming the chosen printer and its
// sideways offset, and a damaged printers' file costs only what cannot be read.
#include <gtest/gtest.h>

#include "settings/printer_offsets.h"
#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

class PrinterOffsetsTest : public FormTest {
 protected:
  PrinterOffsetsTest() {
    printer.printers = {{u"Office", u"", u""}, {u"倉庫, 1階 \"B\"", u"", u""}, {u"Home", u"", u""}};
  }

  std::filesystem::path offsets_file() const { return folder.path() / kPrinterOffsetsFileName; }

  static void Choose(WaybillForm& on, int index) {
    on.printer_list.list_index = index;
    on.ChoosePrinter();
  }

  // Moves `on` by whole steps with the arrow buttons, as the operator does, and saves.
  static void AlignAndSave(WaybillForm& on, int right_steps, int down_steps) {
    for (int i = 0; i < std::abs(right_steps); ++i) right_steps > 0 ? on.MoveOffsetRight() : on.MoveOffsetLeft();
    for (int i = 0; i < std::abs(down_steps); ++i) down_steps > 0 ? on.MoveOffsetDown() : on.MoveOffsetUp();
    on.SaveOffset();
  }

  static std::vector<std::u16string> Shown(const WaybillForm& on) {
    return {on.print_button.caption, on.offset_caption.caption, on.offset_down_caption.caption};
  }
};

TEST_F(PrinterOffsetsTest, ChoosingAPrinterRestoresItsPairAndARestartRestoresTheChosenOnes) {
  form.Load();
  EXPECT_EQ(form.TakeOffsetsNotice(), std::nullopt) << "the first start has nothing to tell";
  Choose(form, 0);
  AlignAndSave(form, 2, -1);  // Office: 56, -28
  Choose(form, 1);
  EXPECT_EQ(Shown(form), (std::vector<std::u16string>{u"印刷→倉庫, 1階 \"B\"", u"0.0mm", u"0.0mm"}));
  AlignAndSave(form, -1, 3);  // the warehouse: -28, 84
  Choose(form, 2);
  EXPECT_EQ(Shown(form), (std::vector<std::u16string>{u"印刷→Home", u"0.0mm", u"0.0mm"}));
  form.MoveOffsetDown();  // moved but not saved: choosing another printer forgets it
  Choose(form, 0);
  EXPECT_EQ(Shown(form), (std::vector<std::u16string>{u"印刷→Office", u"1.0mm", u"-0.5mm"}));
  EXPECT_EQ(form.print_offset_down_twips, -28);
  Choose(form, 2);
  EXPECT_EQ(form.print_offset_down_twips, 0);
  Choose(form, 1);
  EXPECT_EQ(Shown(form), (std::vector<std::u16string>{u"印刷→倉庫, 1階 \"B\"", u"-0.5mm", u"1.5mm"}));

  for (int chosen : {1, 0}) {
    Choose(form, chosen);
    WaybillForm restarted(printer, default_printer, settings());
    restarted.Load();
    EXPECT_EQ(Shown(restarted), Shown(form)) << chosen;
    EXPECT_EQ(restarted.TakeOffsetsNotice(), std::nullopt);
    Choose(restarted, 1 - chosen);
    Choose(form, 1 - chosen);
    EXPECT_EQ(Shown(restarted), Shown(form)) << chosen;
  }
  // Printing uses the pair of the printer chosen.
  Choose(form, 0);
  form.preview.destination_postal_code[0].caption = u"1";
  form.destination_sizes.postal_code.text = u"30";
  form.PrintWaybill();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].x, 1559.25f + 56);
  EXPECT_EQ(printer.printed[0].y, 482.95f - 28);
}

// Line 2 of kankyo.txt follows the chosen printer, and is left as it was read when the
// chosen printer's offset is what it already says: a file written by a version without
// the printers' file keeps its bytes when the same printer is chosen again.
TEST_F(PrinterOffsetsTest, KankyoTxtLineTwoFollowsTheChosenPrinterAndKeepsItsBytesWhenItAgrees) {
  form.Load();
  const std::string first_run = ReadBytes(settings());
  Choose(form, 2);
  std::string expected = first_run;
  expected.replace(0, 2, "\"Home\"");
  EXPECT_EQ(ReadBytes(settings()), expected) << "line 2 stays \"\" for an offset of 0";

  AlignAndSave(form, 1, 1);
  Choose(form, 0);
  expected.replace(0, expected.find("\r\n"), "\"Office\"");
  expected.replace(expected.find("\r\n") + 2, 2, "\" 0\"");
  EXPECT_EQ(ReadBytes(settings()), expected);
  Choose(form, 2);
  EXPECT_EQ(ReadBytes(settings()).substr(0, 15), "\"Home\"\r\n\" 28\"\r\n");
}

// A version that kept only kankyo.txt saved Office's sideways offset there. The update
// shows it at start, keeps it when another printer is chosen, and brings it back.
TEST_F(PrinterOffsetsTest, AnOffsetSavedOnlyInKankyoTxtIsKeptForItsPrinter) {
  SettingsItems items = FirstRunItems();
  items[0] = u"Office";
  items[1] = u" 84";
  WriteSettingsFile(settings(), items);
  form.Load();
  EXPECT_EQ(form.print_offset_twips, 84);
  EXPECT_EQ(form.print_offset_down_twips, 0);
  const std::optional<WaybillForm::Notice> notice = form.TakeOffsetsNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_FALSE(notice->must_be_seen);
  EXPECT_NE(notice->text.find(u"insatu-ichi.txt"), std::u16string::npos);

  Choose(form, 0);
  EXPECT_EQ(form.print_offset_twips, 84);
  EXPECT_FALSE(std::filesystem::exists(offsets_file())) << "nothing to keep yet";
  Choose(form, 2);
  EXPECT_EQ(form.print_offset_twips, 0);
  Choose(form, 0);
  EXPECT_EQ(form.print_offset_twips, 84);
  EXPECT_EQ(ReadBytes(settings()).substr(0, 17), "\"Office\"\r\n\" 84\"\r\n");
}

// What cannot be read is 0, what can is used, and the operator is told in one line that
// must be seen; the next save writes a whole file again.
TEST_F(PrinterOffsetsTest, ADamagedFileGivesZeroForWhatCannotBeReadAndKeepsTheRest) {
  SettingsItems items = FirstRunItems();
  items[0] = u"Office";
  items[1] = u" 56";
  WriteSettingsFile(settings(), items);
  WriteBytes(offsets_file(),
             "# notes\n"
             "56\tabc\tOffice\n"
             "-28\t84\t\xe5\x80\x89\xe5\xba\xab, 1\xe9\x9a\x8e \"B\"\n"
             "28\t28\t\x91\x71\x8c\xc9\n"  // a name in code page 932
             "999999\t28\tHome\n");
  form.Load();
  EXPECT_EQ(Shown(form), (std::vector<std::u16string>{u"印刷→Office", u"1.0mm", u"0.0mm"}));
  const std::optional<WaybillForm::Notice> notice = form.TakeOffsetsNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_TRUE(notice->must_be_seen);
  EXPECT_EQ(
      notice->text,
      u"「insatu-ichi.txt」の 2、4、5 行目を読めないので、読めない印刷位置は 0 です。ほかの行はそのまま使います。");
  EXPECT_EQ(notice->text.find(u'\n'), std::u16string::npos);

  Choose(form, 1);
  EXPECT_EQ(Shown(form), (std::vector<std::u16string>{u"印刷→倉庫, 1階 \"B\"", u"-0.5mm", u"1.5mm"}));
  Choose(form, 2);
  EXPECT_EQ(Shown(form), (std::vector<std::u16string>{u"印刷→Home", u"0.0mm", u"0.5mm"}));
  form.SaveOffset();
  const PrinterOffsetsReading saved = ReadPrinterOffsets(offsets_file());
  EXPECT_TRUE(saved.damaged_lines.empty());
  EXPECT_EQ(saved.offsets.printers,
            (std::vector<PrinterOffset>{{u"Office", {56, 0}}, {u"倉庫, 1階 \"B\"", {-28, 84}}, {u"Home", {0, 28}}}));
}

// A printers' file that exists but cannot be read (here a folder in its place) gives 0 and
// a line to see, and a save does not write over it, since that would lose every other
// printer's pair; kankyo.txt is saved as before.
TEST_F(PrinterOffsetsTest, AFileThatCannotBeReadIsToldOfAndNotWrittenOver) {
  form.Load();
  Choose(form, 0);
  std::filesystem::create_directory(offsets_file());
  WaybillForm restarted(printer, default_printer, settings());
  restarted.Load();
  const std::optional<WaybillForm::Notice> notice = restarted.TakeOffsetsNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_TRUE(notice->must_be_seen);
  restarted.MoveOffsetRight();
  try {
    restarted.SaveOffset();
    ADD_FAILURE() << "the save must fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), FailureCode::NoAccess);
    EXPECT_EQ(SettingsFailureMessage(failure, settings()), u"ファイルにアクセスできません: insatu-ichi.txt");
  }
  EXPECT_TRUE(std::filesystem::is_directory(offsets_file()));
  EXPECT_EQ(ReadBytes(settings()).substr(0, 17), "\"Office\"\r\n\" 28\"\r\n");
}

// With no printer chosen there is no pair to keep: kankyo.txt is saved, nothing else.
TEST_F(PrinterOffsetsTest, NoPrinterChosenSavesKankyoTxtOnly) {
  form.Load();
  ASSERT_EQ(form.chosen_printer, kNoPrinter);
  AlignAndSave(form, 1, 1);
  EXPECT_EQ(ReadBytes(settings()).substr(0, 10), "\"\"\r\n\" 28\"\r");
  EXPECT_FALSE(std::filesystem::exists(offsets_file()));
}

}  // namespace
}  // namespace hakobune::testing
