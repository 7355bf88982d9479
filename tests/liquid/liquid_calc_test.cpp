#include "liquid/liquid_calc.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "shell/problem.h"
#include "shell/traps.h"

namespace torvex {
namespace {

// The Colebrook equation 1/sqrt(f) = -2 log10(e/(3.7 D) + 2.51/(Re sqrt f)) solved
// in double by Newton's method on x = 1/sqrt(f). g(x) = x + 2 log10(c + 2.51 x/Re)
// is increasing and concave, so Newton from a start left of the root climbs to it
// without overshooting.
double ColebrookRoot(double reynolds, double roughness, double diameter) {
  const double c = roughness / (3.7 * diameter);
  double x = 1e-6;
  for (int i = 0; i < 500; ++i) {
    const double a = c + 2.51 * x / reynolds;
    const double g = x + 2.0 * std::log10(a);
    const double slope = 1.0 + 2.0 / std::log(10.0) * (2.51 / reynolds) / a;
    const double next = x - g / slope;
    if (next == x) break;
    x = next;
  }
  return 1.0 / (x * x);
}

// The friction factor may differ from the exact root by: the residual tolerance
// (1e-6 in 1/sqrt f, under 1e-6 relative in f below 0.2), the logarithm factor
// 0.868588 as a float against 2/ln 10 (1.15e-6 relative, up to 2.3e-6 in f),
// 2.51 and 3.7 as floats (under 1e-7 relative) and the float rounding of f
// (1.2e-7). 5e-6 relative covers them all.
constexpr double kRootTolerance = 5e-6;

void ExpectNearRoot(float factor, double reynolds, double roughness, double diameter) {
  const double root = ColebrookRoot(reynolds, roughness, diameter);
  EXPECT_NEAR(factor, root, kRootTolerance * root)
      << "Re " << reynolds << " e " << roughness << " D " << diameter;
}

// The bisection written out plainly, step by step, with no mending: the results
// of normal problems must match it to the last bit. Every constant is the 32-bit
// value. Returns the pass count, or -1 when it had not ended after 200 passes
// (where the plain search runs forever).
int PlainBisection(float reynolds, float roughness, float diameter, float& factor) {
  const float tolerance = 0.000001f;
  const double log_factor = 0.868588f;
  const double a = 2.51f;
  const double b = 3.7f;
  float upper = 0.2f;
  float lower = 0;
  for (int pass = 1; pass <= 200; ++pass) {
    factor = static_cast<float>((static_cast<double>(upper) + lower) / 2);
    const double f = factor;
    const float r =
        static_cast<float>(log_factor * std::log(a / (std::sqrt(f) * reynolds) +
                                                 static_cast<double>(roughness) / (b * diameter)) +
                           1 / std::sqrt(f));
    if (std::fabs(r) < tolerance) return pass;
    if (r > 0) lower = factor;
    if (r < 0) upper = factor;
  }
  return -1;
}

constexpr float kD = 3.068f;   // 3-inch schedule 40, inches
constexpr float kE = 0.0018f;  // commercial steel, inches

TEST(FrictionFactorTest, ReferencePipeGivesTheKnownFactors) {
  const FrictionSearch at100k = SearchFrictionFactor(100000, kE, kD, "liquid calculation");
  EXPECT_NEAR(at100k.Factor, 0.02067, 0.000005);
  EXPECT_EQ(at100k.Passes, 23);
  EXPECT_EQ(at100k.Ending, FrictionEnding::WithinTolerance);
  ExpectNearRoot(at100k.Factor, 100000, kE, kD);

  const FrictionSearch at2000 = SearchFrictionFactor(2000, kE, kD, "liquid calculation");
  EXPECT_NEAR(at2000.Factor, 0.0499, 0.00005);
  ExpectNearRoot(at2000.Factor, 2000, kE, kD);
}

TEST(FrictionFactorTest, NormalProblemsMatchThePlainBisectionBitForBit) {
  const float reynolds[] = {2000, 2000.1f, 3999.9f, 4000, 1e4f, 54321,
                            1e5f, 1e6f,    1e7f,    1e8f, 1e9f};
  const float relative[] = {0,     1e-6f, 1e-5f, 1e-4f, 5.867e-4f, 1e-3f,
                            1e-2f, 0.05f, 0.1f,  0.2f,  0.26f};
  const float diameters[] = {0.5f, kD, 48};
  for (float d : diameters) {
    for (float rel : relative) {
      for (float re : reynolds) {
        const float e = rel * d;
        float plain = 0;
        const int plain_passes = PlainBisection(re, e, d, plain);
        ASSERT_GT(plain_passes, 0) << re << " " << e << " " << d;
        const FrictionSearch search = SearchFrictionFactor(re, e, d, "liquid calculation");
        EXPECT_EQ(search.Factor, plain) << "Re " << re << " e " << e << " D " << d;
        EXPECT_EQ(search.Passes, plain_passes) << "Re " << re << " e " << e << " D " << d;
        EXPECT_LT(search.Passes, 30);
        ExpectNearRoot(search.Factor, re, e, d);
      }
    }
  }
}

TEST(FrictionFactorTest, ComputeFrictionFactorStoresTheSearchResult) {
  ProblemRecord problem;
  problem.Reynolds = 100000;
  problem.Roughness = kE;
  problem.InsideDiameter = kD;
  ComputeFrictionFactor(problem);
  EXPECT_EQ(problem.FrictionFactor,
            SearchFrictionFactor(100000, kE, kD, "liquid calculation").Factor);
  problem.Reynolds = 1000;
  ComputeFrictionFactor(problem, "gas calculation");
  EXPECT_FLOAT_EQ(problem.FrictionFactor, 0.064f);
}

struct RegimeCase {
  float reynolds;
  Regime regime;
};

class RegimeBoundaryTest : public ::testing::TestWithParam<RegimeCase> {};

TEST_P(RegimeBoundaryTest, LaminarFactorOnlyBelow2000) {
  const RegimeCase c = GetParam();
  EXPECT_EQ(FlowRegime(c.reynolds), c.regime);
  const FrictionSearch search = SearchFrictionFactor(c.reynolds, kE, kD, "liquid calculation");
  if (c.regime == Regime::Laminar) {
    EXPECT_EQ(search.Ending, FrictionEnding::Laminar);
    EXPECT_FLOAT_EQ(search.Factor, static_cast<float>(64.0 / c.reynolds));
  } else {
    EXPECT_EQ(search.Ending, FrictionEnding::WithinTolerance);
    ExpectNearRoot(search.Factor, c.reynolds, kE, kD);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, RegimeBoundaryTest,
    ::testing::Values(RegimeCase{1999.9f, Regime::Laminar}, RegimeCase{2000, Regime::Neither},
                      RegimeCase{2000.1f, Regime::Critical}, RegimeCase{3999.9f, Regime::Critical},
                      RegimeCase{4000, Regime::Neither}, RegimeCase{1e6f, Regime::Neither}));

TEST(FrictionFactorTest, LaminarFactorIs64OverReynolds) {
  // 64 / 1999.9 = 0.0320016..., and 64 / 100 = 0.64; the roughness plays no part.
  EXPECT_NEAR(SearchFrictionFactor(1999.9f, kE, kD, "liquid calculation").Factor, 0.0320016, 1e-7);
  EXPECT_FLOAT_EQ(SearchFrictionFactor(100, 5, kD, "liquid calculation").Factor, 0.64f);
}

TEST(FrictionFactorTest, LaminarFactorThatOverflowsIsFatal) {
  try {
    SearchFrictionFactor(1e-38f, kE, kD, "gas calculation");
    FAIL() << "no FatalError";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Overflow in the gas calculation");
  }
}

struct RootCase {
  const char* name;
  float reynolds;
  float roughness;
  float diameter;
};

class FrictionRootTest : public ::testing::TestWithParam<RootCase> {};

// Cases the plain bisection on 0 to 0.2 never finishes: roots above 0.2 (roughness
// beyond about 27 % of the diameter) and Reynolds numbers so large that the float
// bracket closes before the residual meets the tolerance. Each must end near the
// true root, in few passes.
TEST_P(FrictionRootTest, EndsNearTheTrueRoot) {
  const RootCase c = GetParam();
  const FrictionSearch search =
      SearchFrictionFactor(c.reynolds, c.roughness, c.diameter, "liquid calculation");
  ExpectNearRoot(search.Factor, c.reynolds, c.roughness, c.diameter);
  EXPECT_NE(search.Ending, FrictionEnding::PassLimit);
  EXPECT_LE(search.Passes, 60);
}

INSTANTIATE_TEST_SUITE_P(
    MendedCases, FrictionRootTest,
    ::testing::Values(RootCase{"smooth_1e5", 1e5f, 0, kD}, RootCase{"smooth_1e9", 1e9f, 0, kD},
                      RootCase{"rough30pct", 1e5f, 0.3f * kD, kD},
                      RootCase{"rough30pct_re2000", 2000, 0.3f * kD, kD},
                      RootCase{"rough100pct", 1e5f, kD, kD},
                      RootCase{"rough300pct", 1e5f, 3 * kD, kD}, RootCase{"re1e12", 1e12f, kE, kD},
                      RootCase{"re1e20", 1e20f, kE, kD}, RootCase{"re1e30", 1e30f, kE, kD},
                      RootCase{"smooth_1e12", 1e12f, 0, kD}, RootCase{"smooth_1e20", 1e20f, 0, kD},
                      RootCase{"smooth_1e30", 1e30f, 0, kD},
                      RootCase{"smooth_max", FLT_MAX, 0, kD}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

TEST(FrictionFactorTest, RootAboveTheBracketIsFound) {
  // e / (3.7 D) = 0.081: the root is about 0.2101, beyond the normal top of 0.2.
  float plain = 0;
  EXPECT_EQ(PlainBisection(1e5f, 0.3f * kD, kD, plain), -1);
  const FrictionSearch search = SearchFrictionFactor(1e5f, 0.3f * kD, kD, "liquid calculation");
  EXPECT_GT(search.Factor, 0.2f);
  EXPECT_NEAR(search.Factor, 0.2101, 0.0001);
}

TEST(FrictionFactorTest, SettledMidpointEndsAHighReynoldsSearch) {
  // Smooth pipe at Re 1e33 (and 1e38): the residual moves by more than the
  // tolerance from one float to the next, so the plain search would never stop.
  for (float re : {1e33f, 1e38f}) {
    float plain = 0;
    EXPECT_EQ(PlainBisection(re, 0, kD, plain), -1) << re;
    const FrictionSearch search = SearchFrictionFactor(re, 0, kD, "liquid calculation");
    EXPECT_EQ(search.Ending, FrictionEnding::MidpointSettled) << re;
    ExpectNearRoot(search.Factor, re, 0, kD);
  }
}

TEST(FrictionFactorTest, NoRootWhenRoughnessTermReachesOneGivesTheBracketTop) {
  // Roughness 400 % of the diameter: e / (3.7 D) = 1.08, the logarithm is positive
  // for every f and so is the residual.
  for (float re : {2000.0f, 1e5f, 1e30f}) {
    const FrictionSearch search = SearchFrictionFactor(re, 4 * kD, kD, "liquid calculation");
    EXPECT_EQ(search.Factor, 0.2f);
    EXPECT_EQ(search.Ending, FrictionEnding::NoRoot);
  }
  // An inside diameter of 1e-9 inch with ordinary roughness is far beyond it too.
  EXPECT_EQ(SearchFrictionFactor(1e5f, kE, 1e-9f, "liquid calculation").Factor, 0.2f);
}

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
  const Case cases[] = {
      {"short", 44380, 1.1f, 33.4f, 1.099f, 0.00015f, 19.42f, 0, 0, 0,  //
       4199242.0f, 0.01305815577507019f, 0, 19.420000076293945f, 23822892.0f, 14991.7412109375f, 0,
       0, 4626405.5f},
      {"pump", 250, 0.85f, 2.5f, 3.068f, 0.0018f, 500, 340, 70, 0.065f,  //
       87477.9609375f, 0.021028175950050354f, 86.92666625976562f, 586.9266357421875f,
       5.548268795013428f, 10.836509704589844f, 6.785353183746338f, 2881.071533203125f,
       32.564266204833984f},
      {"laminar", 10, 0.9f, 50, 2.067f, 0.0018f, 200, 0, 0, 0.1f,  //
       274.95849609375f, 0.2327623963356018f, 0, 200, 0.7495262026786804f, 0.9549469351768494f, 0,
       0, 1.4990524053573608f},
      {"aids", 200, 0.9f, 2, 2.067f, 0.0018f, 300, 800, 75, 0.08f,  //
       137479.25f, 0.021096589043736458f, 137.79998779296875f, 437.79998779296875f,
       27.173540115356445f, 19.09893798828125f, 18.508869171142578f, 9672.486328125f,
       118.96575164794922f},
      {"oil", 5, 0.9f, 100, kD, kE, 100, 0, 75, 0.1f,  //
       46.31186294555664f, 1.3819353580474854f, 0, 100, 0.1544284075498581f, 0.21673019230365753f,
       0.00060065503930673f, 0.39236781001091003f, 0.1544284075498581f},
  };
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
  EXPECT_EQ(FlowRegime(problem.Reynolds), Regime::Laminar);
}

TEST_F(LiquidResultsTest, OverflowingGradientIsFatal) {
  // D^5 = 1e-45: the gradient is far beyond the float range.
  problem.InsideDiameter = 1e-9f;
  try {
    ComputeLiquidResults(problem);
    FAIL() << "no FatalError";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Overflow in the liquid calculation");
  }
}

TEST_F(LiquidResultsTest, OverflowingReynoldsIsFatal) {
  problem.FlowGpm = 1e30f;
  problem.Viscosity = 1e-20f;
  EXPECT_THROW(ComputeLiquidReynolds(problem), FatalError);
}

TEST(TotalPressureDropTest, GradientTimesTotalLengthOver100) {
  ProblemRecord p;
  p.PressureGradient = 2.5f;
  p.TotalLength = 300;
  EXPECT_EQ(TotalPressureDrop(p), 7.5f);
  p.TotalLength = -40;  // negative fitting counts can make the total negative
  EXPECT_EQ(TotalPressureDrop(p), -1.0f);
}

TEST(TotalPressureDropTest, OverflowIsFatal) {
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
    FAIL() << "no FatalError";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Overflow in the total pressure drop");
  }
  // The largest float that still fits, and its negative.
  p.PressureGradient = FLT_MAX;
  p.TotalLength = 100;
  EXPECT_EQ(TotalPressureDrop(p), FLT_MAX);
  p.TotalLength = -100;
  EXPECT_EQ(TotalPressureDrop(p), -FLT_MAX);
  p.TotalLength = 101;
  EXPECT_THROW(TotalPressureDrop(p), FatalError);
}

}  // namespace
}  // namespace torvex
