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

// A failure names what went wrong and the quantity, and carries the entries
// the quantity comes from.
TEST(StoreFloatTest, OverflowAndNotANumberAreArithmeticFailures) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double Value;
    const char* Message;
  };
  const Case cases[] = {
      {0x1.ffffffp+127, "Overflow in the pressure gradient"},  // rounds to infinity
      {1e39, "Overflow in the pressure gradient"},
      {-1e39, "Overflow in the pressure gradient"},
      {kInf, "Overflow in the pressure gradient"},
      {-kInf, "Overflow in the pressure gradient"},
      {std::numeric_limits<double>::quiet_NaN(), "Undefined result in the pressure gradient"},
  };
  const Quantity gradient{"pressure gradient", "flow rate, inside diameter"};
  for (const Case& c : cases) {
    try {
      StoreFloat(c.Value, gradient);
      ADD_FAILURE() << "no ArithmeticFailure for " << c.Value;
    } catch (const ArithmeticFailure& failure) {
      EXPECT_STREQ(failure.what(), c.Message);
      EXPECT_EQ(failure.Entries(), "flow rate, inside diameter");
    }
  }
}

TEST(SquareRootTest, ANegativeNumberIsNamedAsSuch) {
  EXPECT_EQ(SquareRoot(6.25, "sonic velocity"), 2.5);
  EXPECT_EQ(SquareRoot(0, "sonic velocity"), 0);
  try {
    SquareRoot(-1e-300, Quantity{"sonic velocity", "temperature"});
    ADD_FAILURE() << "no ArithmeticFailure";
  } catch (const ArithmeticFailure& failure) {
    EXPECT_STREQ(failure.what(), "Square root of a negative number in the sonic velocity");
    EXPECT_EQ(failure.Entries(), "temperature");
  }
}

}  // namespace
}  // namespace torvex
