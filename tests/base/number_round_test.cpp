// NearestInteger and FloorNumber.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/text_rules.h"

namespace hakobune {
namespace {

TEST(NearestInteger, HalfwayGoesToTheEvenNeighbour) {
  const struct {
    double value;
    int nearest;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-1.5, -2},
      {-0.5, 0},
      {28.5, 28},
      {29.5, 30},
      {28.4999, 28},
      {28.5001, 29},
      {-2.5, -2},
      {0.49999999999999994, 0},
      {-32768.0, -32768},
      {-32768.5, -32768},
      {32767.0, 32767},
      {32767.49, 32767},
      {-28.0, -28},
      {0.0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestInteger(c.value), c.nearest) << c.value;
}

TEST(NearestInteger, OutsideSixteenBitsIsAnOverflow) {
  for (double value : {40000.0, 32767.5, 32768.0, -32768.51, -32769.0, -1e300, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    try {
      NearestInteger(value);
      ADD_FAILURE() << "no failure for " << value;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), FailureCode::Overflow) << value;
    }
  }
}

TEST(FloorNumber, GoesDownToTheWholeNumber) {
  EXPECT_EQ(FloorNumber(117.5), 117.0);
  EXPECT_EQ(FloorNumber(-0.5), -1.0);
  EXPECT_EQ(FloorNumber(-3.0), -3.0);
  EXPECT_EQ(FloorNumber(147.5f), 147.0f);
  EXPECT_EQ(FloorNumber(-0.5f), -1.0f);
  EXPECT_EQ(FloorNumber(3.0f), 3.0f);
}

}  // namespace
}  // namespace hakobune
