#pragma once
#include "waybill/controls.h"

namespace hakobune {

// Deselects every button of a group, then selects the chosen one (the group's なし).
template <typename Group>
void SelectOnly(Group& group, OptionButton& chosen) {
  for (OptionButton& button : group) button.value = false;
  chosen.value = true;
}

}  // namespace hakobune
