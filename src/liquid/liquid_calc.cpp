#include "liquid/liquid_calc.h"

#include <cmath>

#include "core/arithmetic.h"
#include "flow/pipe_length.h"

namespace torvex {

namespace {

// Each result as a failure names it, with the liquid form's entries it comes
// from.
constexpr Quantity kReynoldsNumber{"Reynolds number",
                                   "flow rate, specific gravity, viscosity, inside diameter"};
constexpr Quantity kFrictionFactor{
    "friction factor", "flow rate, specific gravity, viscosity, inside diameter, roughness"};
constexpr Quantity kPressureGradient{"pressure gradient",
                                     "flow rate, specific gravity, inside diameter"};
constexpr Quantity kVelocity{"velocity", "flow rate, inside diameter"};
constexpr Quantity kPumpHorsepower{"pump horsepower",
                                   "pump efficiency, flow rate, inside diameter, line length"};
constexpr Quantity kYearlyCost{"yearly cost", "cost of power, pump efficiency, flow rate"};
constexpr Quantity kTotalPressureDrop{"total pressure drop",
                                      "flow rate, inside diameter, line length"};

// The constants of the formulas, 32-bit values as every number is; each enters
// the double evaluation as the float it is. Q in US gpm, d in inches, mu in cP,
// S relative to water; they are the classic rounded ones (Crane TP-410,
// chapter 3), kept as the program has always had them:
//
// velocity, ft/s = Q x (0.133681 ft^3/gal / 60 s/min) / (pi/4 x (d/12)^2 ft^2)
//                = Q x 0.0022280 x 183.35 / d^2 = 0.4085 Q / d^2, held as 0.408;
// Reynolds = rho v D / mu, rho = 62.4 S lb/ft^3 (water at 60 deg F, 62.37),
//            D = d/12 ft, mu = 6.7197e-4 lb/(ft s) per cP: 50.6 Q rho / (d mu)
//            in Crane's form, and 50.6 x 62.4 = 3157.44 (3159.4 unrounded);
// gradient, psi/100 ft = f (100 / (d/12)) rho v^2 / (2 g_c) / 144
//            = 0.0216 f rho Q^2 / d^5 = 1.3478 f S Q^2 / d^5, held as 1.35;
// horsepower = Q x psi / 1714: 33000 ft lbf/min / (144 in^2/ft^2 x 0.133681
//            ft^3/gal) = 1714.3, times the pump's efficiency.
constexpr float kReynoldsFactor = 3157.44f;
constexpr float kGradientFactor = 1.35f;
constexpr float kDiameterExponent = 5;
constexpr float kVelocityFactor = 0.408f;
constexpr float kHorsepowerFactor = 1714;
constexpr float kKilowattsPerHorsepower = 0.7457f;
constexpr float kHoursPerYear = 8760;
constexpr float kGradientLength = 100;  // feet: the gradient is per 100 feet

// Dimensionless.
float LiquidReynolds(const ProblemRecord& problem) {
  return StoreFloat(D(kReynoldsFactor) / (D(problem.InsideDiameter) * problem.Viscosity) *
                        problem.FlowGpm * problem.SpecificGravity,
                    kReynoldsNumber);
}

// Psi per 100 feet (Darcy-Weisbach; the fifth power is a general power).
float PressureGradient(const ProblemRecord& problem) {
  return StoreFloat(D(kGradientFactor) / std::pow(D(problem.InsideDiameter), D(kDiameterExponent)) *
                        problem.SpecificGravity * problem.FrictionFactor * problem.FlowGpm *
                        problem.FlowGpm,
                    kPressureGradient);
}

// Feet per second.
float Velocity(const ProblemRecord& problem) {
  return StoreFloat(
      D(kVelocityFactor) / (D(problem.InsideDiameter) * problem.InsideDiameter) * problem.FlowGpm,
      kVelocity);
}

// Horsepower: flow times total drop over 1714 and the efficiency as a fraction.
float PumpHorsepower(const ProblemRecord& problem) {
  return StoreFloat(D(problem.FlowGpm) * problem.PressureGradient * problem.TotalLength /
                        (D(kHorsepowerFactor) * problem.PumpEfficiency),
                    kPumpHorsepower);
}

float YearlyCost(const ProblemRecord& problem) {
  return YearlyCostOf(problem, problem.PumpHorsepower);
}

}  // namespace

// Dollars: kilowatts times the hours of a year times the price of a kilowatt-hour.
float YearlyCostOf(const ProblemRecord& problem, float horsepower) {
  return StoreFloat(
      D(horsepower) * D(kKilowattsPerHorsepower) * D(kHoursPerYear) * problem.PowerCost,
      kYearlyCost);
}

// Horsepower: flow times a pressure difference over 1714 and the efficiency as
// a fraction (the gradient's 100 ft folded in: psi x 100 / per cent).
float PumpHorsepowerFor(const ProblemRecord& problem, float psi) {
  return StoreFloat(D(problem.FlowGpm) * psi * D(kGradientLength) /
                        (D(kHorsepowerFactor) * problem.PumpEfficiency),
                    kPumpHorsepower);
}

void ComputeFrictionFactor(ProblemRecord& problem) {
  flow::ComputeFrictionFactor(problem, kFrictionFactor);
}

void ComputeLiquidReynoldsAndFriction(ProblemRecord& problem) {
  problem.Reynolds = LiquidReynolds(problem);
  flow::ComputeFrictionFactor(problem, kFrictionFactor);
}

// Psi.
float TotalPressureDrop(const ProblemRecord& problem) {
  return StoreFloat(D(problem.PressureGradient) * problem.TotalLength / D(kGradientLength),
                    kTotalPressureDrop);
}

void ComputeLiquidResults(ProblemRecord& problem) {
  ComputeLiquidReynoldsAndFriction(problem);
  problem.EquivalentLength = flow::EquivalentLength(problem);
  problem.TotalLength = flow::TotalLength(problem);
  problem.PressureGradient = PressureGradient(problem);
  problem.Velocity = Velocity(problem);
  if (problem.PumpEfficiency != 0) {
    problem.PumpHorsepower = PumpHorsepower(problem);
    problem.YearlyCost = YearlyCost(problem);
  }
}

}  // namespace torvex
