#pragma once
// A shown WaybillForm after the window reset, with the sizes of a fresh start and a valid
// destination and sender typed in, plus the means to tell which fields a check reached:
// fields can be "poisoned" with values no check writes and later found still poisoned.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "support/form_fixture.h"
#include "support/unicode_text.h"
#include "waybill/control_table.h"
#include "waybill/waybill_form.h"

namespace hakobune::testing {

enum class Check { Destination, Sender };

inline std::ostream& operator<<(std::ostream& os, Check check) {
  return os << (check == Check::Destination ? "destination" : "sender");
}

// Everything a check may write into a preview label.
struct LabelState {
  std::u16string caption;
  float font_size;
  bool bold;
  BackStyle back_style;
  std::uint32_t back_colour;
  friend bool operator==(const LabelState&, const LabelState&) = default;
  friend void PrintTo(const LabelState& s, std::ostream* os) {
    *os << "{" << Show(s.caption) << ", " << s.font_size << (s.bold ? " bold" : "")
        << (s.back_style == BackStyle::Opaque ? " opaque" : " transparent") << " 0x" << std::hex << s.back_colour
        << std::dec << "}";
  }
};

inline LabelState StateOf(const Label& label) {
  return {label.caption, label.font_size, label.bold, label.back_style, label.back_colour};
}

struct BoxState {
  std::u16string text;
  std::uint32_t back_colour;
  friend bool operator==(const BoxState&, const BoxState&) = default;
  friend void PrintTo(const BoxState& s, std::ostream* os) {
    *os << "{" << Show(s.text) << ", 0x" << std::hex << s.back_colour << std::dec << "}";
  }
};

inline BoxState StateOf(const TextBox& box) { return {box.text, box.back_colour}; }

// One printed field: its preview labels and its input box (none for the marks).
struct Field {
  std::vector<Label*> labels;
  TextBox* input = nullptr;
};

// The fields in the order the check visits them, from the list of controls: each field's
// labels and input box, and for the destination the marks last, as one field without a box.
inline std::vector<Field> FieldsOf(WaybillForm& form, Check check) {
  std::vector<Field> fields;
  Field marks;
  std::string current;
  for (const Control& control : ControlsOf(form)) {
    if (control.field.empty()) {
      if (control.kind == ControlKind::PreviewLabel) marks.labels.push_back(std::get<Label*>(control.target));
      continue;
    }
    const bool of_sender = control.field.starts_with("sender.");
    if (of_sender != (check == Check::Sender) || control.size_box) continue;
    if (control.field != current) {
      fields.emplace_back();
      current = control.field;
    }
    if (TextBox* const* box = std::get_if<TextBox*>(&control.target)) fields.back().input = *box;
    if (Label* const* label = std::get_if<Label*>(&control.target)) fields.back().labels.push_back(*label);
  }
  if (check == Check::Destination) fields.push_back(marks);
  return fields;
}

// The size boxes of one side, in the order the check reads them.
inline std::vector<TextBox*> SizeBoxesOf(WaybillForm& form, Check check) {
  std::vector<TextBox*> boxes;
  for (const Control& control : ControlsOf(form))
    if (control.size_box && control.field.starts_with("sender.") == (check == Check::Sender))
      boxes.push_back(std::get<TextBox*>(control.target));
  return boxes;
}

// Every control of one side, for "the other check never touches these".
struct SideState {
  std::vector<LabelState> labels;
  std::vector<BoxState> boxes;
  std::vector<bool> options;
  friend bool operator==(const SideState&, const SideState&) = default;
};

inline SideState SideStateOf(WaybillForm& form, Check check) {
  SideState state;
  for (const Field& field : FieldsOf(form, check)) {
    for (const Label* label : field.labels) state.labels.push_back(StateOf(*label));
    if (field.input) state.boxes.push_back(StateOf(*field.input));
  }
  for (const TextBox* size : SizeBoxesOf(form, check)) state.boxes.push_back(StateOf(*size));
  if (check == Check::Destination) {
    for (const OptionButton& button : form.time_band) state.options.push_back(button.value);
    for (const OptionButton& button : form.handling) state.options.push_back(button.value);
    for (const OptionButton& button : form.cool) state.options.push_back(button.value);
  }
  return state;
}

// A label state that no check produces: an odd size, a caption, opaque and light red.
inline const LabelState kPoisonedLabel{u"前回", 11.25f, false, BackStyle::Opaque, colour::kErrorColor};

class CheckTest : public FormTest {
 protected:
  void SetUp() override {
    PrepareForm();
    form.MarkShown();
  }

  void PrepareForm() {
    form.face_name = kGothicFace;
    form.ResetPreview();
    const char16_t* destination_sizes[] = {u"30", u"15", u"15", u"15", u"20", u"20"};
    for (std::size_t i = 0; i < 6; ++i) form.destination_sizes[i].text = destination_sizes[i];
    for (TextBox& size : form.sender_sizes.InOrder()) size.text = u"15";
    TypeValidDestination();
    TypeValidSender();
  }

  void TypeValidDestination() {
    form.destination.postal_code.text = u"1234567";
    form.destination.telephone.text = u"03-1234-5678";
    form.destination.address.text = u"東京都千代田区\r\n丸の内１－１\r\nハコブネビル";
    form.destination.name.text = u"山田太郎";
    form.delivery_date.text = u"0315";
    form.item_name.text = u"書籍";
  }

  void TypeValidSender() {
    form.sender.postal_code.text = u"765-4321";
    form.sender.telephone.text = u"06-9876-5432";
    form.sender.address.text = u"大阪府大阪市\r\n北区１－２";
    form.sender.name.text = u"佐藤花子";
  }

  void Run(Check check) {
    if (check == Check::Destination)
      form.CheckDestination();
    else
      form.CheckSender();
  }

  // Gives the fields from `first` on states that no check writes, remembering their texts.
  void PoisonFieldsFrom(Check check, std::size_t first) {
    std::vector<Field> fields = FieldsOf(form, check);
    poisoned_texts_.assign(fields.size(), u"");
    for (std::size_t i = first; i < fields.size(); ++i) {
      for (Label* label : fields[i].labels) {
        label->caption = kPoisonedLabel.caption;
        label->font_size = kPoisonedLabel.font_size;
        label->bold = kPoisonedLabel.bold;
        label->back_style = kPoisonedLabel.back_style;
        label->back_colour = kPoisonedLabel.back_colour;
      }
      if (fields[i].input) {
        fields[i].input->back_colour = colour::kErrorColor;
        poisoned_texts_[i] = fields[i].input->text;
      }
    }
  }

  // The fields from `first` on were not reached: labels, box colours and texts as poisoned.
  void ExpectFieldsUnreachedFrom(Check check, std::size_t first) {
    std::vector<Field> fields = FieldsOf(form, check);
    for (std::size_t i = first; i < fields.size(); ++i) {
      SCOPED_TRACE("field " + std::to_string(i));
      for (const Label* label : fields[i].labels) EXPECT_EQ(StateOf(*label), kPoisonedLabel);
      if (fields[i].input) {
        EXPECT_EQ(StateOf(*fields[i].input), (BoxState{poisoned_texts_.at(i), colour::kErrorColor}));
      }
    }
  }

  std::vector<std::u16string> CaptionsOf(std::size_t field, Check check) {
    std::vector<std::u16string> captions;
    const std::vector<Field> fields = FieldsOf(form, check);
    for (const Label* label : fields.at(field).labels) captions.push_back(label->caption);
    return captions;
  }

 private:
  std::vector<std::u16string> poisoned_texts_;
};

}  // namespace hakobune::testing
