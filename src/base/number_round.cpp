// Rounding numbers to whole numbers: NearestInteger and FloorNumber.
#include <cmath>

#include "base/text_rules.h"

namespace hakobune {

std::int16_t NearestInteger(double value) {
  // Halfway cases go to the even neighbour. Worked out by hand rather than with the
  // floating-point environment's rounding mode, which other code could have changed.
  const double below = std::floor(value);
  const double part = value - below;
  double nearest = below;
  if (part > 0.5 || (part == 0.5 && std::fmod(below, 2.0) != 0.0)) nearest = below + 1.0;

  // NaN fails every comparison and so lands here too.
  if (!(nearest >= -32768.0 && nearest <= 32767.0)) {
    throw Failure(FailureCode::Overflow, "overflow: the number does not fit a 16-bit whole number");
  }
  return static_cast<std::int16_t>(nearest);
}

double FloorNumber(double value) { return std::floor(value); }

float FloorNumber(float value) { return std::floor(value); }

}  // namespace hakobune
