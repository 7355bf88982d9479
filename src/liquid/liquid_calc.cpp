#include "liquid/liquid_calc.h"

#include <cmath>

#include "core/arithmetic.h"

namespace torvex {

namespace {

constexpr const char* kLiquidCalculation = "liquid calculation";
constexpr const char* kTotalPressureDrop = "total pressure drop";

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
                    kLiquidCalculation);
}

// Feet.
float EquivalentLength(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.EquivalentDiameters) * Problem.InsideDiameter /
                        static_cast<double>(kInchesPerFoot),
                    kLiquidCalculation);
}

// Feet.
float TotalLength(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.LineLength) + Problem.EquivalentLength,
                    kLiquidCalculation);
}

// Psi per 100 feet (Darcy-Weisbach; the fifth power is a general power).
float PressureGradient(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(kGradientFactor) /
                        std::pow(static_cast<double>(Problem.InsideDiameter),
                                 static_cast<double>(kDiameterExponent)) *
                        Problem.SpecificGravity * Problem.FrictionFactor * Problem.FlowGpm *
                        Problem.FlowGpm,
                    kLiquidCalculation);
}

// Feet per second.
float Velocity(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(kVelocityFactor) /
                        (static_cast<double>(Problem.InsideDiameter) * Problem.InsideDiameter) *
                        Problem.FlowGpm,
                    kLiquidCalculation);
}

// Horsepower: flow times total drop over 1714 and the efficiency as a fraction.
float PumpHorsepower(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.FlowGpm) * Problem.PressureGradient *
                        Problem.TotalLength /
                        (static_cast<double>(kHorsepowerFactor) * Problem.PumpEfficiency),
                    kLiquidCalculation);
}

// Dollars: kilowatts times the hours of a year times the price of a kilowatt-hour.
float YearlyCost(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.PumpHorsepower) *
                        static_cast<double>(kKilowattsPerHorsepower) *
                        static_cast<double>(kHoursPerYear) * Problem.PowerCost,
                    kLiquidCalculation);
}

}  // namespace

void ComputeFrictionFactor(ProblemRecord& Problem) {
  ComputeFrictionFactor(Problem, kLiquidCalculation);
}

void ComputeLiquidReynoldsAndFriction(ProblemRecord& Problem) {
  Problem.Reynolds = LiquidReynolds(Problem);
  ComputeFrictionFactor(Problem, kLiquidCalculation);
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
