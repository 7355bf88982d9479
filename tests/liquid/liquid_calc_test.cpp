#include "liquid/liquid_calc.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "core/problem.h"
#include "core/traps.h"
#include "support/colebrook_reference.h"

namespace torvex {
namespace {

using namespace testing;

// The liquid inputs of a 500 gpm water line in 3-inch schedule 40 pipe.
class LiquidResultsTest : public ::testing::Test {
 protected:
  LiquidResultsTest() {
    problem.FlowGpm = 500;
    problem.SpecificGravity = 1;
    problem.Viscosity = 1;
    problem.InsideDiameter = kD;
    problem.Roughness = kE;
    problem.LineLength = 100;
    problem.EquivalentDiameters = 0;
    problem.PumpEfficiency = 75;
    problem.PowerCost = 0.1f;
  }
  ProblemRecord problem;
};

// Exact stored values below come from an independent evaluation of the formulas
// in 32-bit storage (python3, struct 'f' rounding): every constant a float, each
// formula in double left to right, each result rounded to a float, the bisection
// as written with the same constants (tests/liquid/liquid_reference.py).

TEST_F(LiquidResultsTest, WorkedWaterLine) {
  ComputeLiquidResults(problem);

  // Re = 3157.44 x 500 / 3.068 = 514576.3
  EXPECT_EQ(problem.Reynolds, 514576.25f);
  EXPECT_NEAR(problem.Reynolds, 514576.3, 0.1);

  // f = 0.018158 from the double-precision Colebrook root.
  EXPECT_EQ(problem.FrictionFactor, 0.018158461898565292f);
  ExpectNearRoot(problem.FrictionFactor, problem.Reynolds, kE, kD);

  EXPECT_EQ(problem.EquivalentLength, 0);
  EXPECT_EQ(problem.TotalLength, 100);

  // Darcy-Weisbach in psi per 100 ft: 1.35 f Q^2 / D^5 (22.546 here).
  EXPECT_EQ(problem.PressureGradient, 22.546337127685547f);
  EXPECT_NEAR(problem.PressureGradient, 22.546, 0.005);

  // 0.408 x 500 / 3.068^2 = 21.673 ft/s
  EXPECT_EQ(problem.Velocity, 21.673019409179688f);
  EXPECT_NEAR(problem.Velocity, 21.673, 0.001);

  // Total drop over 100 ft equals the gradient; horsepower = gpm x psi / 1714 / 0.75
  // (8.769 hp).
  EXPECT_EQ(TotalPressureDrop(problem), problem.PressureGradient);
  EXPECT_EQ(problem.PumpHorsepower, 8.769481658935547f);
  EXPECT_NEAR(problem.PumpHorsepower, 8.769, 0.002);

  // kW x 8760 h x $0.1 per kWh (5728.5 dollars).
  EXPECT_EQ(problem.YearlyCost, 5728.5166015625f);
  EXPECT_NEAR(problem.YearlyCost, 5728.5, 1);
}

// Problems whose last bits depend on the constants being 32-bit values: with
// the constants as exact doubles the Reynolds number of "pump", the gradient and
// drop of "laminar" and the velocity of "aids" and "short" come out one float
// apart, and the velocity of "short" shows %14991.742 instead of %14991.741.
TEST(LiquidConstantsTest, StoredResultsOfThirtyTwoBitEvaluation) {
  struct Case {
    const char* name;
    float flow, gravity, viscosity, diameter, roughness, length, fittings, efficiency, cost;
    float reynolds, friction, equivalent, total, gradient, velocity, horsepower, yearly, drop;
  };
  // clang-format off
  // The rows as `tests/liquid/liquid_reference.py table` prints them.
  const Case cases[] = {
      // name     gpm    S      cp     D in    e in      L ft    L/D  pump %  $/kwh
      // Reynolds  friction      eq. L ft    total ft    psi/100 ft   ft/s         hp              $/yr        drop psi
      {"short",   44380, 1.1f,  33.4f, 1.099f, 0.00015f, 19.42f, 0,   0,      0,
       4199242,    0.013058156f, 0,          19.42f,     23822892,    14991.741f,  0,              0,          4626405.5f},
      {"pump",    250,   0.85f, 2.5f,  3.068f, 0.0018f,  500,    340, 70,     0.065f,
       87477.96f,  0.021028176f, 86.92667f,  586.92664f, 5.548269f,   10.83651f,   6.785353f,      2881.0715f, 32.564266f},
      {"laminar", 10,    0.9f,  50,    2.067f, 0.0018f,  200,    0,   0,      0.1f,
       274.9585f,  0.2327624f,   0,          200,        0.7495262f,  0.95494694f, 0,              0,          1.4990524f},
      {"aids",    200,   0.9f,  2,     2.067f, 0.0018f,  300,    800, 75,     0.08f,
       137479.25f, 0.021096589f, 137.79999f, 437.8f,     27.17354f,   19.098938f,  18.50887f,      9672.486f,  118.96575f},
      {"oil",     5,     0.9f,  100,   3.068f, 0.0018f,  100,    0,   75,     0.1f,
       46.311863f, 1.3819354f,   0,          100,        0.15442841f, 0.21673019f, 0.00060065504f, 0.3923678f, 0.15442841f},
  };
  // clang-format on
  for (const Case& c : cases) {
    ProblemRecord p;
    p.FlowGpm = c.flow;
    p.SpecificGravity = c.gravity;
    p.Viscosity = c.viscosity;
    p.InsideDiameter = c.diameter;
    p.Roughness = c.roughness;
    p.LineLength = c.length;
    p.EquivalentDiameters = c.fittings;
    p.PumpEfficiency = c.efficiency;
    p.PowerCost = c.cost;
    ComputeLiquidResults(p);
    EXPECT_EQ(p.Reynolds, c.reynolds) << c.name;
    EXPECT_EQ(p.FrictionFactor, c.friction) << c.name;
    EXPECT_EQ(p.EquivalentLength, c.equivalent) << c.name;
    EXPECT_EQ(p.TotalLength, c.total) << c.name;
    EXPECT_EQ(p.PressureGradient, c.gradient) << c.name;
    EXPECT_EQ(p.Velocity, c.velocity) << c.name;
    EXPECT_EQ(p.PumpHorsepower, c.horsepower) << c.name;
    EXPECT_EQ(p.YearlyCost, c.yearly) << c.name;
    EXPECT_EQ(TotalPressureDrop(p), c.drop) << c.name;
  }
}

TEST_F(LiquidResultsTest, ZeroPumpEfficiencyLeavesPumpResultsAlone) {
  problem.PumpEfficiency = 0;
  problem.PowerCost = 0.25f;
  problem.PumpHorsepower = 123;
  problem.YearlyCost = 456;
  ComputeLiquidResults(problem);
  EXPECT_EQ(problem.PumpHorsepower, 123);
  EXPECT_EQ(problem.YearlyCost, 456);
  EXPECT_GT(problem.PressureGradient, 0);
  EXPECT_GT(problem.Velocity, 0);
}

TEST_F(LiquidResultsTest, TotalLengthAddsTheFittings) {
  struct {
    float diameters;
    double equivalent_feet;
  } cases[] = {
      {0, 0},
      {340, 340 * 3.068 / 12},      // 86.927 ft of valves and fittings
      {-12.5f, -12.5 * 3.068 / 12}  // counts may be negative or fractional
  };
  for (const auto& c : cases) {
    problem.EquivalentDiameters = c.diameters;
    ComputeLiquidResults(problem);
    EXPECT_NEAR(problem.EquivalentLength, c.equivalent_feet, 1e-5) << c.diameters;
    EXPECT_FLOAT_EQ(problem.TotalLength, static_cast<float>(100 + c.equivalent_feet));
  }
}

TEST_F(LiquidResultsTest, GradientAfterLaminarFactor) {
  // 5 gpm of a 100 cP oil: Re = 3157.44 x 5 x 0.9 / (3.068 x 100) = 46.31, laminar.
  problem.FlowGpm = 5;
  problem.SpecificGravity = 0.9f;
  problem.Viscosity = 100;
  ComputeLiquidResults(problem);
  EXPECT_NEAR(problem.Reynolds, 46.31, 0.005);
  EXPECT_EQ(problem.FrictionFactor, static_cast<float>(64.0 / problem.Reynolds));
  EXPECT_EQ(flow::FlowRegime(problem.Reynolds), flow::Regime::Laminar);
}

// A result beyond the float range is an arithmetic failure that names the
// result and the entries it comes from.
TEST_F(LiquidResultsTest, OverflowingGradientNamesItAndItsEntries) {
  // D^5 = 1e-45: the gradient is far beyond the float range.
  problem.InsideDiameter = 1e-9f;
  try {
    ComputeLiquidResults(problem);
    FAIL() << "no ArithmeticFailure";
  } catch (const ArithmeticFailure& failure) {
    EXPECT_STREQ(failure.what(), "Overflow in the pressure gradient");
    EXPECT_EQ(failure.Entries(), "flow rate, specific gravity, inside diameter");
  }
}

TEST_F(LiquidResultsTest, OverflowingReynoldsIsAnArithmeticFailure) {
  problem.FlowGpm = 1e30f;
  problem.Viscosity = 1e-20f;
  EXPECT_THROW(ComputeLiquidReynoldsAndFriction(problem), ArithmeticFailure);
}

TEST(TotalPressureDropTest, GradientTimesTotalLengthOver100) {
  ProblemRecord p;
  p.PressureGradient = 2.5f;
  p.TotalLength = 300;
  EXPECT_EQ(TotalPressureDrop(p), 7.5f);
  p.TotalLength = -40;  // negative fitting counts can make the total negative
  EXPECT_EQ(TotalPressureDrop(p), -1.0f);
}

TEST(TotalPressureDropTest, OverflowIsAnArithmeticFailure) {
  // 1000000 gpm through .0001 in (no Colebrook root: the friction factor is 0.2)
  // over 9999999999 ft, which is 1E+10 as a float: every stored result fits, the
  // gradient is 2.7000004E+31 psi per 100 ft and the drop 2.7E+39 psi is beyond
  // the float range.
  ProblemRecord p;
  p.FlowGpm = 1000000;
  p.SpecificGravity = 1;
  p.Viscosity = 1;
  p.InsideDiameter = 0.0001f;
  p.Roughness = kE;
  p.LineLength = 9999999999.0f;
  ComputeLiquidResults(p);
  EXPECT_EQ(p.FrictionFactor, 0.2f);
  EXPECT_EQ(p.PressureGradient, 2.7000004184174774e+31f);
  try {
    TotalPressureDrop(p);
    FAIL() << "no ArithmeticFailure";
  } catch (const ArithmeticFailure& failure) {
    EXPECT_STREQ(failure.what(), "Overflow in the total pressure drop");
  }
  // The largest float that still fits, and its negative.
  p.PressureGradient = FLT_MAX;
  p.TotalLength = 100;
  EXPECT_EQ(TotalPressureDrop(p), FLT_MAX);
  p.TotalLength = -100;
  EXPECT_EQ(TotalPressureDrop(p), -FLT_MAX);
  p.TotalLength = 101;
  EXPECT_THROW(TotalPressureDrop(p), ArithmeticFailure);
}

}  // namespace
}  // namespace torvex
