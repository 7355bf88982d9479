#include "core/arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/traps.h"

namespace torvex {
namespace {

TEST(StoreFloatTest, RoundsToNearestFloat) {
  EXPECT_EQ(StoreFloat(0.1, "liquid calculation"), 0.1f);
  EXPECT_EQ(StoreFloat(-2.5, "liquid calculation"), -2.5f);
  EXPECT_EQ(StoreFloat(FLT_MAX, "liquid calculation"), FLT_MAX);
  EXPECT_EQ(StoreFloat(-static_cast<double>(FLT_MAX), "liquid calculation"), -FLT_MAX);
  // Just under half a unit above the largest float still rounds down to it.
  EXPECT_EQ(StoreFloat(std::nextafter(0x1.ffffffp+127, 0.0), "liquid calculation"), FLT_MAX);
  // Too small for a float is not an overflow: it goes to zero.
  EXPECT_EQ(StoreFloat(1e-50, "liquid calculation"), 0.0f);
}

TEST(StoreFloatTest, OverflowAndNotANumberAreFatal) {
  const double bad[] = {0x1.ffffffp+127,  // rounds to infinity
                        1e39,
                        -1e39,
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  for (double value : bad) {
    try {
      StoreFloat(value, "gas calculation");
      ADD_FAILURE() << "no FatalError for " << value;
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), "Overflow in the gas calculation");
    }
  }
  EXPECT_THROW(
      {
        try {
          StoreFloat(1e300, "liquid calculation");
        } catch (const FatalError& error) {
          EXPECT_STREQ(error.what(), "Overflow in the liquid calculation");
          throw;
        }
      },
      FatalError);
}

}  // namespace
}  // namespace torvex
