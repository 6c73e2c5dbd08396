// Both checks on any box texts and sizes, once the window is shown: neither may throw, and
// what they leave must hold together. A box a check rewrote is in its normal form (the
// address cut to its lines with CR LF breaks only, the date four characters); no preview
// label holds a line break or any other invisible character, and the names and the item
// name show their boxes as typed or nothing; every label a check sized lies within 10 to
// 30; a failing size box is empty and marked; a marked postal code leaves its labels
// empty. Running a check a second time on what the first one left changes nothing, and
// the print job takes it.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "fuzz_support.h"
#include "fuzz_text.h"
#include "rules/field_rules.h"
#include "support/recording_printer.h"
#include "waybill/control_table.h"
#include "waybill/waybill_form.h"

namespace hakobune::fuzz {
namespace {

using BoxState = std::tuple<std::u16string, std::uint32_t>;
using LabelState = std::tuple<std::u16string, float, bool, BackStyle, std::uint32_t>;

struct FormState {
  std::vector<BoxState> boxes;
  std::vector<LabelState> labels;
  friend bool operator==(const FormState&, const FormState&) = default;
};

// Where the boxes and preview labels lie inside a form, as byte offsets. Building the list
// of controls takes more time than both checks together, and every form has its parts at
// the same places, so the list is built once for the first form and reused for the rest.
template <typename Part>
std::vector<std::ptrdiff_t> OffsetsIn(WaybillForm& form, const std::vector<Part*>& parts) {
  std::vector<std::ptrdiff_t> offsets;
  for (Part* part : parts)
    offsets.push_back(reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(&form));
  return offsets;
}

template <typename Part>
std::vector<Part*> PartsAt(WaybillForm& form, const std::vector<std::ptrdiff_t>& offsets) {
  std::vector<Part*> parts;
  for (std::ptrdiff_t offset : offsets)
    parts.push_back(reinterpret_cast<Part*>(reinterpret_cast<char*>(&form) + offset));
  return parts;
}

struct FormParts {
  explicit FormParts(WaybillForm& form) {
    static const std::vector<std::ptrdiff_t> box_offsets = OffsetsIn(form, TextBoxesOf(form));
    static const std::vector<std::ptrdiff_t> label_offsets = OffsetsIn(form, PreviewLabelsOf(form));
    boxes = PartsAt<TextBox>(form, box_offsets);
    labels = PartsAt<Label>(form, label_offsets);
  }
  std::vector<TextBox*> boxes;
  std::vector<Label*> labels;
};

FormState StateOf(const FormParts& parts) {
  FormState state;
  for (const TextBox* box : parts.boxes) state.boxes.emplace_back(box->text, box->back_colour);
  for (const Label* label : parts.labels)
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

template <typename Sizes>
void CheckSizeBoxes(Sizes before, Sizes& after) {
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].back_colour == colour::kErrorColor) {
      FUZZ_REQUIRE(after[i].text.empty());
    } else {
      FUZZ_REQUIRE(after[i].text == before[i].text);
    }
  }
}

void CheckLabels(WaybillForm& form, const FormParts& parts) {
  // The names and the item name are shown as typed, or not at all when refused.
  for (auto [label, box] :
       {std::pair{&form.preview.destination_name, &form.destination.name},
        std::pair{&form.preview.sender_name, &form.sender.name}, std::pair{&form.preview.item_name, &form.item_name}})
    FUZZ_REQUIRE(label->caption.empty() || label->caption == box->text);
  for (const Label* label : parts.labels) {
    // What a label holds prints as the preview shows it: nothing reorders it or hides in it.
    FUZZ_REQUIRE(label->caption.find(kCarriageReturn) == std::u16string::npos);
    FUZZ_REQUIRE(label->caption.find(kLineFeed) == std::u16string::npos);
    FUZZ_REQUIRE(!FirstInvisibleCharacter(label->caption, LineBreaks::Refused));
    if (label == &form.preview.destination_name || label == &form.preview.sender_name ||
        label == &form.preview.item_name)
      continue;
    // A label no check reached keeps the default size.
    FUZZ_REQUIRE(label->font_size == kDefaultFontSize || (label->font_size >= 10.0f && label->font_size <= 30.0f));
  }
  for (const Label& digit : form.preview.destination_postal_code) FUZZ_REQUIRE(digit.caption.size() <= 1);
  for (const Label& digit : form.preview.sender_postal_code) FUZZ_REQUIRE(digit.caption.size() <= 1);
  for (const Label& part : form.preview.delivery_date) FUZZ_REQUIRE(part.caption.size() <= 2);
  auto postal_marked_means_empty = [](const TextBox& box, const std::array<Label, 7>& labels) {
    if (box.back_colour != colour::kErrorColor) return;
    for (const Label& digit : labels) FUZZ_REQUIRE(digit.caption.empty());
  };
  postal_marked_means_empty(form.destination.postal_code, form.preview.destination_postal_code);
  postal_marked_means_empty(form.sender.postal_code, form.preview.sender_postal_code);
}

void FillForm(WaybillForm& form, FuzzedDataProvider& input) {
  const std::uint8_t choices = input.ConsumeIntegral<std::uint8_t>();
  const bool fuzzed_sizes = choices & 1;
  form.time_band[choices % 7].value = true;
  form.handling[(choices >> 3) % 3].value = true;
  form.cool[(choices >> 5) % 3].value = true;
  auto next_text = [&input] { return DecodeFuzzText(input.ConsumeRandomLengthString(4096)); };
  for (TextBox* box : {&form.destination.postal_code, &form.destination.telephone, &form.destination.address,
                       &form.destination.name, &form.delivery_date, &form.item_name})
    box->text = next_text();
  for (TextBox& box : form.sender.InOrder()) box.text = next_text();
  for (TextBox& box : form.destination_sizes.InOrder()) box.text = fuzzed_sizes ? next_text() : u"15";
  for (TextBox& box : form.sender_sizes.InOrder()) box.text = fuzzed_sizes ? next_text() : u"15";
}

}  // namespace
}  // namespace hakobune::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hakobune;
  using namespace hakobune::fuzz;
  FuzzedDataProvider input(data, size);
  testing::RecordingPrinter printer;
  testing::RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, "/nonexistent/kankyo.txt");
  form.MarkShown();
  FillForm(form, input);

  const WaybillForm typed = form;
  form.CheckDestination();
  CheckSizeBoxes(typed.destination_sizes, form.destination_sizes);
  CheckAddressBox(typed.destination.address.text, form.destination.address.text, 3);
  FUZZ_REQUIRE(form.delivery_date.text == typed.delivery_date.text || form.delivery_date.text.size() == 4);
  form.RunSenderCheck();
  CheckSizeBoxes(typed.sender_sizes, form.sender_sizes);
  CheckAddressBox(typed.sender.address.text, form.sender.address.text, 2);
  const FormParts parts(form);
  CheckLabels(form, parts);

  const FormState once = StateOf(parts);
  form.CheckDestination();
  form.RunSenderCheck();
  FUZZ_REQUIRE(StateOf(parts) == once);

  // What the checks left goes through the print job too: only a printer failure may end
  // it, and the recording printer raises none.
  printer.printers = {{u"office", u"Generic", u"file:/dev/null"}};
  form.chosen_printer = 0;
  form.print_button.caption = u"印刷→office";
  form.PrintWaybill();
  FUZZ_REQUIRE(form.print_button.caption == u"印刷→office");
  return 0;
}
