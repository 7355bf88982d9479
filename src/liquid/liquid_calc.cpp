#include "liquid/liquid_calc.h"

#include <cmath>

#include "core/arithmetic.h"

namespace torvex {

namespace {

// Each result as a failure names it, with the liquid form's entries it comes
// from.
constexpr Quantity kReynoldsNumber{"Reynolds number",
                                   "flow rate, specific gravity, viscosity, inside diameter"};
constexpr Quantity kFrictionFactor{
    "friction factor", "flow rate, specific gravity, viscosity, inside diameter, roughness"};
constexpr Quantity kEquivalentLength{"equivalent length of the fittings",
                                     "equivalent diameters of fittings, inside diameter"};
constexpr Quantity kTotalLength{"total length",
                                "line length, equivalent diameters of fittings, inside diameter"};
constexpr Quantity kPressureGradient{"pressure gradient",
                                     "flow rate, specific gravity, inside diameter"};
constexpr Quantity kVelocity{"velocity", "flow rate, inside diameter"};
constexpr Quantity kPumpHorsepower{"pump horsepower",
                                   "pump efficiency, flow rate, inside diameter, line length"};
constexpr Quantity kYearlyCost{"yearly cost", "cost of power, pump efficiency, flow rate"};
constexpr Quantity kTotalPressureDrop{"total pressure drop",
                                      "flow rate, inside diameter, line length"};

// The constants of the formulas, 32-bit values as every number is; each enters
// the double evaluation as the float it is.
constexpr float kReynoldsFactor = 3157.44f;
constexpr float kInchesPerFoot = 12;
constexpr float kGradientFactor = 1.35f;
constexpr float kDiameterExponent = 5;
constexpr float kVelocityFactor = 0.408f;
constexpr float kHorsepowerFactor = 1714;
constexpr float kKilowattsPerHorsepower = 0.7457f;
constexpr float kHoursPerYear = 8760;
constexpr float kGradientLength = 100;  // feet: the gradient is per 100 feet

// Dimensionless.
float LiquidReynolds(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(kReynoldsFactor) /
                        (static_cast<double>(Problem.InsideDiameter) * Problem.Viscosity) *
                        Problem.FlowGpm * Problem.SpecificGravity,
                    kReynoldsNumber);
}

// Feet.
float EquivalentLength(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.EquivalentDiameters) * Problem.InsideDiameter /
                        static_cast<double>(kInchesPerFoot),
                    kEquivalentLength);
}

// Feet.
float TotalLength(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.LineLength) + Problem.EquivalentLength,
                    kTotalLength);
}

// Psi per 100 feet (Darcy-Weisbach; the fifth power is a general power).
float PressureGradient(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(kGradientFactor) /
                        std::pow(static_cast<double>(Problem.InsideDiameter),
                                 static_cast<double>(kDiameterExponent)) *
                        Problem.SpecificGravity * Problem.FrictionFactor * Problem.FlowGpm *
                        Problem.FlowGpm,
                    kPressureGradient);
}

// Feet per second.
float Velocity(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(kVelocityFactor) /
                        (static_cast<double>(Problem.InsideDiameter) * Problem.InsideDiameter) *
                        Problem.FlowGpm,
                    kVelocity);
}

// Horsepower: flow times total drop over 1714 and the efficiency as a fraction.
float PumpHorsepower(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.FlowGpm) * Problem.PressureGradient *
                        Problem.TotalLength /
                        (static_cast<double>(kHorsepowerFactor) * Problem.PumpEfficiency),
                    kPumpHorsepower);
}

// Dollars: kilowatts times the hours of a year times the price of a kilowatt-hour.
float YearlyCost(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.PumpHorsepower) *
                        static_cast<double>(kKilowattsPerHorsepower) *
                        static_cast<double>(kHoursPerYear) * Problem.PowerCost,
                    kYearlyCost);
}

}  // namespace

void ComputeFrictionFactor(ProblemRecord& Problem) {
  ComputeFrictionFactor(Problem, kFrictionFactor);
}

void ComputeLiquidReynoldsAndFriction(ProblemRecord& Problem) {
  Problem.Reynolds = LiquidReynolds(Problem);
  ComputeFrictionFactor(Problem, kFrictionFactor);
}

// Psi.
float TotalPressureDrop(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.PressureGradient) * Problem.TotalLength /
                        static_cast<double>(kGradientLength),
                    kTotalPressureDrop);
}

void ComputeLiquidResults(ProblemRecord& Problem) {
  ComputeLiquidReynoldsAndFriction(Problem);
  Problem.EquivalentLength = EquivalentLength(Problem);
  Problem.TotalLength = TotalLength(Problem);
  Problem.PressureGradient = PressureGradient(Problem);
  Problem.Velocity = Velocity(Problem);
  if (Problem.PumpEfficiency != 0) {
    Problem.PumpHorsepower = PumpHorsepower(Problem);
    Problem.YearlyCost = YearlyCost(Problem);
  }
}

}  // namespace torvex
