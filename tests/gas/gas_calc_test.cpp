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
  EXPECT_EQ(flow::FlowRegime(p.Reynolds), flow::Regime::Neither);
}

// Exact stored values from an independent evaluation of the formulas in 32-bit
// storage (tests/gas/gas_reference.py): every constant a float, each formula
// in double from left to right, each result rounded to a float. A formula
// reordered, or a constant held as a double, moves a last bit that the
// rounded figures above let pass.
TEST(GasCalcTest, StoredResultsOfThirtyTwoBitEvaluation) {
  struct Case {
    const char* name;
    float scfm, temperature, pressure, z, gravity, viscosity, diameter, roughness, length, fittings;
    float area, lineFlow, density, velocity, lbHr, reynolds, friction, gradient, equivalent, total,
        sonic, totalLoss, lossPercent, sonicPercent;
  };
  // clang-format off
  // The rows as tests/gas/gas_reference.py prints them.
  const Case cases[] = {
      // name        SCFM      deg F  psia     Z      S      cp      D in    e in     L ft  L/D
      // area ft2    line ft3/s    lb/ft3        ft/s          lb/hr        Reynolds    friction
      // psi/100 ft   eq. L ft     total ft    sonic ft/s  loss psi        loss %         sonic %
      {"air",        1000,     60,    14.696f, 1,     1,     0.02f,  3,      0.0018f, 100,  0,
       0.049087346f, 16.666666f,   0.07633057f,  339.5308f,    4579.8345f,  481306.66f, 0.018287271f,
       6.941093f,     0,           100,        1116.3241f, 6.941093f,      47.23117f,     30.415073f},
      {"air100",     100,      60,    14.696f, 1,     1,     0.02f,  3,      0.0018f, 100,  0,
       0.049087346f, 1.6666666f,   0.07633057f,  33.95308f,    457.98346f,  48130.668f, 0.02301383f,
       0.087351f,     0,           100,        1116.3241f, 0.087351f,      0.5943862f,    3.0415072f},
      {"pressed",    1000,     60,    100,     0.9f,  1,     0.02f,  3,      0.0018f, 100,  0,
       0.049087346f, 2.2044f,      0.5771077f,   44.907707f,   4579.8345f,  481306.72f, 0.018287271f,
       0.9180569f,    0,           100,        1116.3241f, 0.9180569f,     0.9180569f,    4.02282f},
      {"natural",    20000,    80,    500,     0.92f, 0.65f, 0.012f, 6.065f, 0.0018f, 5000, 200,
       0.20062667f,  9.360442f,    1.766828f,    46.65602f,    59537.848f,  5158274,    0.015056632f,
       1.2355207f,    101.083336f, 5101.0835f, 1411.0225f, 63.024944f,     12.604989f,    3.30654f},
      {"heavy",      250,      140,   50,      0.97f, 2,     0.015f, 2.067f, 0.0018f, 300,  340,
       0.023302792f, 1.3708007f,   0.4640267f,   58.8256f,     2289.9172f,  465705.56f, 0.019697f,
       1.9800614f,    58.565f,     358.565f,   847.9449f,  7.0998073f,     14.199615f,    6.937432f},
      {"cold",       5,        0,     30,      1,     1.5f,  0.018f, 1.049f, 6e-05f,  50,   30,
       0.006001752f, 0.036108974f, 0.26423684f,  6.0164056f,   34.34876f,   11470.606f, 0.029883847f,
       0.035259157f,  2.6225f,     52.6225f,   857.2429f,  0.01855425f,    0.0618475f,    0.70183206f},
      {"laminar",    0.5f,     60,    14.696f, 1,     1,     0.02f,  4.026f, 0.0018f, 200,  0,
       0.08840454f,  0.008333334f, 0.07633057f,  0.094263636f, 2.2899172f,  179.3244f,  0.3568951f,
       7.780312e-06f, 0,           200,        1116.3241f, 1.5560625e-05f, 0.0001058834f, 0.00844411f},
      {"supersonic", 31743.4f, 200,   250,     0.95f, 2,     0.01f,  1.049f, 0.0018f, 2500, 0,
       0.006001752f, 37.504555f,   2.1535091f,   6248.9346f,   290759.06f,  174775728,  0.022496248f,
       233365.47f,    0,           2500,       889.3543f,  5834136.5f,     2333654.8f,    702.63727f},
      {"hot",        5129.5f,  200,   250,     0.95f, 1.2f,  0.011f, 3.068f, 6e-05f,  333,  1000,
       0.05133786f,  6.06046f,     1.2921056f,   118.0505f,    28190.715f,  5267219.5f, 0.010008503f,
       7.60135f,      255.66667f,  588.6667f,  1148.1515f, 44.746613f,     17.898645f,    10.281788f},
      {"propane",    15020.9f, 75,    14.696f, 1,     1.52f, 0.011f, 3.068f, 0.0006f, 100,  150,
       0.05133786f,  257.57452f,   0.112767495f, 5017.243f,    104565.73f,  19537304,   0.013724446f,
       1643.2249f,    38.350002f,  138.35f,    918.4332f,  2273.4016f,     15469.527f,    546.28284f},
      {"warm",       26384.9f, 150,   50,      0.88f, 1,     0.018f, 3.068f, 0.0006f, 333,  0,
       0.05133786f,  133.43913f,   0.25154725f,  2599.2344f,   120838.484f, 13797512,   0.013747925f,
       985.4522f,     0,           333,        1209.1324f, 3281.556f,      6563.112f,     214.96689f},
      {"warmheavy",  17608.5f, 150,   50,      0.88f, 2,     0.02f,  1.61f,  0.0006f, 100,  30,
       0.014137701f, 89.053314f,   0.5030945f,   6298.9956f,   161288.03f,  31584182,   0.015670858f,
       25142.148f,    4.025f,      104.025f,   854.9857f,  26154.121f,     52308.242f,    736.73694f},
  };
  // clang-format on
  for (const Case& c : cases) {
    ProblemRecord p;
    p.FlowScfm = c.scfm;
    p.Temperature = c.temperature;
    p.Pressure = c.pressure;
    p.Compressibility = c.z;
    p.SpecificGravity = c.gravity;
    p.Viscosity = c.viscosity;
    p.InsideDiameter = c.diameter;
    p.Roughness = c.roughness;
    p.LineLength = c.length;
    p.EquivalentDiameters = c.fittings;
    EXPECT_EQ(GasFlowArea(p.InsideDiameter), c.area) << c.name;
    EXPECT_EQ(GasLineFlow(p), c.lineFlow) << c.name;
    EXPECT_EQ(GasLineDensity(p), c.density) << c.name;
    ComputeGasResults(p);
    EXPECT_EQ(p.Velocity, c.velocity) << c.name;
    EXPECT_EQ(p.FlowLbHr, c.lbHr) << c.name;
    EXPECT_EQ(p.Reynolds, c.reynolds) << c.name;
    EXPECT_EQ(p.FrictionFactor, c.friction) << c.name;
    EXPECT_EQ(p.PressureGradient, c.gradient) << c.name;
    EXPECT_EQ(p.EquivalentLength, c.equivalent) << c.name;
    EXPECT_EQ(p.TotalLength, c.total) << c.name;
    EXPECT_EQ(p.SonicVelocity, c.sonic) << c.name;
    EXPECT_EQ(GasTotalLoss(p), c.totalLoss) << c.name;
    EXPECT_EQ(GasLossPercent(p), c.lossPercent) << c.name;
    EXPECT_EQ(SonicPercent(p), c.sonicPercent) << c.name;
  }
}

// Velocity and Reynolds number fall tenfold with the flow, but the loss falls only about 79 times,
// not 100: the friction factor rises from 0.01829 to 0.02301 at the lower Reynolds number.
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
  // Exact equality holds only while neither pressure nor compressibility enters the sonic formula,
  // not even as a factor that cancels out.
  EXPECT_EQ(pressed.SonicVelocity, base.SonicVelocity);
  // Line flow, and with it the velocity, scale with Z / P.
  EXPECT_NEAR(pressed.Velocity, base.Velocity * 14.696 / 100 * 0.9, 0.0001);

  ProblemRecord heavy = AirInThreeInchPipe();
  // Specific gravity multiplies the molecular weight of air, 28.9644. Doubling it divides the
  // sonic velocity by the square root of 2: 1116.32 becomes about 789.4 ft/s.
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
  // The 85 feet of fittings are added to the 100 feet of pipe.
  EXPECT_EQ(p.TotalLength, 185);
}

// A zero length is accepted, not treated as an arithmetic failure. The gradient is a rate per 100
// feet and does not depend on length, so it stays at 6.9411 while the loss is 6.9411 x 0 / 100.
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
  // Each limit belongs to the state above it: exactly 30 % is already Near and exactly 100 % is
  // AtOrAbove. Gas at rest counts as Below.
  const Case cases[] = {
      {299.99f, 1000, Sonic::Below},  {300, 1000, Sonic::Near},        // exactly 30 %
      {999.99f, 1000, Sonic::Near},   {1000, 1000, Sonic::AtOrAbove},  // exactly sonic
      {2500, 1000, Sonic::AtOrAbove}, {0, 1116.32f, Sonic::Below},
  };
  for (const Case& c : cases) {
    ProblemRecord p;
    // Set by hand without ComputeGasResults, which would overwrite the edge values.
    p.Velocity = c.Velocity;
    p.SonicVelocity = c.SonicVelocity;
    EXPECT_EQ(SonicState(p), c.Expected) << c.Velocity << " ft/s of " << c.SonicVelocity;
  }

  ProblemRecord p;
  p.Pressure = 100;
  p.PressureGradient = 10;
  p.TotalLength = 100;  // 10 psi of 100: exactly 10 %
  // Unlike the 30 % sonic limit, this one is exclusive: exactly 10 % raises no warning, while
  // 100.01 feet, a loss of 10.001 psi, does.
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
  // Twice the specific gravity is twice the weight for the same standard volume.
  EXPECT_NEAR(LbHrFromScfm(379.46f, 2), 3475.728, 0.001);
  EXPECT_NEAR(ScfmFromLbHr(1737.864f, 1), 379.46, 0.0001);
  // 4579.83 is itself rounded from 4579.8345, so the flow comes back about 0.00097 short of 1000.
  // That uses nearly all of the 0.001 allowed; a tighter tolerance would fail.
  EXPECT_NEAR(ScfmFromLbHr(4579.83f, 1), 1000, 0.001);
}

TEST(GasCalcTest, AResultBeyondTheFloatRangeIsAnArithmeticFailure) {
  ProblemRecord p = AirInThreeInchPipe();
  // As a float this is 1E10, 1E7 times the usual flow. Squared, that raises the gradient by 1E14,
  // and the diameter, 3E5 times smaller, by 2.4E27. With an unchanged friction factor the gradient
  // would be near 1.7E42, past the 3.4E38 a float can hold.
  p.FlowScfm = 9999999999.0f;
  p.InsideDiameter = 0.00001f;  // the gradient goes with the fifth power of 1 / D
  EXPECT_THROW(ComputeGasResults(p), ArithmeticFailure);
}

// A negative specific gravity (no form entry gives one) would make the sonic
// velocity the square root of a negative number: named as such, not as an
// overflow.
TEST(GasCalcTest, ASquareRootOfANegativeNumberIsNamedSo) {
  ProblemRecord p = AirInThreeInchPipe();
  // This makes the density negative too. The test expects the sonic velocity to be named, so no
  // earlier step may throw first for another reason.
  p.SpecificGravity = -1;
  // Caught by hand because EXPECT_THROW checks only the type, and the message and entries matter
  // here.
  try {
    ComputeGasResults(p);
    // Without this line the test would pass when nothing is thrown, since the checks are all in
    // the handler.
    FAIL() << "no ArithmeticFailure";
  } catch (const ArithmeticFailure& failure) {
    EXPECT_STREQ(failure.what(), "Square root of a negative number in the sonic velocity");
    // Names the two entries the sonic velocity depends on, in this exact wording and order.
    EXPECT_EQ(failure.Entries(), "temperature, specific gravity");
  }
}

}  // namespace
}  // namespace torvex
