#include "flow/viscosity_interpolation.h"

#include <gtest/gtest.h>

namespace torvex::flow {
namespace {

// 10 cp at 60 deg F and 2 cp at 200 deg F: by hand, B = ln 5 / (1/519.67 -
// 1/659.67) = 3940.95 and at 100 deg F mu = 10 exp(B (1/559.67 - 1/519.67)) =
// 5.81583 cp, whichever point comes first.
TEST(ViscosityInterpolationTest, ReadsTheLineThroughTheTwoPoints) {
  EXPECT_NEAR(*ViscosityAtTemperature({10, 60}, {2, 200}, 100), 5.815827f, 1e-6);
  EXPECT_NEAR(*ViscosityAtTemperature({2, 200}, {10, 60}, 100), 5.815827f, 1e-6);
  EXPECT_NEAR(*ViscosityAtTemperature({10, 60}, {2, 200}, 60), 10, 2e-6);
}

// No line through the points, or a result no viscosity can be.
TEST(ViscosityInterpolationTest, NothingWithoutALineOrBeyondTheFloatRange) {
  EXPECT_FALSE(ViscosityAtTemperature({0, 60}, {2, 200}, 100));
  EXPECT_FALSE(ViscosityAtTemperature({10, 60}, {0, 200}, 100));
  EXPECT_FALSE(ViscosityAtTemperature({10, 60}, {10, 200}, 100));
  EXPECT_FALSE(ViscosityAtTemperature({10, 60}, {2, 60}, 100));
  // A factor of 10^6 over one degree, read 1000 degrees away: far beyond the
  // float range either way.
  EXPECT_FALSE(ViscosityAtTemperature({1e6f, 60}, {1, 61}, 1000));
  EXPECT_FALSE(ViscosityAtTemperature({1, 60}, {1e6f, 61}, 1000));
}

}  // namespace
}  // namespace torvex::flow
