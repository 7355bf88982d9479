#include "flow/friction_factor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/problem.h"
#include "core/traps.h"
#include "support/colebrook_reference.h"

namespace torvex::flow {
namespace {

using namespace testing;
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

// Problems scattered over the whole normal range, away from the grid above:
// the passes the search decides without a residual must be the plain
// bisection's to the last bit too.
TEST(FrictionFactorTest, ScatteredProblemsMatchThePlainBisectionBitForBit) {
  std::uint64_t state = 20261223;
  const auto uniform = [&state] {  // in [0, 1)
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) * 0x1p-53;
  };
  for (int i = 0; i < 20000; ++i) {
    const auto re = static_cast<float>(2000 * std::pow(10.0, 5.7 * uniform()));
    const auto d = static_cast<float>(0.1 * std::pow(10.0, 3 * uniform()));
    const float e = i % 5 == 0 ? 0 : static_cast<float>(0.2 * std::pow(uniform(), 3) * d);
    float plain = 0;
    const int plain_passes = PlainBisection(re, e, d, plain);
    if (plain_passes < 0) continue;  // where the plain search never ends
    const FrictionSearch search = SearchFrictionFactor(re, e, d, "liquid calculation");
    ASSERT_EQ(search.Factor, plain) << "Re " << re << " e " << e << " D " << d;
    ASSERT_EQ(search.Passes, plain_passes) << "Re " << re << " e " << e << " D " << d;
  }
}

TEST(FrictionFactorTest, ComputeFrictionFactorStoresTheSearchResult) {
  ProblemRecord problem;
  problem.Reynolds = 100000;
  problem.Roughness = kE;
  problem.InsideDiameter = kD;
  ComputeFrictionFactor(problem, "liquid calculation");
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

}  // namespace
}  // namespace torvex::flow
