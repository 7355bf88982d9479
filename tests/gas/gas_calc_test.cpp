#include "gas/gas_calc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/problem.h"
#include "core/traps.h"
#include "support/problems.h"

namespace torvex {
namespace {

using testing::AirInThreeInchPipe;

// The worked figures of the standard example, to the digits they are quoted in.
TEST(GasCalcTest, AirAtStandardConditionsThroughThreeInchPipe) {
  ProblemRecord p = AirInThreeInchPipe();
  EXPECT_NEAR(GasFlowArea(p.InsideDiameter), 0.049087, 0.0000005);
  EXPECT_NEAR(GasLineFlow(p), 16.6667, 0.00005);
  EXPECT_NEAR(GasLineDensity(p), 0.076331, 0.0000005);

  ComputeGasResults(p);
  EXPECT_NEAR(p.Velocity, 339.53, 0.005);
  EXPECT_NEAR(p.FlowLbHr, 4579.83, 0.005);
  EXPECT_NEAR(p.Reynolds, 481307, 0.5);
  EXPECT_NEAR(p.FrictionFactor, 0.01829, 0.000005);
  EXPECT_NEAR(p.PressureGradient, 6.9411, 0.00005);
  EXPECT_EQ(p.EquivalentLength, 0);
  EXPECT_EQ(p.TotalLength, 100);
  EXPECT_NEAR(p.SonicVelocity, 1116.32, 0.005);

  EXPECT_NEAR(GasTotalLoss(p), 6.941, 0.0005);
  EXPECT_NEAR(GasLossPercent(p), 47.23, 0.005);
  EXPECT_NEAR(SonicPercent(p), 30.4, 0.05);
  EXPECT_TRUE(LossOverTenPercent(p));
  EXPECT_EQ(SonicState(p), Sonic::Near);
  EXPECT_EQ(FlowRegime(p.Reynolds), Regime::Neither);
}

TEST(GasCalcTest, TenTimesLessFlowIsFarFromSonicWithASmallLoss) {
  ProblemRecord p = AirInThreeInchPipe(100);
  ComputeGasResults(p);
  EXPECT_NEAR(p.Velocity, 33.95, 0.005);
  EXPECT_NEAR(SonicPercent(p), 3.0, 0.05);
  EXPECT_EQ(SonicState(p), Sonic::Below);
  EXPECT_NEAR(p.Reynolds, 48131, 0.5);
  EXPECT_NEAR(GasLossPercent(p), 0.594, 0.0005);
  EXPECT_FALSE(LossOverTenPercent(p));
}

TEST(GasCalcTest, SonicVelocityDependsOnTemperatureAndMolecularWeightOnly) {
  ProblemRecord base = AirInThreeInchPipe();
  ComputeGasResults(base);

  ProblemRecord pressed = AirInThreeInchPipe();
  pressed.Pressure = 100;
  pressed.Compressibility = 0.9f;
  ComputeGasResults(pressed);
  EXPECT_EQ(pressed.SonicVelocity, base.SonicVelocity);
  // Line flow, and with it the velocity, scale with Z / P.
  EXPECT_NEAR(pressed.Velocity, base.Velocity * 14.696 / 100 * 0.9, 0.0001);

  ProblemRecord heavy = AirInThreeInchPipe();
  heavy.SpecificGravity = 2;
  ComputeGasResults(heavy);
  EXPECT_NEAR(heavy.SonicVelocity, base.SonicVelocity / std::sqrt(2.0), 0.0005);

  // At 0 deg F only the absolute-temperature term is left: sqrt(31927404 /
  // 28.9644) for air.
  ProblemRecord cold = AirInThreeInchPipe();
  cold.Temperature = 0;
  ComputeGasResults(cold);
  EXPECT_NEAR(cold.SonicVelocity, std::sqrt(31927404.0 / 28.9644), 0.0005);
}

TEST(GasCalcTest, FittingsAddTheirEquivalentLength) {
  ProblemRecord p = AirInThreeInchPipe();
  p.EquivalentDiameters = 340;  // one globe valve: 340 diameters of 3 inches = 85 ft
  ComputeGasResults(p);
  EXPECT_EQ(p.EquivalentLength, 85);
  EXPECT_EQ(p.TotalLength, 185);
}

TEST(GasCalcTest, NoLengthGivesNoLossButAGradient) {
  ProblemRecord p = AirInThreeInchPipe();
  p.LineLength = 0;
  ComputeGasResults(p);
  EXPECT_EQ(p.TotalLength, 0);
  EXPECT_EQ(GasTotalLoss(p), 0);
  EXPECT_EQ(GasLossPercent(p), 0);
  EXPECT_FALSE(LossOverTenPercent(p));
  EXPECT_NEAR(p.PressureGradient, 6.9411, 0.00005);
}

// The indications from the record's results, at and around their edges.
TEST(GasCalcTest, IndicationsAtTheirBoundaries) {
  struct Case {
    float Velocity, SonicVelocity;
    torvex::Sonic Expected;
  };
  const Case cases[] = {
      {299.99f, 1000, Sonic::Below},  {300, 1000, Sonic::Near},        // exactly 30 %
      {999.99f, 1000, Sonic::Near},   {1000, 1000, Sonic::AtOrAbove},  // exactly sonic
      {2500, 1000, Sonic::AtOrAbove}, {0, 1116.32f, Sonic::Below},
  };
  for (const Case& c : cases) {
    ProblemRecord p;
    p.Velocity = c.Velocity;
    p.SonicVelocity = c.SonicVelocity;
    EXPECT_EQ(SonicState(p), c.Expected) << c.Velocity << " ft/s of " << c.SonicVelocity;
  }

  ProblemRecord p;
  p.Pressure = 100;
  p.PressureGradient = 10;
  p.TotalLength = 100;  // 10 psi of 100: exactly 10 %
  EXPECT_FALSE(LossOverTenPercent(p));
  EXPECT_EQ(GasLossPercent(p), 10);
  p.TotalLength = 100.01f;
  EXPECT_TRUE(LossOverTenPercent(p));

  p.Velocity = 300;
  p.SonicVelocity = 1000;
  EXPECT_EQ(SonicPercent(p), 30);
}

TEST(GasCalcTest, FlowConversionsBetweenScfmAndPoundsPerHour) {
  // One pound-mole (379.46 standard ft^3) of air weighs 28.9644 lb: 379.46
  // SCFM is 60 x 28.9644 lb/hr.
  EXPECT_NEAR(LbHrFromScfm(379.46f, 1), 1737.864, 0.0005);
  EXPECT_NEAR(LbHrFromScfm(379.46f, 2), 3475.728, 0.001);
  EXPECT_NEAR(ScfmFromLbHr(1737.864f, 1), 379.46, 0.0001);
  EXPECT_NEAR(ScfmFromLbHr(4579.83f, 1), 1000, 0.001);
}

TEST(GasCalcTest, AResultBeyondTheFloatRangeIsAnArithmeticFailure) {
  ProblemRecord p = AirInThreeInchPipe();
  p.FlowScfm = 9999999999.0f;
  p.InsideDiameter = 0.00001f;  // the gradient goes with the fifth power of 1 / D
  EXPECT_THROW(ComputeGasResults(p), ArithmeticFailure);
}

// A negative specific gravity (no form entry gives one) would make the sonic
// velocity the square root of a negative number: named as such, not as an
// overflow.
TEST(GasCalcTest, ASquareRootOfANegativeNumberIsNamedSo) {
  ProblemRecord p = AirInThreeInchPipe();
  p.SpecificGravity = -1;
  try {
    ComputeGasResults(p);
    FAIL() << "no ArithmeticFailure";
  } catch (const ArithmeticFailure& failure) {
    EXPECT_STREQ(failure.what(), "Square root of a negative number in the sonic velocity");
    EXPECT_EQ(failure.Entries(), "temperature, specific gravity");
  }
}

}  // namespace
}  // namespace torvex
