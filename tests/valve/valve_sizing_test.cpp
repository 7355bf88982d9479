#include "valve/valve_sizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/python_reference.h"
#include "valve/valve_styles.h"

namespace torvex::valve {
namespace {

// The reference calculations of IEC 60534-2-1:2011 (its annex), in the SI
// units and Kv they are worked in. The figures expected are the ones printed
// there, to the figures printed.

// Water at 363 K: 360 m3/h from 680 to 220 kPa, pv 70.1 kPa, pc 22,120 kPa,
// rho1 965.4 kg/m3, nu 3.26e-7 m2/s.
ValveDuty HotWater(float fl, float fd, float size) {
  ValveDuty duty;
  duty.Kind = Service::Liquid;
  duty.Flow = 360;
  duty.InletPressure = 680;
  duty.OutletPressure = 220;
  duty.SpecificGravity = 965.4f / 999.1f;
  duty.VapourPressure = 70.1f;
  duty.CriticalPressure = 22120;
  duty.KinematicViscosity = 3.26e-7f;
  duty.FL = fl;
  duty.Fd = fd;
  duty.ValveSize = size;
  duty.UpstreamPipe = size;
  duty.DownstreamPipe = size;
  return duty;
}

// Carbon dioxide at 433 K: 3800 normal m3/h from 680 to 310 kPa, M 44.01,
// gamma 1.30, Z 0.988, nu 1.743e-5 m2/s, through a rotary eccentric plug valve
// (xT 0.60, FL 0.85, Fd 0.42) of 50 mm between pipes of 80 and 100 mm.
ValveDuty CarbonDioxide() {
  ValveDuty duty;
  duty.Kind = Service::Gas;
  duty.Flow = 3800;
  duty.VolumeFlow = true;
  duty.InletPressure = 680;
  duty.OutletPressure = 310;
  duty.Temperature = 433;
  duty.MolecularWeight = 44.01f;
  duty.SpecificHeatRatio = 1.30f;
  duty.Compressibility = 0.988f;
  duty.KinematicViscosity = 1.743e-5f;
  duty.FL = 0.85f;
  duty.XT = 0.60f;
  duty.Fd = 0.42f;
  duty.ValveSize = 50;
  duty.UpstreamPipe = 80;
  duty.DownstreamPipe = 100;
  return duty;
}

// Argon at 320 K: 0.46 normal m3/h from 280 to 130 kPa, M 39.95, gamma 1.67,
// Z 1, nu 1.338e-5 m2/s, through a small-flow needle trim (FL 0.98, xT 0.8)
// of 15 mm in a 15 mm line.
ValveDuty Argon() {
  ValveDuty duty;
  duty.Kind = Service::Gas;
  duty.Flow = 0.46f;
  duty.VolumeFlow = true;
  duty.InletPressure = 280;
  duty.OutletPressure = 130;
  duty.Temperature = 320;
  duty.MolecularWeight = 39.95f;
  duty.SpecificHeatRatio = 1.67f;
  duty.Compressibility = 1;
  duty.KinematicViscosity = 1.338e-5f;
  duty.FL = 0.98f;
  duty.XT = 0.8f;
  // The Fd that gives the printed Rev of 1202 at the printed Ci of 0.015483
  // Kv, the gas's volume taken at the inlet (0.1950 m3/h).
  duty.Fd = 0.1437f;
  duty.ValveSize = 15;
  return duty;
}

TEST(ValveSizingTest, LiquidNotChokedAsTheStandardWorksIt) {
  // Globe valve, parabolic plug, flow to open: FL 0.90, Fd 0.46, 150 mm.
  const ValveFactors f = SizeValve(kSiUnits, HotWater(0.90f, 0.46f, 150));
  EXPECT_NEAR(f.FF, 0.944, 0.0005);
  EXPECT_NEAR(f.ChokedDrop, 497, 0.5);
  EXPECT_FALSE(f.Choked);
  EXPECT_NEAR(f.Coefficient, 165, 0.5);
  EXPECT_NEAR(f.Reynolds, 2.967e6, 0.0005e6);
  EXPECT_TRUE(f.Turbulent);
  EXPECT_FALSE(f.Fittings);
  EXPECT_FALSE(f.Flashing);
}

TEST(ValveSizingTest, LiquidChokedAsTheStandardWorksIt) {
  // Segmented ball valve: FL 0.60, Fd 0.98, 100 mm.
  const ValveFactors f = SizeValve(kSiUnits, HotWater(0.60f, 0.98f, 100));
  EXPECT_NEAR(f.ChokedDrop, 221, 0.5);
  EXPECT_TRUE(f.Choked);
  EXPECT_NEAR(f.Coefficient, 238, 0.5);
  EXPECT_NEAR(f.Reynolds, 6.60e6, 0.005e6);
  EXPECT_FALSE(f.Cavitation);  // choked is said as choked
}

// The gas with reducers. The standard works the valve alone first (Fgamma
// 0.929, x 0.544 below Fgamma xT = 0.557, Y 0.674, C 62.7 Kv by N9), then the
// fittings (their coefficients 0.658 in all) until C settles, xTP at 0.625.
// C, FP and Y where it settles are checked against the same equations
// worked independently (below).
TEST(ValveSizingTest, GasWithReducersAsTheStandardWorksIt) {
  ValveDuty bare = CarbonDioxide();
  bare.UpstreamPipe = 0;
  bare.DownstreamPipe = 0;
  const ValveFactors alone = SizeValve(kSiUnits, bare);
  EXPECT_NEAR(alone.Fgamma, 0.929, 0.0005);
  EXPECT_NEAR(alone.X, 0.544, 0.0005);
  EXPECT_NEAR(alone.ChokedX, 0.557, 0.0005);
  EXPECT_FALSE(alone.Choked);
  EXPECT_NEAR(alone.Y, 0.674, 0.0005);
  EXPECT_NEAR(alone.Coefficient, 62.7, 0.05);

  // zeta1 = 0.5 (1 - 0.625^2)^2 = 0.18567, zetaB1 = 1 - 0.625^4 = 0.84741,
  // zeta2 = (1 - 0.5^2)^2 = 0.5625, zetaB2 = 1 - 0.5^4 = 0.9375: 0.65808 in all.
  EXPECT_NEAR(InletReducerCoefficient(50, 80), 0.18567, 1e-5);
  EXPECT_NEAR(BernoulliCoefficient(50, 80), 0.84741, 1e-5);
  EXPECT_NEAR(OutletExpanderCoefficient(50, 100), 0.5625, 1e-6);
  EXPECT_NEAR(BernoulliCoefficient(50, 100), 0.9375, 1e-6);

  const ValveFactors f = SizeValve(kSiUnits, CarbonDioxide());
  EXPECT_TRUE(f.Fittings);
  EXPECT_FALSE(f.Choked);
  EXPECT_TRUE(f.Turbulent);
  EXPECT_NEAR(f.XTP, 0.625, 0.0005);

  // The fixed point of C = Q / (N9 FP p1 Y) sqrt(M T Z / x) with FP, xTP
  // and Y = 1 - x / (3 Fgamma xTP) at that C, by plain substitution.
  const auto reference = PythonReference(R"(
import math
Q, p1, p2, T, Z, M, g, xT, d, D1, D2 = 3800, 680, 310, 433, 0.988, 44.01, 1.30, 0.60, 50, 80, 100
N2, N5, N9 = 0.0016, 0.0018, 24.6
x = (p1 - p2) / p1
Fg = g / 1.4
z1 = 0.5 * (1 - (d / D1) ** 2) ** 2
z2 = (1 - (d / D2) ** 2) ** 2
zb1 = 1 - (d / D1) ** 4
zb2 = 1 - (d / D2) ** 4
C = Q / (N9 * p1 * (1 - x / (3 * Fg * xT))) * math.sqrt(M * T * Z / x)
for i in range(200):
    FP = 1 / math.sqrt(1 + (z1 + z2 + zb1 - zb2) / N2 * (C / d ** 2) ** 2)
    xTP = xT / FP ** 2 / (1 + xT * (z1 + zb1) / N5 * (C / d ** 2) ** 2)
    Y = 1 - x / (3 * Fg * xTP)
    C = Q / (N9 * FP * p1 * Y) * math.sqrt(M * T * Z / x)
print(C, FP, xTP, Y)
)",
                                         "", nullptr);
  if (!reference) GTEST_SKIP() << "no python3";
  ASSERT_EQ(reference->size(), 4u);
  EXPECT_NEAR(f.Coefficient, (*reference)[0], 1e-4 * (*reference)[0]);
  EXPECT_NEAR(f.FP, (*reference)[1], 1e-4);
  EXPECT_NEAR(f.XTP, (*reference)[2], 1e-4);
  EXPECT_NEAR(f.Y, (*reference)[3], 1e-4);
}

TEST(ValveSizingTest, SmallFlowNonTurbulentAsTheStandardWorksIt) {
  const ValveDuty duty = Argon();
  // The standard's figures at its Ci of 0.015483 Kv: Rev 1202, FR 0.715 by
  // the reduced-trim n2 (C / d^2 well below 0.016 N18).
  const float inletVolume = GasVolumeFlow(kSiUnits, GasMassFlow(kSiUnits, duty.Flow, 39.95f),
                                          GasDensity(kSiUnits, 280, 39.95f, 1, 320));
  EXPECT_NEAR(inletVolume, 0.46 * (101.325 / 280) * (320 / 273.15), 0.0005);
  EXPECT_NEAR(ValveReynoldsNumber(kSiUnits, duty.Fd, inletVolume, 1.338e-5f, 0.015483f, 0.98f, 15),
              1202, 2);
  EXPECT_NEAR(ReynoldsNumberFactor(kSiUnits, 0.98f, 0.015483f, 15, 1202), 0.715, 0.0005);

  const ValveFactors f = SizeValve(kSiUnits, duty);
  EXPECT_NEAR(f.Fgamma, 1.193, 0.0005);
  EXPECT_NEAR(f.X, 0.536, 0.0005);
  EXPECT_FALSE(f.Choked);
  EXPECT_FALSE(f.Turbulent);
  // By hand: C = W / N27 sqrt(T / (dp (p1 + p2) M)) = 0.012073 Kv; Ci = 1.3 C
  // = 0.015695 gives Rev 1194, FR 0.7141 and C / FR = 0.01691 > Ci; Ci =
  // 0.020403 gives Rev 1047, n2 = 1.2825, FR = 0.6991 and C / FR = 0.01727 <= Ci.
  EXPECT_NEAR(f.ReynoldsFactor, 0.6991, 0.001);
  EXPECT_NEAR(f.Coefficient, 0.01727, 0.0001);
}

// The table's constants in the two systems agree to the three figures they
// are printed with: the same duty sized in US units and in SI gives Cv =
// 1.156 Kv, in each regime and with each factor at work.
TEST(ValveSizingTest, UsAndSiUnitsGiveTheSameValve) {
  const double kPa = 6.894757293168;  // per psi
  const double mm = 25.4;
  struct Case {
    const char* Name;
    ValveDuty Si;
  };
  ValveDuty reduced = HotWater(0.90f, 0.46f, 80);
  reduced.UpstreamPipe = 100;
  reduced.DownstreamPipe = 90;
  ValveDuty chokedReduced = HotWater(0.60f, 0.98f, 80);
  chokedReduced.UpstreamPipe = 100;
  ValveDuty gasChoked = CarbonDioxide();
  gasChoked.OutletPressure = 100;
  ValveDuty viscous = HotWater(0.90f, 0.46f, 25);
  viscous.Flow = 0.5f;
  viscous.KinematicViscosity = 3.26e-4f;
  const std::vector<Case> cases = {
      {"liquid with reducers", reduced},      {"liquid choked with a reducer", chokedReduced},
      {"gas with reducers", CarbonDioxide()}, {"gas choked with reducers", gasChoked},
      {"gas non-turbulent", Argon()},         {"liquid non-turbulent", viscous},
  };
  for (const Case& c : cases) {
    const ValveDuty& si = c.Si;
    ValveDuty us = si;
    us.InletPressure = static_cast<float>(si.InletPressure / kPa);
    us.OutletPressure = static_cast<float>(si.OutletPressure / kPa);
    us.VapourPressure = static_cast<float>(si.VapourPressure / kPa);
    us.CriticalPressure = static_cast<float>(si.CriticalPressure / kPa);
    us.Temperature = static_cast<float>(si.Temperature * 1.8);
    us.KinematicViscosity = static_cast<float>(si.KinematicViscosity * 1e6);  // cSt
    us.ValveSize = static_cast<float>(si.ValveSize / mm);
    us.UpstreamPipe = static_cast<float>(si.UpstreamPipe / mm);
    us.DownstreamPipe = static_cast<float>(si.DownstreamPipe / mm);
    // A liquid's m3/h in gpm; a gas's normal m3/h in kmol/h, lbmol/h, scfh.
    us.Flow =
        static_cast<float>(si.Kind == Service::Liquid ? si.Flow / 0.227124707
                                                      : si.Flow / 22.414 / 0.45359237 * 379.46);
    const ValveFactors inSi = SizeValve(kSiUnits, si);
    const ValveFactors inUs = SizeValve(kUsUnits, us);
    EXPECT_EQ(inSi.Turbulent, inUs.Turbulent) << c.Name;
    EXPECT_EQ(inSi.Choked, inUs.Choked) << c.Name;
    // The table's Kv and Cv values are themselves up to 0.4 % apart (N8:
    // 1.10 / 1.156 = 0.952 against 0.948), and FP adds as much again.
    EXPECT_NEAR(inUs.Coefficient, 1.156 * inSi.Coefficient, 0.01 * inUs.Coefficient) << c.Name;
    EXPECT_NEAR(inUs.Reynolds, inSi.Reynolds, 0.01 * inSi.Reynolds) << c.Name;
    EXPECT_NEAR(inUs.FP, inSi.FP, 0.002) << c.Name;
  }
}

// Turbulent duties against python3-fluids' control-valve sizing (SI, Kv),
// which follows the same equations for them: liquids with and without
// reducers, choked or not, and a gas without fittings.
TEST(ValveSizingTest, TurbulentDutiesAgreeWithAnIndependentLibrary) {
  struct Row {
    float Flow, P1, P2, Pv, FL, Fd, D1, D2, Size;
  };
  const std::vector<Row> liquids = {
      {360, 680, 220, 70.1f, 0.9f, 0.46f, 100, 90, 80},
      {360, 680, 220, 70.1f, 0.6f, 0.98f, 100, 100, 95},
      {100, 1500, 1200, 2.3f, 0.85f, 0.42f, 150, 150, 100},
      {900, 400, 150, 200, 0.62f, 0.57f, 200, 250, 150},
  };
  std::ostringstream input;
  input.precision(9);
  for (const Row& r : liquids) {
    input << r.Flow << ' ' << r.P1 << ' ' << r.P2 << ' ' << r.Pv << ' ' << r.FL << ' ' << r.Fd
          << ' ' << r.D1 << ' ' << r.D2 << ' ' << r.Size << '\n';
  }
  const auto reference = PythonReference(PythonImports("fluids.control_valve") + R"(
from fluids.control_valve import size_control_valve_l, size_control_valve_g
for text in sys.stdin:
    q, p1, p2, pv, fl, fd, d1, d2, d = [float(w) for w in text.split()]
    print(size_control_valve_l(rho=965.4, Psat=pv * 1e3, Pc=22120e3, mu=3.26e-7 * 965.4,
          P1=p1 * 1e3, P2=p2 * 1e3, Q=q / 3600, D1=d1 / 1e3, D2=d2 / 1e3, d=d / 1e3,
          FL=fl, Fd=fd))
for p2 in (500, 310, 150):
    print(size_control_valve_g(T=433., MW=44.01, mu=1.743e-5 * 680e3 * 44.01e-3 /
          (0.988 * 8.314462618 * 433), gamma=1.30, Z=0.988, P1=680e3, P2=p2 * 1e3,
          Q=3800 / 3600, D1=0.05, D2=0.05,
          d=0.05, FL=0.85, Fd=0.42, xT=0.60))
)",
                                         input.str(), nullptr);
  if (!reference) GTEST_SKIP() << "python3-fluids is not installed";
  ASSERT_EQ(reference->size(), liquids.size() + 3);
  for (std::size_t i = 0; i < liquids.size(); ++i) {
    const Row& r = liquids[i];
    ValveDuty duty = HotWater(r.FL, r.Fd, r.Size);
    duty.Flow = r.Flow;
    duty.InletPressure = r.P1;
    duty.OutletPressure = r.P2;
    duty.VapourPressure = r.Pv;
    duty.UpstreamPipe = r.D1;
    duty.DownstreamPipe = r.D2;
    // The library's rho0 is water at 15 deg C, 999.103 kg/m3.
    duty.SpecificGravity = 965.4f / 999.103f;
    const float expected = static_cast<float>((*reference)[i]);
    // The library stops iterating FP and FLP once C moves by less than 1 %;
    // without fittings the two are the same equation.
    const bool fittings = r.D1 != r.Size || r.D2 != r.Size;
    EXPECT_NEAR(SizeValve(kSiUnits, duty).Coefficient, expected,
                (fittings ? 0.01 : 2e-4) * expected)
        << i;
  }
  const float outlets[] = {500, 310, 150};
  for (std::size_t i = 0; i < 3; ++i) {
    ValveDuty duty = CarbonDioxide();
    duty.UpstreamPipe = 0;
    duty.DownstreamPipe = 0;
    duty.OutletPressure = outlets[i];
    const float expected = static_cast<float>((*reference)[liquids.size() + i]);
    // Both work the normal volume with N9 = 24.6.
    EXPECT_NEAR(SizeValve(kSiUnits, duty).Coefficient, expected, 2e-4 * expected) << i;
  }
}

// A valve of the required C passes the duty's flow at its drop, and the drop
// at that flow is the duty's; a choked valve's drop is the smallest that
// chokes it, and a flow beyond the choked one passes at no drop.
TEST(ValveSizingTest, RatingAValveInvertsTheSizing) {
  struct Case {
    const char* Name;
    ValveDuty Duty;
  };
  ValveDuty reduced = HotWater(0.90f, 0.46f, 80);
  reduced.UpstreamPipe = 100;
  reduced.DownstreamPipe = 90;
  reduced.OutletPressure = 300;
  const std::vector<Case> cases = {
      {"liquid", HotWater(0.90f, 0.46f, 150)},
      {"liquid with reducers", reduced},
      {"gas with reducers", CarbonDioxide()},
  };
  for (const Case& c : cases) {
    const ValveFactors f = SizeValve(kSiUnits, c.Duty);
    ASSERT_FALSE(f.Choked) << c.Name;
    EXPECT_NEAR(FlowThroughValve(kSiUnits, c.Duty, f.Coefficient), c.Duty.Flow, 1e-4 * c.Duty.Flow)
        << c.Name;
    const std::optional<float> drop = DropThroughValve(kSiUnits, c.Duty, f.Coefficient);
    ASSERT_TRUE(drop.has_value()) << c.Name;
    const double expected = c.Duty.InletPressure - c.Duty.OutletPressure;
    EXPECT_NEAR(*drop, expected, 1e-3 * expected) << c.Name;
  }

  const ValveDuty choked = HotWater(0.60f, 0.98f, 100);
  const ValveFactors f = SizeValve(kSiUnits, choked);
  ASSERT_TRUE(f.Choked);
  EXPECT_NEAR(FlowThroughValve(kSiUnits, choked, f.Coefficient), 360, 0.05);
  const std::optional<float> drop = DropThroughValve(kSiUnits, choked, f.Coefficient);
  ASSERT_TRUE(drop.has_value());
  EXPECT_NEAR(*drop, f.ChokedDrop, 0.01 * f.ChokedDrop);
  EXPECT_FALSE(DropThroughValve(kSiUnits, choked, 0.95f * f.Coefficient).has_value());

  // Non-turbulent: the standard's 30 % steps leave C on the safe side, the
  // valve passing at least the flow.
  const ValveDuty argon = Argon();
  const ValveFactors small = SizeValve(kSiUnits, argon);
  const float passed = FlowThroughValve(kSiUnits, argon, small.Coefficient);
  EXPECT_GE(passed, argon.Flow);
  EXPECT_LE(passed, 1.3f * argon.Flow);
}

TEST(ValveSizingTest, FactorsAtTheirLimits) {
  // Y = 1 - x / (3 Fgamma xT): 1 at no drop, 2/3 from the choked x on.
  EXPECT_FLOAT_EQ(ExpansionFactor(0, 0.6f), 1);
  EXPECT_FLOAT_EQ(ExpansionFactor(0.3f, 0.6f), 1 - 0.3f / 1.8f);
  EXPECT_FLOAT_EQ(ExpansionFactor(0.6f, 0.6f), 2.0f / 3);
  EXPECT_FLOAT_EQ(ExpansionFactor(0.95f, 0.6f), 2.0f / 3);
  // FF from 0.96 (no vapour pressure) to 0.68 (at the critical pressure).
  EXPECT_FLOAT_EQ(CriticalPressureRatioFactor(0, 3200), 0.96f);
  EXPECT_FLOAT_EQ(CriticalPressureRatioFactor(3200, 3200), 0.68f);
  // No fittings where the pipe is the valve's size.
  EXPECT_FLOAT_EQ(InletReducerCoefficient(4, 4), 0);
  EXPECT_FLOAT_EQ(BernoulliCoefficient(4, 4), 0);
  EXPECT_FLOAT_EQ(PipingGeometryFactor(kUsUnits, 0, 200, 4), 1);
  // FR is 1 above Rev 10,000 and falls with it below.
  EXPECT_FLOAT_EQ(ReynoldsNumberFactor(kUsUnits, 0.9f, 100, 4, 20000), 1);
  EXPECT_LT(ReynoldsNumberFactor(kUsUnits, 0.9f, 100, 4, 500),
            ReynoldsNumberFactor(kUsUnits, 0.9f, 100, 4, 5000));
  EXPECT_LT(ReynoldsNumberFactor(kUsUnits, 0.9f, 100, 4, 5), 0.2f);
}

TEST(ValveSizingTest, FlashingAndCavitationAreTold) {
  // Outlet below the vapour pressure: flashing (and choked), not cavitation.
  ValveDuty flashing = HotWater(0.90f, 0.46f, 150);
  flashing.OutletPressure = 60;
  const ValveFactors f = SizeValve(kSiUnits, flashing);
  EXPECT_TRUE(f.Flashing);
  EXPECT_TRUE(f.Choked);
  EXPECT_FALSE(f.Cavitation);
  // FL 0.85: the vena contracta, p1 - dp / FL^2, reaches pv = 70.1 kPa at a
  // drop of 0.7225 x 609.9 = 440.65 kPa, and the flow chokes at 0.7225 x
  // (680 - 0.944 x 70.1) = 443.49 kPa. Between them, cavitation.
  struct Case {
    float Outlet;
    bool Cavitation;
    bool Choked;
  };
  for (const Case& c : {Case{245, false, false}, Case{238, true, false}, Case{230, false, true}}) {
    ValveDuty duty = HotWater(0.85f, 0.46f, 150);
    duty.OutletPressure = c.Outlet;
    const ValveFactors v = SizeValve(kSiUnits, duty);
    EXPECT_EQ(v.Cavitation, c.Cavitation) << c.Outlet;
    EXPECT_EQ(v.Choked, c.Choked) << c.Outlet;
    EXPECT_FALSE(v.Flashing) << c.Outlet;
  }
}

TEST(ValveSizingTest, StylesAreNumberedFromOne) {
  ASSERT_GE(ValveStyles().size(), 10u);
  EXPECT_EQ(StyleNumbered(1), &ValveStyles()[0]);
  EXPECT_EQ(StyleNumbered(0), nullptr);
  EXPECT_EQ(StyleNumbered(1.5f), nullptr);
  EXPECT_EQ(StyleNumbered(static_cast<float>(ValveStyles().size() + 1)), nullptr);
  for (const ValveStyle& s : ValveStyles()) {
    EXPECT_GT(s.FL, 0.4f) << s.Name;
    EXPECT_LE(s.FL, 1.0f) << s.Name;
    EXPECT_GT(s.XT, 0.1f) << s.Name;
    EXPECT_LE(s.Fd, 1.0f) << s.Name;
  }
}

}  // namespace
}  // namespace torvex::valve
