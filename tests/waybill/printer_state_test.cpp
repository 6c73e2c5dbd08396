// What the print button says of the printer: none chosen, at hand, gone, or a printing
// service out of reach; the list read again finding the printer when it is back; and
// kankyo.txt naming the saved printer whatever the list held.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settings/printer_offsets.h"
#include "settings/settings_test_support.h"

namespace hakobune::testing {
namespace {

// A first-run file whose line 1 names `printer` and line 2 holds `offset`.
std::string NamingPrinter(const std::string& printer, const std::string& offset = "") {
  return "\"" + printer + "\"\r\n\"" + offset + "\"\r\n" +
         FirstRunBytes().substr(std::string("\"\"\r\n\"\"\r\n").size());
}

struct StartCase {
  const char* name;
  std::string saved;
  bool reached;
  PrinterState state;
  std::int16_t chosen;
  std::u16string caption;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

const StartCase kStartCases[] = {
    {"nothing saved", "", true, PrinterState::kNoneChosen, kNoPrinter, u"プリンターの登録ナシ"},
    {"saved and listed", "office", true, PrinterState::kReady, 1, u"印刷→office"},
    {"saved, not listed", "annex", true, PrinterState::kGone, kNoPrinter, u"プリンターが\n見つかりません"},
    {"saved, service down", "office", false, PrinterState::kServiceUnreachable, kNoPrinter,
     u"印刷サービスに\n接続できません"},
    {"nothing saved, service down", "", false, PrinterState::kServiceUnreachable, kNoPrinter,
     u"印刷サービスに\n接続できません"},
};

class PrinterAtStart : public FormTest, public ::testing::WithParamInterface<StartCase> {};

// Start-up keeps the file's bytes whatever it found: the saved name stays for the next start.
TEST_P(PrinterAtStart, ShowsWhatStandsBetweenThePrinterAndAPrintAndKeepsTheFile) {
  const StartCase& c = GetParam();
  PlaceFile(settings(), NamingPrinter(c.saved));
  printer.printers = {{u"home", u"", u""}, {u"office", u"", u""}};
  printer.service_reached = c.reached;
  form.Load();
  EXPECT_EQ(form.printer_state, c.state);
  EXPECT_EQ(form.chosen_printer, c.chosen);
  EXPECT_EQ(form.print_button.caption, c.caption);
  EXPECT_EQ(ReadBytes(settings()), NamingPrinter(c.saved));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrinterAtStart, ::testing::ValuesIn(kStartCases));

class PrinterStateTest : public FormTest {};

// CUPS down at start: the saved printer keeps its name and its pair of offsets, saving an
// offset meanwhile keeps line 1 and saves the pair as the printer's, and the printer is
// taken again, at its new place in the list, once the list is read with it back.
TEST_F(PrinterStateTest, APrinterOutOfReachAtStartIsTakenAgainWhenItIsBack) {
  PlaceFile(settings(), NamingPrinter("office", " 56"));
  WritePrinterOffsets(PrinterOffsetsFileBeside(settings()), {{{u"office", {56, -28}}}});
  printer.printers = {{u"home", u"", u""}, {u"office", u"", u""}};
  printer.service_reached = false;
  form.Load();
  ASSERT_EQ(form.printer_state, PrinterState::kServiceUnreachable);
  EXPECT_TRUE(form.printer_list.entries.empty());
  EXPECT_EQ(form.print_offset_twips, 56);
  EXPECT_EQ(form.print_offset_down_twips, -28);
  form.PrintWaybill();
  EXPECT_EQ(printer.calls, std::vector<std::string>{"ReadPrinters"}) << "nothing is sent while no printer is at hand";

  form.MoveOffsetDown();
  form.SaveOffset();
  form.ReadPrintersAgain();
  EXPECT_EQ(form.printer_state, PrinterState::kServiceUnreachable);
  EXPECT_EQ(ReadBytes(settings()), NamingPrinter("office", " 56"));
  EXPECT_EQ(ReadPrinterOffsets(PrinterOffsetsFileBeside(settings())).offsets.Of(u"office").down, 0);

  printer.service_reached = true;
  printer.printers = {{u"office", u"", u""}, {u"home", u"", u""}};
  form.ReadPrintersAgain();
  EXPECT_EQ(form.printer_state, PrinterState::kReady);
  EXPECT_EQ(form.chosen_printer, 0);
  EXPECT_EQ(form.print_button.caption, u"印刷→office");
  EXPECT_EQ(form.print_offset_down_twips, 0);
  form.preview.destination_postal_code[0].caption = std::u16string(1, u'1');
  form.PrintWaybill();
  EXPECT_EQ(printer.selected, 0);
  EXPECT_EQ(printer.documents_ended, 1);
  EXPECT_EQ(form.TakePrintedOn(), std::optional<std::u16string>(u"office"));
  EXPECT_EQ(form.TakePrintedOn(), std::nullopt) << "told once";
  EXPECT_EQ(ReadBytes(settings()), NamingPrinter("office", " 56"));
}

// A printer removed while the window is open is gone on the next reading, and the list's
// selection follows its entry, not its number.
TEST_F(PrinterStateTest, APrinterRemovedIsGoneAndTheSelectionFollowsItsEntry) {
  printer.printers = {{u"home", u"", u""}, {u"office", u"", u""}, {u"annex", u"", u""}};
  form.Load();
  form.printer_list.list_index = 1;
  form.ChoosePrinter();
  form.printer_list.list_index = 2;  // selected, not (yet) chosen

  printer.printers = {{u"annex", u"", u""}, {u"home", u"", u""}};
  form.ReadPrintersAgain();
  EXPECT_EQ(form.printer_state, PrinterState::kGone);
  EXPECT_EQ(form.wanted_printer, u"office");
  EXPECT_EQ(form.chosen_printer, kNoPrinter);
  EXPECT_EQ(form.printer_list.list_index, 0);
  EXPECT_EQ(ReadBytes(settings()).substr(0, 10), "\"office\"\r\n");
  form.PrintWaybill();
  EXPECT_EQ(form.TakePrintedOn(), std::nullopt);

  // Choosing another printer is the operator's choice, and kankyo.txt follows it.
  form.printer_list.list_index = 1;
  form.ChoosePrinter();
  EXPECT_EQ(form.printer_state, PrinterState::kReady);
  EXPECT_EQ(form.print_button.caption, u"印刷→home");
  EXPECT_EQ(ReadBytes(settings()).substr(0, 8), "\"home\"\r\n");
}

}  // namespace
}  // namespace hakobune::testing
