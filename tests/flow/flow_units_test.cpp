#include "flow/flow_units.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/traps.h"

namespace torvex::flow {
namespace {

// 42 gallons a barrel, 264.2 a cubic meter, 60 minutes an hour, 1440 a day.
TEST(FlowUnitsTest, EachUnitInGallonsPerMinute) {
  using U = LiquidFlowUnit;
  struct Case {
    U unit;
    float rate;
    double gpm;
  } cases[] = {
      {U::GallonsPerDay, 1440, 1},        {U::GallonsPerHour, 90, 1.5},
      {U::BarrelsPerDay, 1440, 42},       {U::BarrelsPerHour, 10, 7},
      {U::BarrelsPerMinute, 2, 84},       {U::CubicMetersPerDay, 1440, 264.2},
      {U::CubicMetersPerHour, 60, 264.2}, {U::CubicMetersPerMinute, 0.5f, 132.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    const std::optional<float> gpm = GallonsPerMinute(c.rate, c.unit);
    ASSERT_TRUE(gpm);
    EXPECT_NEAR(*gpm, c.gpm, c.gpm * 1e-7);
  }
}

TEST(FlowUnitsTest, ANegativeRateIsNoFlowAndAnOverflowIsAFailure) {
  EXPECT_FALSE(GallonsPerMinute(-1, LiquidFlowUnit::GallonsPerHour));
  EXPECT_EQ(GallonsPerMinute(0, LiquidFlowUnit::BarrelsPerDay), 0.0f);
  EXPECT_THROW(GallonsPerMinute(3e38f, LiquidFlowUnit::CubicMetersPerMinute), ArithmeticFailure);
}

}  // namespace
}  // namespace torvex::flow
