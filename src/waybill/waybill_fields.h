#pragma once
// The waybill's fields grouped as the form groups them. The same shapes hold the model's
// controls (TextBox, Label, OptionButton) and, in the window, the widgets that show them.
#include <array>
#include <cstddef>
#include <functional>

#include "waybill/option_vocabulary.h"

namespace hakobune {

// The four fields of an address block: お届け先 and ご依頼主 alike, and their size boxes.
template <typename Control>
struct AddressFields {
  Control postal_code{};
  Control telephone{};
  Control address{};  // several lines
  Control name{};

  static constexpr std::size_t size() { return 4; }
  // In the form's order: postal code, telephone, address, name.
  std::array<std::reference_wrapper<Control>, 4> InOrder() { return {postal_code, telephone, address, name}; }
  Control& operator[](std::size_t index) { return InOrder()[index]; }
};

// The destination's size boxes: its four address fields, then the delivery date and the
// item name, in the order the settings file keeps them.
template <typename Control>
struct DestinationSizes {
  Control postal_code{};
  Control telephone{};
  Control address{};
  Control name{};
  Control delivery_date{};
  Control item_name{};

  static constexpr std::size_t size() { return 6; }
  std::array<std::reference_wrapper<Control>, 6> InOrder() {
    return {postal_code, telephone, address, name, delivery_date, item_name};
  }
  Control& operator[](std::size_t index) { return InOrder()[index]; }
};

// The labels laid over the waybill picture: the checked texts exactly as they will print.
template <typename Label>
struct Preview {
  std::array<Label, 7> destination_postal_code{};  // one character per box
  std::array<Label, 3> destination_telephone{};    // before, inside and after the brackets
  std::array<Label, 3> destination_address{};      // lines 1 to 3
  Label destination_name{};
  std::array<Label, 7> sender_postal_code{};
  std::array<Label, 3> sender_telephone{};
  std::array<Label, 2> sender_address{};
  Label sender_name{};
  std::array<Label, 2> delivery_date{};  // month, day
  Label handling_mark{};                 // a mark of kHandlingMarks
  Label item_name{};
  std::array<Label, kTimeBands.kNone> time_band_marks{};  // one per band of kTimeBands but なし
  Label cool_mark{};                                      // a mark of kCoolMarks
};

// The option groups' なし buttons.
inline constexpr std::size_t kTimeBandNone = kTimeBands.kNone;
inline constexpr std::size_t kHandlingNone = kHandlingMarks.kNone;
inline constexpr std::size_t kCoolNone = kCoolMarks.kNone;

}  // namespace hakobune
