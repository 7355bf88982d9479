#include "gas/gas_calc.h"

#include <cmath>

#include "core/arithmetic.h"
#include "gas/gas_constants.h"

namespace torvex {

using namespace gas;

namespace {

// Each result as a failure names it, with the gas form's entries it comes from.
constexpr Quantity kFlowArea{"flow area", "inside diameter"};
constexpr Quantity kLineFlow{"volume flow at line conditions",
                             "flow rate, temperature, pressure, compressibility"};
constexpr Quantity kVelocity{"velocity",
                             "flow rate, temperature, pressure, compressibility, inside diameter"};
constexpr Quantity kDensity{"gas density",
                            "temperature, pressure, compressibility, specific gravity"};
constexpr Quantity kMassFlow{"flow rate in lb/hr", "flow rate, specific gravity"};
constexpr Quantity kReynoldsNumber{"Reynolds number",
                                   "flow rate, specific gravity, viscosity, inside diameter"};
constexpr Quantity kFrictionFactor{
    "friction factor", "flow rate, specific gravity, viscosity, inside diameter, roughness"};
constexpr Quantity kPressureGradient{
    "pressure gradient",
    "flow rate, specific gravity, temperature, pressure, compressibility, inside diameter"};
constexpr Quantity kEquivalentLength{"equivalent length of the fittings",
                                     "equivalent diameters of fittings, inside diameter"};
constexpr Quantity kTotalLength{"total length",
                                "line length, equivalent diameters of fittings, inside diameter"};
constexpr Quantity kSonicVelocity{"sonic velocity", "temperature, specific gravity"};
constexpr Quantity kTotalLoss{"total pressure loss", "flow rate, inside diameter, line length"};
constexpr Quantity kLossFraction{"pressure loss against the inlet pressure",
                                 "flow rate, pressure, inside diameter, line length"};
constexpr Quantity kSonicFraction{"velocity against sonic velocity",
                                  "flow rate, temperature, pressure, inside diameter"};

// Dimensionless.
float GasReynolds(const ProblemRecord& Problem, float lineFlow, float density) {
  return StoreFloat(
      D(kReynoldsFactor) / (D(Problem.InsideDiameter) * Problem.Viscosity) * lineFlow * density,
      kReynoldsNumber);
}

// Psi per 100 ft; the fifth power is a general power.
float GasPressureGradient(const ProblemRecord& Problem, float lineFlow, float density) {
  return StoreFloat(D(kGradientFactor) / std::pow(D(Problem.InsideDiameter), 5.0) *
                        Problem.FrictionFactor * D(kPer100Feet) * density * lineFlow * lineFlow,
                    kPressureGradient);
}

// Feet.
float GasEquivalentLength(const ProblemRecord& Problem) {
  return StoreFloat(D(Problem.EquivalentDiameters) * Problem.InsideDiameter / D(kInchesPerFoot),
                    kEquivalentLength);
}

// Feet.
float GasTotalLength(const ProblemRecord& Problem) {
  return StoreFloat(D(Problem.EquivalentLength) + Problem.LineLength, kTotalLength);
}

// Feet per second: depends only on the line temperature and the molecular
// weight of the gas.
float SonicVelocity(const ProblemRecord& Problem) {
  return StoreFloat(SquareRoot((D(Problem.Temperature) * kSonicFactor + D(kSonicTerm)) /
                                   (D(Problem.SpecificGravity) * kAirMolecularWeight),
                               kSonicVelocity),
                    kSonicVelocity);
}

}  // namespace

float GasFlowArea(float insideDiameter) {
  return StoreFloat(D(kPi) * insideDiameter * insideDiameter / D(kAreaDivisor), kFlowArea);
}

float GasLineFlow(const ProblemRecord& Problem) {
  const double standardRankine = D(kRankineOffset) + D(kStandardTemperature);
  return StoreFloat((D(Problem.Temperature) + kRankineOffset) /
                        (D(kSecondsPerMinute) * (standardRankine * Problem.Pressure)) *
                        Problem.FlowScfm * kStandardPressure * Problem.Compressibility,
                    kLineFlow);
}

float GasLineDensity(const ProblemRecord& Problem) {
  return StoreFloat((D(kStandardTemperature) + kRankineOffset) /
                        ((D(kRankineOffset) + Problem.Temperature) * kMolarVolume *
                         kStandardPressure * Problem.Compressibility) *
                        Problem.SpecificGravity * kAirMolecularWeight * Problem.Pressure,
                    kDensity);
}

float LbHrFromScfm(float scfm, float specificGravity) {
  return StoreFloat(D(scfm) * specificGravity * kLbHrFactor / D(kMolarVolume), kMassFlow);
}

float ScfmFromLbHr(float lbHr, float specificGravity) {
  return StoreFloat(D(lbHr) / (D(kLbHrFactor) * specificGravity) * kMolarVolume, kMassFlow);
}

void ComputeGasResults(ProblemRecord& Problem) {
  const float area = GasFlowArea(Problem.InsideDiameter);
  const float lineFlow = GasLineFlow(Problem);
  Problem.Velocity = StoreFloat(D(lineFlow) / area, kVelocity);
  const float density = GasLineDensity(Problem);
  Problem.FlowLbHr = LbHrFromScfm(Problem.FlowScfm, Problem.SpecificGravity);
  Problem.Reynolds = GasReynolds(Problem, lineFlow, density);
  ComputeFrictionFactor(Problem, kFrictionFactor);
  Problem.PressureGradient = GasPressureGradient(Problem, lineFlow, density);
  Problem.EquivalentLength = GasEquivalentLength(Problem);
  Problem.TotalLength = GasTotalLength(Problem);
  Problem.SonicVelocity = SonicVelocity(Problem);
}

float GasTotalLoss(const ProblemRecord& Problem) {
  return StoreFloat(D(Problem.PressureGradient) * Problem.TotalLength / D(kPer100Feet), kTotalLoss);
}

float GasLossPercent(const ProblemRecord& Problem) {
  return StoreFloat(D(Problem.PressureGradient) * Problem.TotalLength / D(Problem.Pressure),
                    kLossFraction);
}

float SonicPercent(const ProblemRecord& Problem) {
  return StoreFloat(D(Problem.Velocity) * kPercent / D(Problem.SonicVelocity), kSonicFraction);
}

bool LossOverTenPercent(const ProblemRecord& Problem) {
  const float lossFraction = StoreFloat(
      D(Problem.PressureGradient) / (D(Problem.Pressure) * kPercent) * Problem.TotalLength,
      kLossFraction);
  return lossFraction > kLossLimit;
}

Sonic SonicState(const ProblemRecord& Problem) {
  // The band edge is a stored value like every other result, so a velocity of
  // exactly 30 % of sonic meets it.
  const float bandEdge = StoreFloat(D(kSonicBand) * Problem.SonicVelocity, kSonicFraction);
  if (bandEdge > Problem.Velocity) return Sonic::Below;
  if (Problem.Velocity < Problem.SonicVelocity) return Sonic::Near;
  return Sonic::AtOrAbove;
}

}  // namespace torvex
