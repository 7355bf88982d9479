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
  const Case cases[] = {
      {"air",
       1000,
       60,
       14.696f,
       1,
       1,
       0.02f,
       3,
       0.0018f,
       100,
       0,  //
       0.049087345600128174f,
       16.66666603088379f,
       0.07633057236671448f,
       339.5307922363281f,
       4579.83447265625f,
       481306.65625f,
       0.01828727126121521f,
       6.9410929679870605f,
       0.0f,
       100.0f,
       1116.3240966796875f,
       6.9410929679870605f,
       47.231170654296875f,
       30.41507339477539f},
      {"air100",
       100,
       60,
       14.696f,
       1,
       1,
       0.02f,
       3,
       0.0018f,
       100,
       0,  //
       0.049087345600128174f,
       1.6666666269302368f,
       0.07633057236671448f,
       33.95307922363281f,
       457.98345947265625f,
       48130.66796875f,
       0.023013830184936523f,
       0.0873510017991066f,
       0.0f,
       100.0f,
       1116.3240966796875f,
       0.0873510017991066f,
       0.5943862199783325f,
       3.0415072441101074f},
      {"pressed",
       1000,
       60,
       100,
       0.9f,
       1,
       0.02f,
       3,
       0.0018f,
       100,
       0,  //
       0.049087345600128174f,
       2.204400062561035f,
       0.5771077275276184f,
       44.90770721435547f,
       4579.83447265625f,
       481306.71875f,
       0.01828727126121521f,
       0.9180569052696228f,
       0.0f,
       100.0f,
       1116.3240966796875f,
       0.9180569052696228f,
       0.9180569052696228f,
       4.022819995880127f},
      {"natural",
       20000,
       80,
       500,
       0.92f,
       0.65f,
       0.012f,
       6.065f,
       0.0018f,
       5000,
       200,  //
       0.2006266713142395f,
       9.360442161560059f,
       1.766827940940857f,
       46.65602111816406f,
       59537.84765625f,
       5158274.0f,
       0.015056632459163666f,
       1.2355207204818726f,
       101.08333587646484f,
       5101.08349609375f,
       1411.0224609375f,
       63.02494430541992f,
       12.604989051818848f,
       3.306540012359619f},
      {"heavy",
       250,
       140,
       50,
       0.97f,
       2,
       0.015f,
       2.067f,
       0.0018f,
       300,
       340,  //
       0.023302791640162468f,
       1.3708007335662842f,
       0.46402668952941895f,
       58.825599670410156f,
       2289.917236328125f,
       465705.5625f,
       0.019696999341249466f,
       1.980061411857605f,
       58.564998626708984f,
       358.56500244140625f,
       847.9448852539062f,
       7.099807262420654f,
       14.199614524841309f,
       6.937431812286377f},
      {"cold",
       5,
       0,
       30,
       1,
       1.5f,
       0.018f,
       1.049f,
       6e-05f,
       50,
       30,  //
       0.006001751869916916f,
       0.03610897436738014f,
       0.26423683762550354f,
       6.0164055824279785f,
       34.348758697509766f,
       11470.6064453125f,
       0.029883846640586853f,
       0.03525915741920471f,
       2.622499942779541f,
       52.622501373291016f,
       857.242919921875f,
       0.01855424977838993f,
       0.0618475005030632f,
       0.7018320560455322f},
      {"laminar",
       0.5f,
       60,
       14.696f,
       1,
       1,
       0.02f,
       4.026f,
       0.0018f,
       200,
       0,  //
       0.08840454369783401f,
       0.008333333767950535f,
       0.07633057236671448f,
       0.09426363557577133f,
       2.289917230606079f,
       179.32440185546875f,
       0.3568950891494751f,
       7.780312444083393e-06f,
       0.0f,
       200.0f,
       1116.3240966796875f,
       1.5560624888166785e-05f,
       0.00010588340228423476f,
       0.008444109931588173f},
      {"supersonic",
       31743.4f,
       200,
       250,
       0.95f,
       2,
       0.01f,
       1.049f,
       0.0018f,
       2500,
       0,  //
       0.006001751869916916f,
       37.504554748535156f,
       2.1535091400146484f,
       6248.9345703125f,
       290759.0625f,
       174775728.0f,
       0.02249624766409397f,
       233365.46875f,
       0.0f,
       2500.0f,
       889.3543090820312f,
       5834136.5f,
       2333654.75f,
       702.6372680664062f},
      {"hot",
       5129.5f,
       200,
       250,
       0.95f,
       1.2f,
       0.011f,
       3.068f,
       6e-05f,
       333,
       1000,  //
       0.05133786052465439f,
       6.060460090637207f,
       1.2921055555343628f,
       118.05049896240234f,
       28190.71484375f,
       5267219.5f,
       0.010008502751588821f,
       7.601349830627441f,
       255.6666717529297f,
       588.6666870117188f,
       1148.1514892578125f,
       44.746612548828125f,
       17.898645401000977f,
       10.281787872314453f},
      {"propane",
       15020.9f,
       75,
       14.696f,
       1,
       1.52f,
       0.011f,
       3.068f,
       0.0006f,
       100,
       150,  //
       0.05133786052465439f,
       257.57452392578125f,
       0.11276749521493912f,
       5017.2431640625f,
       104565.7265625f,
       19537304.0f,
       0.013724446296691895f,
       1643.224853515625f,
       38.35000228881836f,
       138.35000610351562f,
       918.4332275390625f,
       2273.401611328125f,
       15469.52734375f,
       546.2828369140625f},
      {"warm",
       26384.9f,
       150,
       50,
       0.88f,
       1,
       0.018f,
       3.068f,
       0.0006f,
       333,
       0,  //
       0.05133786052465439f,
       133.4391326904297f,
       0.251547247171402f,
       2599.234375f,
       120838.484375f,
       13797512.0f,
       0.01374792493879795f,
       985.4522094726562f,
       0.0f,
       333.0f,
       1209.1324462890625f,
       3281.555908203125f,
       6563.11181640625f,
       214.96688842773438f},
      {"warmheavy",
       17608.5f,
       150,
       50,
       0.88f,
       2,
       0.02f,
       1.61f,
       0.0006f,
       100,
       30,  //
       0.014137701131403446f,
       89.05331420898438f,
       0.503094494342804f,
       6298.99560546875f,
       161288.03125f,
       31584182.0f,
       0.015670858323574066f,
       25142.1484375f,
       4.025000095367432f,
       104.0250015258789f,
       854.9857177734375f,
       26154.12109375f,
       52308.2421875f,
       736.7369384765625f},
  };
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
