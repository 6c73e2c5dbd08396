// A long day at the window in fast motion: random operator actions (typing, checks, offset
// moves and saves, font choice, register, recall, clears, printer choice, printing) against
// a recording printer, with what must always hold checked after every one of them:
//   - kankyo.txt can always be read back whole;
//   - the preview only ever changes at a check, so it always shows what the last check left;
//   - a handler fails only with a Failure, which the window reports; nothing else escapes;
//   - memory does not grow with the number of actions.
// HAKOBUNE_SOAK_ACTIONS sets the count (5,000 by default; 100,000 for a run by hand) and
// HAKOBUNE_SOAK_SEED the seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "settings/printer_offsets.h"
#include "settings/settings_file.h"
#include "support/form_fixture.h"
#include "waybill/control_table.h"

namespace hakobune::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Mostly what an operator types into that kind of box, so that checks pass and fill the
// preview; now and then anything at all: out-of-range sizes, stray line breaks, characters
// code page 932 cannot store.
std::u16string RandomText(std::mt19937& random, const Control& box) {
  static const std::u16string junk[] = {u"1", u"-",  u"１２３",     u"\r\n", u"\n", u" ",  u"9", u"abc",
                                        u"é", u"𠮷", u"\U0001F600", u"\"",   u",",  u"ｶﾞ", u"35"};
  static const std::u16string sizes[] = {u"10", u"15", u"20", u"25", u"30", u"12.5"};
  static const std::u16string postal_codes[] = {u"1000005", u"100-0005", u"１００－０００５", u"0600000"};
  static const std::u16string telephones[] = {u"03-1234-5678", u"0120-123-456", u"０９０－１２３４－５６７８",
                                              u"06-6123-4567"};
  static const std::u16string addresses[] = {u"東京都千代田区丸の内1-1", u"大阪市北区\r\n梅田一丁目",
                                             u"札幌市\r\n中央区\r\n北一条"};
  static const std::u16string names[] = {u"山田太郎", u"ﾔﾏﾀﾞ", u"株式会社ハコブネ", u"佐藤"};
  static const std::u16string dates[] = {u"0101", u"1231", u"１２２４", u"0230"};
  auto pick = [&random](const auto& list) { return list[random() % std::size(list)]; };
  if (random() % 8 == 0) {
    std::u16string text;
    for (int n = static_cast<int>(random() % 5); n > 0; --n) text += pick(junk);
    return text;
  }
  if (box.size_box) return pick(sizes);
  if (box.field.ends_with("postal_code")) return pick(postal_codes);
  if (box.field.ends_with("telephone")) return pick(telephones);
  if (box.field.ends_with("address")) return pick(addresses);
  if (box.field == "delivery_date") return pick(dates);
  return pick(names);
}

std::vector<std::u16string> Captions(WaybillForm& form) {
  std::vector<std::u16string> captions;
  for (const Label* label : PreviewLabelsOf(form)) captions.push_back(label->caption);
  return captions;
}

TEST(SoakTest, RandomActionsKeepTheFileReadableThePreviewFaithfulAndMemoryFlat) {
  const long actions = EnvironmentNumber("HAKOBUNE_SOAK_ACTIONS", 5000);
  const auto seed = static_cast<std::mt19937::result_type>(EnvironmentNumber("HAKOBUNE_SOAK_SEED", 20261213));
  std::mt19937 random(seed);

  TempFolder folder;
  RecordingPrinter printer;
  printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}, {u"desk", u"Generic", u"lpd://desk"}};
  RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  form.Load();
  form.MarkShown();
  std::vector<Control> boxes;
  for (const Control& control : ControlsOf(form))
    if (std::holds_alternative<TextBox*>(control.target)) boxes.push_back(control);
  std::vector<std::u16string> preview_after_last_check = Captions(form);

  long failures_reported = 0, resident_at_warm_up = 0;
  std::uniform_int_distribution<int> action_kind(0, 13);
  for (long n = 0; n < actions; ++n) {
    const int kind = action_kind(random);
    bool failed = false;
    SCOPED_TRACE("action " + std::to_string(n) + " of kind " + std::to_string(kind) + ", seed " + std::to_string(seed));
    try {
      switch (kind) {
        case 0:
        case 1:
        case 2: {  // typing is what the operator does most
          const Control& box = boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(random)];
          std::get<TextBox*>(box.target)->text = RandomText(random, box);
          break;
        }
        case 3:
          form.CheckDestination();
          break;
        case 4:
          form.CheckSender();
          break;
        case 5:
          random() % 2 ? form.MoveOffsetLeft() : form.MoveOffsetUp();
          break;
        case 6:
          random() % 2 ? form.MoveOffsetRight() : form.MoveOffsetDown();
          break;
        case 7:
          form.SaveOffset();
          break;
        case 8:
          form.ChooseFace(static_cast<std::int16_t>(random() % 2));
          break;
        case 9:
          form.RegisterSender();
          break;
        case 10:
          form.RecallSender();
          break;
        case 11:
          if (random() % 2)
            form.ClearDestination();
          else
            form.ClearSender();
          break;
        case 12:
          form.printer_list.list_index = static_cast<int>(random() % 2);
          form.ChoosePrinter();
          break;
        case 13:
          form.PrintWaybill();
          break;
      }
    } catch (const Failure&) {
      ++failures_reported;  // the window shows these; the model must stay usable
      failed = true;
    } catch (const std::exception& other) {
      FAIL() << "a handler let something other than a Failure escape: " << other.what();
    }
    form.TakeFocusRequest();
    // The recording services keep every call; they are the test's, not the program's memory.
    printer.calls.clear();
    printer.printed.clear();
    printer.calls.shrink_to_fit();
    printer.printed.shrink_to_fit();
    default_printer.calls.clear();
    default_printer.calls.shrink_to_fit();

    if (kind == 3 || kind == 4) preview_after_last_check = Captions(form);
    ASSERT_EQ(Captions(form), preview_after_last_check) << "the preview changed outside a check";
    ASSERT_NO_THROW({
      const SettingsItems items = ReadSettingsItems(folder.path() / "kankyo.txt", kSettingsItemCount);
      ASSERT_EQ(items.size(), static_cast<std::size_t>(kSettingsItemCount));
    });
    // The printers' file reads back whole, and a save leaves there the pair the window shows.
    const PrinterOffsetsReading saved = ReadPrinterOffsets(folder.path() / kPrinterOffsetsFileName);
    ASSERT_TRUE(saved.damaged_lines.empty());
    ASSERT_NE(saved.state, PrinterOffsetsReading::State::kUnreadable);
    if (kind == 7 && !failed && form.chosen_printer != kNoPrinter) {
      ASSERT_EQ(saved.offsets.Of(form.printer_list.entries[static_cast<std::size_t>(form.chosen_printer)]),
                (OffsetPair{form.print_offset_twips, form.print_offset_down_twips}));
    }
    if (n == actions / 10) resident_at_warm_up = ResidentKilobytes();
  }

  const long resident_at_end = ResidentKilobytes();
  std::printf("[ soak ] %ld actions, %ld failures reported, resident %ld kB after warm-up, %ld kB at the end\n",
              actions, failures_reported, resident_at_warm_up, resident_at_end);
  if (!kUnderAddressSanitizer) {
    EXPECT_LT(resident_at_end - resident_at_warm_up, 4096) << "kB grown";
  }
}

}  // namespace
}  // namespace hakobune::testing
