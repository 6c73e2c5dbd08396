#pragma once
// Every control of the window, listed once: its object name, the Japanese name a screen
// reader says, what it is, and where it lives in the model. The window binds its widgets
// by walking this list, the face choice walks it for the controls that carry the face,
// and the tests walk it, so a control added to the model and missed here is caught by the
// test that pairs each entry with exactly one widget.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "waybill/waybill_form.h"

namespace hakobune {

enum class ControlKind {
  LineBox,       // one-line text box
  LinesBox,      // multi-line text box (the addresses)
  PreviewLabel,  // a checked text or mark over the waybill picture
  Option,        // an option button of a group
  Button,        // a command button
  PrinterList,
  OffsetCaption,
};

// What a control is in the model; monostate for a button that is only a handler.
using ControlTarget = std::variant<std::monostate, TextBox*, Label*, OptionButton*, CommandButton*, ListBox*>;

struct Control {
  Control(std::string object_name, std::u16string accessible_name, ControlKind kind, ControlTarget target,
          std::string field = {})
      : object_name(std::move(object_name)),
        accessible_name(std::move(accessible_name)),
        kind(kind),
        target(target),
        field(std::move(field)) {}

  std::string object_name;         // such as "sender.telephone" or "preview.time_band_marks[2]"
  std::u16string accessible_name;  // such as u"ご依頼主 電話番号"
  ControlKind kind = ControlKind::LineBox;
  ControlTarget target;
  // The field of the waybill this control belongs to ("destination.postal_code" for the
  // box, its size box and its seven preview labels); empty for the rest.
  std::string field;
  bool size_box = false;
  bool takes_face = false;  // shows its text in the window's face (face_name)
  void (WaybillForm::*on_click)() = nullptr;
  int face_index = -1;      // a face button: the index ChooseFace takes
  bool half_width = false;  // asks the input method for Latin entry
};

// The controls of `form`, in a fixed order: the destination block, the date and the item,
// the marks, the sender block, then the window-wide controls and the buttons.
std::vector<Control> ControlsOf(WaybillForm& form);

// Every text box of `form` (inputs and size boxes), and every label over the waybill
// picture, in the order of ControlsOf.
std::vector<TextBox*> TextBoxesOf(WaybillForm& form);
std::vector<Label*> PreviewLabelsOf(WaybillForm& form);

}  // namespace hakobune
