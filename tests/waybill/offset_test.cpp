// The print offset: its caption, the arrow buttons, the save and the 16-bit edge.
#include <gtest/gtest.h>

#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

class OffsetTest : public FormTest {};

TEST_F(OffsetTest, ShowsTheOffsetInMillimetresWithOneDecimal) {
  const std::pair<std::int16_t, std::u16string> cases[] = {
      {0, u"0.0mm"},  {28, u"0.5mm"},   {-28, u"-0.5mm"}, {56, u"1.0mm"},  {-56, u"-1.0mm"},
      {84, u"1.5mm"}, {-84, u"-1.5mm"}, {560, u"10.0mm"}, {14, u"0.25mm"}, {30, u"0.5357143mm"},
  };
  for (const auto& [offset, caption] : cases) {
    form.print_offset_twips = offset;
    form.ShowOffsetCaption();
    EXPECT_EQ(form.offset_caption.caption, caption) << offset;
  }
}

TEST_F(OffsetTest, TheOffsetDownIsShownByTheSameRule) {
  const std::pair<std::int16_t, std::u16string> cases[] = {{0, u"0.0mm"},    {28, u"0.5mm"},   {-28, u"-0.5mm"},
                                                           {-84, u"-1.5mm"}, {560, u"10.0mm"}, {30, u"0.5357143mm"}};
  form.print_offset_twips = 56;
  for (const auto& [offset, caption] : cases) {
    form.print_offset_down_twips = offset;
    form.ShowOffsetCaption();
    EXPECT_EQ(form.offset_down_caption.caption, caption) << offset;
    EXPECT_EQ(form.offset_caption.caption, u"1.0mm") << offset;
  }
}

// Each arrow moves its own offset only, by 28 twips, and stops at the last step that fits
// 16 bits.
TEST_F(OffsetTest, UpAndDownMoveTheOffsetDownOnlyWithinSixteenBits) {
  form.MoveOffsetDown();
  form.MoveOffsetDown();
  form.MoveOffsetUp();
  EXPECT_EQ(form.print_offset_down_twips, 28);
  EXPECT_EQ(form.offset_down_caption.caption, u"0.5mm");
  form.MoveOffsetUp();
  form.MoveOffsetUp();
  EXPECT_EQ(form.print_offset_down_twips, -28);
  EXPECT_EQ(form.offset_down_caption.caption, u"-0.5mm");
  EXPECT_EQ(form.print_offset_twips, 0);
  EXPECT_EQ(form.offset_caption.caption, u"0.0mm");
  form.MoveOffsetRight();
  EXPECT_EQ(form.print_offset_down_twips, -28);

  for (int i = 0; i < 1200; ++i) form.MoveOffsetUp();
  EXPECT_EQ(form.print_offset_down_twips, -32760);
  form.print_offset_down_twips = 32760;
  form.MoveOffsetDown();
  EXPECT_EQ(form.print_offset_down_twips, 32760);
  EXPECT_EQ(form.offset_down_caption.caption, u"585.0mm");
  EXPECT_FALSE(std::filesystem::exists(settings()));
}

TEST_F(OffsetTest, ArrowsMoveByHalfMillimetresAndComeBack) {
  form.MoveOffsetRight();
  EXPECT_EQ(form.print_offset_twips, 28);
  EXPECT_EQ(form.offset_caption.caption, u"0.5mm");
  form.MoveOffsetLeft();
  form.MoveOffsetLeft();
  EXPECT_EQ(form.print_offset_twips, -28);
  EXPECT_EQ(form.offset_caption.caption, u"-0.5mm");
  form.MoveOffsetRight();
  for (int i = 0; i < 20; ++i) form.MoveOffsetRight();
  EXPECT_EQ(form.print_offset_twips, 560);
  EXPECT_EQ(form.offset_caption.caption, u"10.0mm");
  EXPECT_FALSE(std::filesystem::exists(settings()));  // nothing is saved by the arrows
}

TEST_F(OffsetTest, StopsAtTheLastStepThatFitsSixteenBits) {
  for (int i = 0; i < 1200; ++i) form.MoveOffsetRight();
  EXPECT_EQ(form.print_offset_twips, 32760);
  EXPECT_EQ(form.offset_caption.caption, u"585.0mm");
  form.print_offset_twips = -32760;
  form.MoveOffsetLeft();
  EXPECT_EQ(form.print_offset_twips, -32760);
}

TEST_F(OffsetTest, SavingRewritesLineTwoOnly) {
  PlaceFile(settings(), FirstRunBytes());
  const std::pair<std::int16_t, std::string> cases[] = {{28, "\" 28\""}, {-28, "\"-28\""}, {0, "\" 0\""}};
  for (const auto& [offset, line] : cases) {
    form.print_offset_twips = offset;
    form.SaveOffset();
    std::string expected = FirstRunBytes();
    expected.replace(4, 2, line);
    EXPECT_EQ(ReadBytes(settings()), expected) << offset;
  }
}

// kankyo.txt holds the sideways offset alone, as it always has: at every step from 20 to
// the left to 20 to the right, whatever the offset down, its bytes are those of the
// sideways offset alone, and the pair goes to the printers' file.
TEST_F(OffsetTest, KankyoTxtHoldsTheSidewaysOffsetByteForByteAtEveryStep) {
  printer.printers = {{u"Office", u"", u""}};
  form.Load();
  form.printer_list.list_index = 0;
  form.ChoosePrinter();
  const std::string chosen = ReadBytes(settings());
  for (int step = -20; step <= 20; ++step) {
    const auto right = static_cast<std::int16_t>(28 * step);
    form.print_offset_twips = right;
    form.print_offset_down_twips = static_cast<std::int16_t>(-28 * (step % 7));
    form.SaveOffset();
    std::string expected = chosen;
    expected.replace(expected.find("\"\"\r\n"), 2,
                     "\"" + std::string(right >= 0 ? " " : "") + std::to_string(right) + "\"");
    ASSERT_EQ(ReadBytes(settings()), expected) << step;
    const PrinterOffsetsReading saved = ReadPrinterOffsets(folder.path() / kPrinterOffsetsFileName);
    EXPECT_EQ(saved.offsets.printers, (std::vector<PrinterOffset>{{u"Office", {right, form.print_offset_down_twips}}}));
  }
}

TEST_F(OffsetTest, SavingOnAShortFileFailsAndLeavesItAlone) {
  const FileState before = PlaceFile(settings(), ShortFileBytes());
  form.print_offset_twips = 28;
  try {
    form.SaveOffset();
    ADD_FAILURE() << "saving on a short file must fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), FailureCode::PastEndOfFile);
  }
  EXPECT_EQ(StateOf(settings()), before);
}

class PrinterChoiceTest : public FormTest {};

TEST_F(PrinterChoiceTest, ShowsSavesAndRestoresTheChosenPrinter) {
  printer.printers = {{u"home", u"", u""}, {u"office, 2F \"A\"", u"", u""}};
  form.Load();
  form.print_button.caption = u"このプリンターでは印刷できません。";
  form.printer_list.list_index = 1;
  form.ChoosePrinter();
  EXPECT_EQ(form.print_button.caption, u"印刷→office, 2F \"A\"");
  EXPECT_EQ(form.chosen_printer, 1);

  WaybillForm restarted(printer, default_printer, settings());
  restarted.Load();
  EXPECT_EQ(restarted.chosen_printer, 1);
  EXPECT_EQ(restarted.print_button.caption, u"印刷→office, 2F \"A\"");
  // Every other line came back as it was.
  const std::string bytes = ReadBytes(settings());
  EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2), FirstRunBytes().substr(4));
}

TEST_F(PrinterChoiceTest, CaptionAndIndexChangeEvenWhenTheFileIsShort) {
  printer.printers = {{u"home", u"", u""}};
  form.Load();
  const FileState before = PlaceFile(settings(), ShortFileBytes());
  form.printer_list.list_index = 0;
  EXPECT_THROW(form.ChoosePrinter(), Failure);
  EXPECT_EQ(form.print_button.caption, u"印刷→home");
  EXPECT_EQ(form.chosen_printer, 0);
  EXPECT_EQ(StateOf(settings()), before);
}

}  // namespace
}  // namespace hakobune::testing
