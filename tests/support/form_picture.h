#pragma once
// Everything the operator sees of the window model, as comparable text: each box's text
// and mark, each label over the waybill picture with its colours, style and size, each
// option. Two pictures are equal when the window would look the same.
#include <string>
#include <vector>

#include "support/unicode_text.h"
#include "waybill/control_table.h"
#include "waybill/waybill_form.h"

namespace hakobune::testing {

inline std::vector<std::string> PictureOf(WaybillForm& form) {
  std::vector<std::string> picture;
  for (const Control& control : ControlsOf(form)) {
    std::string seen = control.object_name + " ";
    if (const auto* box = std::get_if<TextBox*>(&control.target)) {
      seen += Utf8((*box)->text) + " colour " + std::to_string((*box)->back_colour);
    } else if (const auto* label = std::get_if<Label*>(&control.target)) {
      seen += Utf8((*label)->caption) + " colour " + std::to_string((*label)->back_colour) + " style " +
              std::to_string(static_cast<int>((*label)->back_style)) + " size " + std::to_string((*label)->font_size);
    } else if (const auto* option = std::get_if<OptionButton*>(&control.target)) {
      seen += (*option)->value ? "selected" : "-";
    } else {
      continue;
    }
    picture.push_back(std::move(seen));
  }
  return picture;
}

}  // namespace hakobune::testing
