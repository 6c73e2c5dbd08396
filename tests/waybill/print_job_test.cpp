#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"

namespace hakobune::testing {
namespace {

constexpr char16_t kCannotPrint[] = u"このプリンターでは印刷できません。";

double PitchAt(double size) { return 220 + 15 * (size - 10); }
double ShiftAt(double size) { return (30 - size) * 7; }
Fixed4 Points(double size) { return Fixed4{static_cast<std::int64_t>(size * 10000)}; }

class PrintJobTest : public FormTest {
 protected:
  PrintJobTest() {
    printer.printers = {{u"Office", u"Generic PDF Printer", u"ipp://office/queue"},
                        {u"Back,room", u"", u"usb://Maker/Model"}};
    form.chosen_printer = 0;
    form.face_name = kGothicFace;
    for (TextBox& box : form.destination_sizes.InOrder()) box.text = u"15";
    for (TextBox& box : form.sender_sizes.InOrder()) box.text = u"15";
  }

  // The printed characters of one caption, found by its first character.
  std::vector<PrintedText> PrintedFrom(char16_t first, std::size_t count) const {
    const auto start = std::find_if(printer.printed.begin(), printer.printed.end(),
                                    [&](const PrintedText& p) { return p.text == std::u16string(1, first); });
    EXPECT_NE(start, printer.printed.end()) << "not printed: " << static_cast<int>(first);
    if (start == printer.printed.end() || printer.printed.end() - start < static_cast<long>(count)) return {};
    return {start, start + static_cast<long>(count)};
  }
};

// --- Every item of the form, at every size box's own size ---

struct Placement {
  Label* label;
  double x;                 // twips from the x origin, as measured on the form
  double y;                 // twips from the page top, before the baseline shift
  const TextBox* size_box;  // nullptr: a mark at 15 points without shift
};

struct OffsetCase {
  std::int16_t right, down;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << "right " << c.right << ", down " << c.down; }

class EveryItem : public PrintJobTest, public ::testing::WithParamInterface<OffsetCase> {};

// At each pair of offsets every item moves right by the one and down by the other.
TEST_P(EveryItem, LandsAtItsPlaceOnTheForm) {
  const auto [offset, down] = GetParam();
  const char16_t* const sizes8[] = {u"30", u"10", u"12", u"15", u"20", u"25"};
  const char16_t* const sizes9[] = {u"11", u"13", u"14", u"16"};
  for (std::size_t i = 0; i < 6; ++i) form.destination_sizes[i].text = sizes8[i];
  for (std::size_t i = 0; i < 4; ++i) form.sender_sizes[i].text = sizes9[i];

  const TextBox* const d[] = {&form.destination_sizes.postal_code,   &form.destination_sizes.telephone,
                              &form.destination_sizes.address,       &form.destination_sizes.name,
                              &form.destination_sizes.delivery_date, &form.destination_sizes.item_name};
  const TextBox* const s[] = {&form.sender_sizes.postal_code, &form.sender_sizes.telephone, &form.sender_sizes.address,
                              &form.sender_sizes.name};
  // Each caption is one full-width character, so a name is one pitch wide and no date
  // digit moves.
  std::vector<Placement> layout;
  const double postal[] = {1559.25, 1990.17, 2426.76, 3005.1, 3441.69, 3872.61, 4303.53};
  const double telephone[] = {1701, 2835, 3969};
  for (std::size_t i = 0; i < 7; ++i)
    layout.push_back({&form.preview.destination_postal_code[i], postal[i], 482.95, d[0]});
  for (std::size_t i = 0; i < 3; ++i)
    layout.push_back({&form.preview.destination_telephone[i], telephone[i], 1078.3, d[1]});
  const double address_y[] = {1673.65, 2155.6, 2637.55};
  for (std::size_t i = 0; i < 3; ++i)
    layout.push_back({&form.preview.destination_address[i], 1134, address_y[i], d[2]});
  layout.push_back({&form.preview.destination_name, 4422 - PitchAt(15), 3119.5, d[3]});
  for (std::size_t i = 0; i < 7; ++i) layout.push_back({&form.preview.sender_postal_code[i], postal[i], 3629.8, s[0]});
  for (std::size_t i = 0; i < 3; ++i) layout.push_back({&form.preview.sender_telephone[i], telephone[i], 4083.4, s[1]});
  layout.push_back({&form.preview.sender_address[0], 1134, 4565.35, s[2]});
  layout.push_back({&form.preview.sender_address[1], 1134, 5041.63, s[2]});
  layout.push_back({&form.preview.sender_name, 4422 - PitchAt(16), 5517.91, s[3]});
  layout.push_back({&form.preview.delivery_date[0], 7333, 1223, d[4]});
  layout.push_back({&form.preview.delivery_date[1], 8222, 1223, d[4]});
  layout.push_back({&form.preview.handling_mark, 5278, 1668, nullptr});
  layout.push_back({&form.preview.item_name, 5386.5, 2223, d[5]});
  layout.push_back({&form.preview.time_band_marks[3], 9300, 1995, nullptr});
  layout.push_back({&form.preview.cool_mark, 8728, 3490, nullptr});

  char16_t unique = u'\u4E00';
  for (const Placement& item : layout) item.label->caption = std::u16string(1, unique++);
  form.preview.time_band_marks[3].caption = u"○";
  form.preview.handling_mark.caption = u"○";
  form.preview.cool_mark.caption = u"○";

  form.print_offset_twips = offset;
  form.print_offset_down_twips = down;
  form.RunPrintJob();
  ASSERT_EQ(printer.printed.size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    SCOPED_TRACE(i);
    const Placement& item = layout[i];
    const PrintedText& printed = printer.printed[i];
    const double size = item.size_box ? TextToDouble(item.size_box->text) : 15;
    const double shift = item.size_box ? ShiftAt(size) : 0;
    EXPECT_EQ(printed.text, item.label->caption);
    EXPECT_EQ(printed.x, static_cast<float>(offset + item.x));
    EXPECT_EQ(printed.y, static_cast<float>(down + item.y + shift));
    EXPECT_EQ(printed.font_size, Points(size));
    EXPECT_EQ(printed.font_name, kGothicFace);
  }
}

INSTANTIATE_TEST_SUITE_P(Offsets, EveryItem,
                         ::testing::Values(OffsetCase{0, 0}, OffsetCase{56, 0}, OffsetCase{-28, 0}, OffsetCase{0, 28},
                                           OffsetCase{56, -28}, OffsetCase{-32760, 32760}));

struct PostalSizeCase {
  const char16_t* size;
  float y;
};

void PrintTo(const PostalSizeCase& c, std::ostream* os) { *os << "size " << Utf8(c.size); }

class FirstPostalCodeCharacter : public PrintJobTest, public ::testing::WithParamInterface<PostalSizeCase> {};

TEST_P(FirstPostalCodeCharacter, FollowsTheSizeDownwards) {
  const PostalSizeCase& c = GetParam();
  form.preview.destination_postal_code[0].caption = u"1";
  form.destination_sizes.postal_code.text = c.size;
  form.RunPrintJob();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].x, 1559.25f);
  EXPECT_EQ(printer.printed[0].y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstPostalCodeCharacter,
                         ::testing::Values(PostalSizeCase{u"30", 482.95f}, PostalSizeCase{u"10", 622.95f},
                                           PostalSizeCase{u"20", 552.95f}));

struct NameCase {
  const char* what;
  std::u16string name;
  const char16_t* size;
  double x;  // from the x origin
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

const NameCase kNameCases[] = {
    {"four full-width characters at 15 points", u"山田太郎", u"15", 3242},
    {"eight half-width characters have the same width", u"ﾔﾏﾀﾞﾀﾛｳ.", u"15", 3242},
    {"an odd byte count gives half a pitch", u"ABC", u"15", 4422 - 1.5 * 295},
    {"a full-width space counts full width here", u"山田　太郎", u"15", 4422 - 5 * 295.0},
    {"at 30 points", u"山田太郎", u"30", 4422 - 4 * 520.0},
};

class Names : public PrintJobTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Names, AreRightAlignedByTheirEstimatedWidth) {
  const NameCase& c = GetParam();
  form.print_offset_twips = 56;
  form.preview.destination_name.caption = c.name;
  form.preview.sender_name.caption = c.name;
  form.destination_sizes.name.text = c.size;
  form.sender_sizes.name.text = c.size;
  form.RunPrintJob();
  ASSERT_EQ(printer.printed.size(), 2 * c.name.size());
  EXPECT_EQ(printer.printed.front().x, static_cast<float>(56 + c.x));
  EXPECT_EQ(printer.printed[c.name.size()].x, static_cast<float>(56 + c.x));
}

INSTANTIATE_TEST_SUITE_P(Cases, Names, ::testing::ValuesIn(kNameCases));

struct DateCase {
  std::u16string month, day;
  const char16_t* size;
  double month_x, day_x;
};

void PrintTo(const DateCase& c, std::ostream* os) {
  *os << "month " << Utf8(c.month) << ", day " << Utf8(c.day) << " at " << Utf8(c.size);
}

const DateCase kDateCases[] = {
    {u"1", u"5", u"20", 7518, 8407},
    {u"12", u"25", u"20", 7333, 8222},
    {u"1", u"25", u"15", 7333 + 147.5, 8222},  // half the pitch without rounding
    {u"１", u"５", u"20", 7333, 8222},         // a full-width digit is two bytes
};

class MonthAndDay : public PrintJobTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(MonthAndDay, AOneDigitMonthOrDayMovesRightByHalfThePitch) {
  const DateCase& c = GetParam();
  form.preview.delivery_date[0].caption = c.month;
  form.preview.delivery_date[1].caption = c.day;
  form.destination_sizes.delivery_date.text = c.size;
  form.RunPrintJob();
  ASSERT_EQ(printer.printed.size(), c.month.size() + c.day.size());
  EXPECT_EQ(printer.printed.front().x, static_cast<float>(c.month_x));
  EXPECT_EQ(printer.printed[c.month.size()].x, static_cast<float>(c.day_x));
  EXPECT_EQ(printer.printed.front().y, static_cast<float>(1223 + ShiftAt(TextToDouble(c.size))));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonthAndDay, ::testing::ValuesIn(kDateCases));

struct MarkCase {
  std::u16string mark;
  double circle_offset;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << "\"" << Utf8(c.mark) << "\""; }

class MarkCircles : public PrintJobTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkCircles, LandOnTheFormsPrintedWords) {
  const MarkCase& c = GetParam();
  form.preview.handling_mark.caption = c.mark;
  form.preview.cool_mark.caption = c.mark;
  form.destination_sizes.item_name.text = u"30";  // the group before the cool mark is printed at another size
  form.RunPrintJob();
  std::vector<PrintedText> circles;
  for (const PrintedText& p : printer.printed)
    if (p.text == u"○") circles.push_back(p);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].x, static_cast<float>(5278 + c.circle_offset));
  EXPECT_EQ(circles[0].y, 1668.0f);
  EXPECT_EQ(circles[1].x, static_cast<float>(8728 + c.circle_offset));
  EXPECT_EQ(circles[1].y, 3490.0f);
  EXPECT_EQ(circles[1].font_size, Points(15));
}

// The captions that the destination check puts in the marks.
INSTANTIATE_TEST_SUITE_P(Captions, MarkCircles,
                         ::testing::Values(MarkCase{u" ○      　", 147}, MarkCase{u"  　　○   ", 588}));

struct TimeBandCase {
  const char* what;
  std::vector<std::u16string> captions;
  std::vector<float> printed_y;
};

void PrintTo(const TimeBandCase& c, std::ostream* os) { *os << c.what; }

const TimeBandCase kTimeBandCases[] = {
    {"two circles", {u"", u"", u"○", u"", u"○", u""}, {1551}},
    {"the last band", {u"", u"", u"", u"", u"", u"○"}, {2940}},
    {"none", {u"", u"", u"", u"", u"", u""}, {}},
    {"only an exact circle counts", {u" ○", u"◯", u"○○", u"", u"○", u""}, {2440}},
};

class TimeBand : public PrintJobTest, public ::testing::WithParamInterface<TimeBandCase> {};

TEST_P(TimeBand, OnlyTheFirstCircleIsPrinted) {
  const TimeBandCase& c = GetParam();
  for (std::size_t i = 0; i < 6; ++i) form.preview.time_band_marks[i].caption = c.captions[i];
  form.RunPrintJob();
  std::vector<float> ys;
  for (const PrintedText& p : printer.printed) {
    EXPECT_EQ(p.x, 9300.0f);
    ys.push_back(p.y);
  }
  EXPECT_EQ(ys, c.printed_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeBand, ::testing::ValuesIn(kTimeBandCases));

struct InvalidSizeCase {
  const char* what;
  TextBox& (*box)(WaybillForm&);
  const char16_t* text;
  Label& (*label)(WaybillForm&);
  double x, y;
  double size_used;
};

void PrintTo(const InvalidSizeCase& c, std::ostream* os) { *os << c.what; }

TextBox& TelephoneSize(WaybillForm& form) { return form.destination_sizes.telephone; }
TextBox& PostalCodeSize(WaybillForm& form) { return form.destination_sizes.postal_code; }
TextBox& ItemNameSize(WaybillForm& form) { return form.destination_sizes.item_name; }
Label& FirstTelephonePart(WaybillForm& form) { return form.preview.destination_telephone[0]; }
Label& FirstPostalCodeDigit(WaybillForm& form) { return form.preview.destination_postal_code[0]; }
Label& ItemName(WaybillForm& form) { return form.preview.item_name; }

const InvalidSizeCase kInvalidSizeCases[] = {
    {"not a number", TelephoneSize, u"abc", FirstTelephonePart, 1701, 1078.3, 20},
    {"a size the printer refuses", TelephoneSize, u"0", FirstTelephonePart, 1701, 1078.3, 20},
    {"an empty box", TelephoneSize, u"", FirstTelephonePart, 1701, 1078.3, 20},
    {"the first group keeps the printer's own size", PostalCodeSize, u"x", FirstPostalCodeDigit, 1559.25, 482.95, 12},
    {"after a mark, the size is 15", ItemNameSize, u"?", ItemName, 5386.5, 2223, 15},
    {"a size outside 10 to 30 is used as it is", TelephoneSize, u"40", FirstTelephonePart, 1701, 1078.3, 40},
};

class ASizeBoxWithoutAValidSize : public PrintJobTest, public ::testing::WithParamInterface<InvalidSizeCase> {};

TEST_P(ASizeBoxWithoutAValidSize, PrintsItsGroupAtTheSizeBefore) {
  const InvalidSizeCase& c = GetParam();
  form.destination_sizes.postal_code.text = u"20";
  form.destination_sizes.telephone.text = u"25";
  c.box(form).text = c.text;
  c.label(form).caption = u"漢";
  form.preview.handling_mark.caption = u"○";
  printer.font_size = Points(12);
  form.RunPrintJob();
  const std::vector<PrintedText> item = PrintedFrom(u'漢', 1);
  ASSERT_EQ(item.size(), 1u);
  EXPECT_EQ(item[0].font_size, Points(c.size_used));
  EXPECT_EQ(item[0].x, static_cast<float>(c.x));
  EXPECT_EQ(item[0].y, static_cast<float>(c.y + ShiftAt(c.size_used)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ASizeBoxWithoutAValidSize, ::testing::ValuesIn(kInvalidSizeCases));

TEST_F(PrintJobTest, StepsRunInOrderAndTheDocumentIsEnded) {
  form.preview.destination_postal_code[0].caption = u"1";
  printer.selected = 1;
  form.RunPrintJob();
  const std::vector<std::string> start = {"Printers",     "EndDoc",      "SelectPrinter",
                                          "SetDrawWidth", "SetFaceName", "SetFontSize"};
  ASSERT_GT(printer.calls.size(), start.size());
  EXPECT_TRUE(std::equal(start.begin(), start.end(), printer.calls.begin()));
  EXPECT_EQ(printer.calls.back(), "EndDoc");
  EXPECT_EQ(std::count(printer.calls.begin(), printer.calls.end(), "SetFontSize"), 13);
  EXPECT_EQ(printer.selected, 0);
  EXPECT_EQ(printer.draw_width, 10);
  EXPECT_EQ(printer.documents_ended, 1);
  // The marks' size is the last one set and stays.
  EXPECT_EQ(printer.font_size, Points(15));
  EXPECT_EQ(form.char_pitch, 295.0f);
}

class TheChosenPrinter : public PrintJobTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(TheChosenPrinter, BecomesTheDefaultBeforeAnythingElse) {
  const std::int16_t index = GetParam();
  std::vector<std::string> printer_calls_before;
  default_printer.before = [&] { printer_calls_before = printer.calls; };
  form.chosen_printer = index;
  form.RunPrintJob();
  ASSERT_EQ(default_printer.calls.size(), 1u);
  const PrinterInfo& chosen = printer.printers[static_cast<std::size_t>(index)];
  // Names with commas and an empty driver name are handed over as they are.
  EXPECT_EQ(default_printer.calls[0].device_name, chosen.device_name);
  EXPECT_EQ(default_printer.calls[0].driver_name, chosen.driver_name);
  EXPECT_EQ(default_printer.calls[0].port, chosen.port);
  EXPECT_EQ(printer_calls_before, std::vector<std::string>{"Printers"});
  EXPECT_EQ(printer.selected, index);
}

INSTANTIATE_TEST_SUITE_P(Printers, TheChosenPrinter, ::testing::Values(0, 1));

TEST_F(PrintJobTest, AFailingDefaultPrinterSettingGoesUnnoticed) {
  default_printer.before = [] { throw Failure(FailureCode::PrinterFailure, "no scheduler"); };
  form.preview.destination_postal_code[0].caption = u"1";
  form.print_button.caption = u"印刷→Office";
  form.RunPrintJob();
  EXPECT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.documents_ended, 1);
  EXPECT_EQ(form.print_button.caption, u"印刷→Office");
}

TEST_F(PrintJobTest, AChosenPrinterBeyondTheListPrintsOnThePrinterAlreadyChosen) {
  printer.selected = 1;
  form.chosen_printer = 2;
  form.preview.destination_postal_code[0].caption = u"1";
  form.RunPrintJob();
  EXPECT_TRUE(default_printer.calls.empty());
  EXPECT_EQ(printer.selected, 1);
  EXPECT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.documents_ended, 1);
}

TEST_F(PrintJobTest, APrinterFailureEndsTheJobWithoutEndingTheDocument) {
  form.preview.destination_postal_code = {Label{u"1"}, Label{u"2"}, Label{u"3"}, Label{u"4"},
                                          Label{u"5"}, Label{u"6"}, Label{u"7"}};
  form.preview.item_name.caption = u"食品";
  int prints = 0;
  printer.before = [&](const std::string& name) {
    if (name == "PrintText" && ++prints == 5) throw Failure(FailureCode::PrinterFailure, "queue gone");
  };
  form.RunPrintJob();
  EXPECT_EQ(form.print_button.caption, kCannotPrint);
  EXPECT_EQ(printer.printed.size(), 4u);
  EXPECT_EQ(printer.calls.back(), "PrintText");  // nothing after the failing call
  EXPECT_EQ(printer.documents_ended, 0);
  EXPECT_TRUE(printer.document_open);

  // The next job's first steps end the document left open.
  printer.before = nullptr;
  printer.calls.clear();
  form.RunPrintJob();
  EXPECT_EQ(printer.documents_ended, 2);
  EXPECT_EQ(printer.printed.size(), 4u + 9u);
}

class APrinterFailureAtAnEarlyStep : public PrintJobTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(APrinterFailureAtAnEarlyStep, AlsoEndsTheJob) {
  const std::string failing = GetParam();
  form.print_button.caption = u"印刷→Office";
  printer.before = [&](const std::string& name) {
    if (name == failing) throw Failure(FailureCode::PrinterFailure, "refused");
  };
  form.preview.destination_postal_code[0].caption = u"1";
  form.RunPrintJob();
  EXPECT_EQ(form.print_button.caption, kCannotPrint);
  EXPECT_EQ(printer.calls.back(), failing);
  EXPECT_TRUE(printer.printed.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, APrinterFailureAtAnEarlyStep,
                         ::testing::Values("EndDoc", "SelectPrinter", "SetFaceName", "SetFontSize"));

struct OrdinaryFailureCase {
  const char* what;
  std::string failing;
  int failing_call;  // which call of that name fails
  std::vector<std::u16string> printed;
};

void PrintTo(const OrdinaryFailureCase& c, std::ostream* os) { *os << c.what; }

const OrdinaryFailureCase kOrdinaryFailureCases[] = {
    {"a character stops its item; the next item goes on", "PrintText", 2, {u"1", u"4", u"食", u"品"}},
    {"the first end of document", "EndDoc", 1, {u"1", u"2", u"3", u"4", u"食", u"品"}},
    {"choosing the printer", "SelectPrinter", 1, {u"1", u"2", u"3", u"4", u"食", u"品"}},
};

class AnOrdinaryFailure : public PrintJobTest, public ::testing::WithParamInterface<OrdinaryFailureCase> {};

TEST_P(AnOrdinaryFailure, SkipsJustThatStepOrItem) {
  const OrdinaryFailureCase& c = GetParam();
  form.preview.destination_postal_code[0].caption = u"123";
  form.preview.destination_postal_code[1].caption = u"4";
  form.preview.item_name.caption = u"食品";
  int seen = 0;
  printer.before = [&](const std::string& name) {
    if (name == c.failing && ++seen == c.failing_call) throw Failure(FailureCode::InvalidArgument, "refused");
  };
  form.print_button.caption = u"印刷→Office";
  form.RunPrintJob();
  std::vector<std::u16string> texts;
  for (const PrintedText& p : printer.printed) texts.push_back(p.text);
  EXPECT_EQ(texts, c.printed);
  EXPECT_EQ(printer.calls.back(), "EndDoc");
  EXPECT_EQ(form.print_button.caption, u"印刷→Office");
}

INSTANTIATE_TEST_SUITE_P(Cases, AnOrdinaryFailure, ::testing::ValuesIn(kOrdinaryFailureCases));

// Only a Failure is passed over: anything else is a programming error, which no step may
// hide, and it leaves the job at once.
TEST_F(PrintJobTest, AnErrorThatIsNoFailureLeavesTheJobAtOnce) {
  form.preview.destination_postal_code[0].caption = u"1";
  form.print_button.caption = u"印刷→Office";
  printer.before = [](const std::string& name) {
    if (name == "SetDrawWidth") throw std::logic_error("a programming error");
  };
  EXPECT_THROW(form.RunPrintJob(), std::logic_error);
  EXPECT_EQ(printer.calls.back(), "SetDrawWidth");
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_EQ(form.print_button.caption, u"印刷→Office");
}

TEST_F(PrintJobTest, AnErrorThatIsNoFailureInTheDefaultPrinterSettingLeavesTheJob) {
  default_printer.before = [] { throw std::logic_error("a programming error"); };
  form.preview.destination_postal_code[0].caption = u"1";
  EXPECT_THROW(form.RunPrintJob(), std::logic_error);
  EXPECT_EQ(printer.calls, std::vector<std::string>{"Printers"});
  EXPECT_TRUE(printer.printed.empty());
}

// A printer whose font size cannot be read back.
class UnreadableSizePrinter : public RecordingPrinter {
 public:
  Fixed4 FontSize() const override { throw Failure(FailureCode::InvalidArgument, "size unknown"); }
};

TEST(PrintJobUnreadableSize, PitchAndShiftStayAsTheyWereAndTheJobGoesOn) {
  UnreadableSizePrinter printer;
  printer.printers = {{u"Office", u"", u""}};
  RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer);
  form.chosen_printer = 0;
  for (TextBox& box : form.destination_sizes.InOrder()) box.text = u"20";
  form.char_pitch = 250;
  form.baseline_shift = 126;
  form.preview.destination_postal_code[0].caption = u"12";
  form.preview.item_name.caption = u"食";
  form.RunPrintJob();
  ASSERT_EQ(printer.printed.size(), 3u);
  EXPECT_EQ(printer.printed[1].x, 1559.25f + 125);
  EXPECT_EQ(printer.printed[1].y, static_cast<float>(482.95 + 126));
  EXPECT_EQ(printer.printed[2].x, 5386.5f);
  EXPECT_EQ(printer.documents_ended, 1);
}

TEST_F(PrintJobTest, PrintButtonWithoutAPrinterDoesNothing) {
  form.chosen_printer = kNoPrinter;
  form.preview.destination_postal_code[0].caption = u"1";
  form.print_button.caption = u"プリンターの登録ナシ";
  form.PrintWaybill();
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_TRUE(default_printer.calls.empty());
  EXPECT_EQ(form.print_button.caption, u"プリンターの登録ナシ");

  form.chosen_printer = 1;
  form.PrintWaybill();
  EXPECT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.selected, 1);
}

}  // namespace
}  // namespace hakobune::testing
