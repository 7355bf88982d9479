#include "flow/density.h"

#include <gtest/gtest.h>

#include <optional>

namespace torvex::flow {
namespace {

// Worked by hand from each scale's formula.
TEST(DensityTest, EachScaleGivesTheSpecificGravityOfItsFormula) {
  struct Case {
    float x;
    DensityScale scale;
    double gravity;
  } cases[] = {
      {62.4f, DensityScale::PoundsPerCubicFoot, 1},
      {31.2f, DensityScale::PoundsPerCubicFoot, 0.5},
      {10, DensityScale::DegreesApi, 1},         // 141.5 / 141.5
      {30, DensityScale::DegreesApi, 0.876161},  // 141.5 / 161.5
      {10, DensityScale::BaumeLighter, 1},       // 140 / 140
      {45, DensityScale::BaumeLighter, 0.8},     // 140 / 175
      {0, DensityScale::BaumeHeavier, 1},        // 145 / 145
      {45, DensityScale::BaumeHeavier, 1.45},    // 145 / 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const std::optional<float> gravity = SpecificGravityFromDensity(c.x, c.scale);
    ASSERT_TRUE(gravity);
    EXPECT_NEAR(*gravity, c.gravity, 1e-6);
  }
}

// A zero divisor has no value; a negative gravity is no liquid.
TEST(DensityTest, NoGravityWhereTheFormulaHasNoneOrItIsNegative) {
  EXPECT_FALSE(SpecificGravityFromDensity(-131.5f, DensityScale::DegreesApi));
  EXPECT_FALSE(SpecificGravityFromDensity(-130, DensityScale::BaumeLighter));
  EXPECT_FALSE(SpecificGravityFromDensity(145, DensityScale::BaumeHeavier));
  EXPECT_FALSE(SpecificGravityFromDensity(-1, DensityScale::PoundsPerCubicFoot));
  EXPECT_FALSE(SpecificGravityFromDensity(-200, DensityScale::DegreesApi));
  EXPECT_FALSE(SpecificGravityFromDensity(150, DensityScale::BaumeHeavier));
}

}  // namespace
}  // namespace torvex::flow
