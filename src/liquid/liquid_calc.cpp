#include "liquid/liquid_calc.h"

#include <cmath>

#include "shell/arithmetic.h"

namespace torvex {

namespace {

constexpr const char* kLiquidCalculation = "liquid calculation";

// Dimensionless.
float LiquidReynolds(const ProblemRecord& Problem) {
  return StoreFloat(3157.44 / (static_cast<double>(Problem.InsideDiameter) * Problem.Viscosity) *
                        Problem.FlowGpm * Problem.SpecificGravity,
                    kLiquidCalculation);
}

// Feet.
float EquivalentLength(const ProblemRecord& Problem) {
  return StoreFloat(
      static_cast<double>(Problem.EquivalentDiameters) * Problem.InsideDiameter / 12.0,
      kLiquidCalculation);
}

// Feet.
float TotalLength(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.LineLength) + Problem.EquivalentLength,
                    kLiquidCalculation);
}

// Psi per 100 feet (Darcy-Weisbach; the fifth power is a general power).
float PressureGradient(const ProblemRecord& Problem) {
  return StoreFloat(1.35 / std::pow(static_cast<double>(Problem.InsideDiameter), 5.0) *
                        Problem.SpecificGravity * Problem.FrictionFactor * Problem.FlowGpm *
                        Problem.FlowGpm,
                    kLiquidCalculation);
}

// Feet per second.
float Velocity(const ProblemRecord& Problem) {
  return StoreFloat(0.408 / (static_cast<double>(Problem.InsideDiameter) * Problem.InsideDiameter) *
                        Problem.FlowGpm,
                    kLiquidCalculation);
}

// Horsepower: flow times total drop over 1714 and the efficiency as a fraction.
float PumpHorsepower(const ProblemRecord& Problem) {
  return StoreFloat(static_cast<double>(Problem.FlowGpm) * Problem.PressureGradient *
                        Problem.TotalLength / (1714.0 * Problem.PumpEfficiency),
                    kLiquidCalculation);
}

// Dollars: kilowatts times the hours of a year times the price of a kilowatt-hour.
float YearlyCost(const ProblemRecord& Problem) {
  return StoreFloat(
      static_cast<double>(Problem.PumpHorsepower) * 0.7457 * 8760.0 * Problem.PowerCost,
      kLiquidCalculation);
}

}  // namespace

void ComputeFrictionFactor(ProblemRecord& Problem) {
  ComputeFrictionFactor(Problem, kLiquidCalculation);
}

void ComputeLiquidReynolds(ProblemRecord& Problem) {
  Problem.Reynolds = LiquidReynolds(Problem);
  ComputeFrictionFactor(Problem, kLiquidCalculation);
}

float TotalPressureDrop(const ProblemRecord& Problem) {
  return static_cast<float>(static_cast<double>(Problem.PressureGradient) *
                            static_cast<double>(Problem.TotalLength) / 100);
}

void ComputeLiquidResults(ProblemRecord& Problem) {
  ComputeLiquidReynolds(Problem);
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
