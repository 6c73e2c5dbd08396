// Both checks on any box texts and sizes, once the window is shown: neither may throw, and
// what they leave must hold together. A box a check rewrote is in its normal form (the
// address cut to its lines with CR LF breaks only, the date four characters); no preview
// label but the names and the item name, which show their boxes as typed, holds a line
// break; every label a check sized lies within 10 to 30; a failing size box is
// empty and marked; a marked postal code leaves its labels empty. Running a check a
// second time on what the first one left changes nothing, and the print job takes it.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "check/field_rules.h"
#include "fuzz_support.h"
#include "fuzz_text.h"
#include "support/recording_printer.h"

namespace hakobune::fuzz {
namespace {

using BoxState = std::tuple<std::u16string, std::uint32_t>;
using LabelState = std::tuple<std::u16string, float, bool, BackStyle, std::uint32_t>;

struct FormState {
  std::vector<BoxState> boxes;
  std::vector<LabelState> labels;
  friend bool operator==(const FormState&, const FormState&) = default;
};

std::vector<TextBox*> AllBoxes(Form1& form) {
  std::vector<TextBox*> boxes = {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7};
  for (auto* group : {form.Text5.data(), form.Text9.data()})
    for (std::size_t i = 0; i < 4; ++i) boxes.push_back(group + i);
  for (TextBox& box : form.Text8) boxes.push_back(&box);
  return boxes;
}

template <std::size_t N>
void AddLabels(std::vector<Label*>& labels, std::array<Label, N>& group) {
  for (Label& label : group) labels.push_back(&label);
}

std::vector<Label*> AllLabels(Form1& form) {
  std::vector<Label*> labels = {&form.Label5, &form.Label9, &form.Label13, &form.Label14, &form.Label19};
  AddLabels(labels, form.Label2);
  AddLabels(labels, form.Label3);
  AddLabels(labels, form.Label4);
  AddLabels(labels, form.Label6);
  AddLabels(labels, form.Label7);
  AddLabels(labels, form.Label8);
  AddLabels(labels, form.Label12);
  AddLabels(labels, form.Label15);
  return labels;
}

FormState StateOf(Form1& form) {
  FormState state;
  for (const TextBox* box : AllBoxes(form)) state.boxes.emplace_back(box->text, box->back_colour);
  for (const Label* label : AllLabels(form))
    state.labels.emplace_back(label->caption, label->font_size, label->bold, label->back_style, label->back_colour);
  return state;
}

bool HasLoneBreak(const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kCarriageReturn && (i + 1 >= text.size() || text[i + 1] != kLineFeed)) return true;
    if (text[i] == kLineFeed && (i == 0 || text[i - 1] != kCarriageReturn)) return true;
  }
  return false;
}

std::size_t BreakCount(const std::u16string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find(kLineBreak); at != std::u16string::npos; at = text.find(kLineBreak, at + 2)) ++count;
  return count;
}

// An address box is either as typed (the check ended before it) or cut to its lines.
void CheckAddressBox(const std::u16string& typed, const std::u16string& now, std::size_t line_count) {
  if (now == typed && (HasLoneBreak(typed) || BreakCount(typed) >= line_count)) return;
  FUZZ_REQUIRE(!HasLoneBreak(now));
  FUZZ_REQUIRE(BreakCount(now) <= line_count - 1);
  FUZZ_REQUIRE(NormaliseLineBreaks(typed).starts_with(now));
}

void CheckSizeBoxes(std::span<const TextBox> before, std::span<const TextBox> after) {
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].back_colour == colour::kErrorColor) {
      FUZZ_REQUIRE(after[i].text.empty());
    } else {
      FUZZ_REQUIRE(after[i].text == before[i].text);
    }
  }
}

void CheckLabels(Form1& form) {
  // The names and the item name are shown as typed, whatever they hold.
  for (auto [label, box] : {std::pair{&form.Label5, &form.Text4}, std::pair{&form.Label9, &form.Text5[3]},
                            std::pair{&form.Label14, &form.Text7}})
    FUZZ_REQUIRE(label->caption.empty() || label->caption == box->text);
  for (const Label* label : AllLabels(form)) {
    if (label == &form.Label5 || label == &form.Label9 || label == &form.Label14) continue;
    FUZZ_REQUIRE(label->caption.find(kCarriageReturn) == std::u16string::npos);
    FUZZ_REQUIRE(label->caption.find(kLineFeed) == std::u16string::npos);
    // A label no check reached keeps the default size.
    FUZZ_REQUIRE(label->font_size == kDefaultFontSize || (label->font_size >= 10.0f && label->font_size <= 30.0f));
  }
  for (const Label& digit : form.Label2) FUZZ_REQUIRE(digit.caption.size() <= 1);
  for (const Label& digit : form.Label6) FUZZ_REQUIRE(digit.caption.size() <= 1);
  for (const Label& part : form.Label12) FUZZ_REQUIRE(part.caption.size() <= 2);
  auto postal_marked_means_empty = [](const TextBox& box, const std::array<Label, 7>& labels) {
    if (box.back_colour != colour::kErrorColor) return;
    for (const Label& digit : labels) FUZZ_REQUIRE(digit.caption.empty());
  };
  postal_marked_means_empty(form.Text1, form.Label2);
  postal_marked_means_empty(form.Text5[0], form.Label6);
}

void FillForm(Form1& form, FuzzedDataProvider& input) {
  const std::uint8_t choices = input.ConsumeIntegral<std::uint8_t>();
  const bool fuzzed_sizes = choices & 1;
  form.Option1[choices % 7].value = true;
  form.Option2[(choices >> 3) % 3].value = true;
  form.Option3[(choices >> 5) % 3].value = true;
  auto next_text = [&input] { return DecodeFuzzText(input.ConsumeRandomLengthString(4096)); };
  for (TextBox* box : {&form.Text1, &form.Text2, &form.Text3, &form.Text4, &form.Text6, &form.Text7}) box->text = next_text();
  for (TextBox& box : form.Text5) box.text = next_text();
  for (TextBox& box : form.Text8) box.text = fuzzed_sizes ? next_text() : u"15";
  for (TextBox& box : form.Text9) box.text = fuzzed_sizes ? next_text() : u"15";
}

}  // namespace
}  // namespace hakobune::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hakobune;
  using namespace hakobune::fuzz;
  FuzzedDataProvider input(data, size);
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  Form1 form(printer, default_printer, "/nonexistent/kankyo.txt");
  form.MarkShown();
  FillForm(form, input);

  const Form1 typed = form;
  form.Command1_Click();
  CheckSizeBoxes(typed.Text8, form.Text8);
  CheckAddressBox(typed.Text3.text, form.Text3.text, 3);
  FUZZ_REQUIRE(form.Text6.text == typed.Text6.text || form.Text6.text.size() == 4);
  form.Test4();
  CheckSizeBoxes(typed.Text9, form.Text9);
  CheckAddressBox(typed.Text5[2].text, form.Text5[2].text, 2);
  CheckLabels(form);

  const FormState once = StateOf(form);
  form.Command1_Click();
  form.Test4();
  FUZZ_REQUIRE(StateOf(form) == once);

  // What the checks left goes through the print job too: only a printer failure may end
  // it, and the recording printer raises none.
  printer.printers = {{u"office", u"Generic", u"file:/dev/null"}};
  form.PrinterIndex = 0;
  form.Command7.caption = u"印刷→office";
  form.Command7_Click();
  FUZZ_REQUIRE(form.Command7.caption == u"印刷→office");
  return 0;
}
