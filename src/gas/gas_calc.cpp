#include "gas/gas_calc.h"

#include <cmath>

#include "core/arithmetic.h"
#include "gas/gas_constants.h"

namespace torvex {

using namespace gas;

namespace {

constexpr const char* kGasCalculation = "gas calculation";

float Store(double value) {
  return StoreFloat(value, kGasCalculation);
}

// Dimensionless.
float GasReynolds(const ProblemRecord& Problem, float lineFlow, float density) {
  return Store(D(kReynoldsFactor) / (D(Problem.InsideDiameter) * Problem.Viscosity) * lineFlow *
               density);
}

// Psi per 100 ft; the fifth power is a general power.
float GasPressureGradient(const ProblemRecord& Problem, float lineFlow, float density) {
  return Store(D(kGradientFactor) / std::pow(D(Problem.InsideDiameter), 5.0) *
               Problem.FrictionFactor * D(kPer100Feet) * density * lineFlow * lineFlow);
}

// Feet.
float GasEquivalentLength(const ProblemRecord& Problem) {
  return Store(D(Problem.EquivalentDiameters) * Problem.InsideDiameter / D(kInchesPerFoot));
}

// Feet.
float GasTotalLength(const ProblemRecord& Problem) {
  return Store(D(Problem.EquivalentLength) + Problem.LineLength);
}

// Feet per second: depends only on the line temperature and the molecular
// weight of the gas.
float SonicVelocity(const ProblemRecord& Problem) {
  return Store(std::sqrt((D(Problem.Temperature) * kSonicFactor + D(kSonicTerm)) /
                         (D(Problem.SpecificGravity) * kAirMolecularWeight)));
}

}  // namespace

float GasFlowArea(float insideDiameter) {
  return Store(D(kPi) * insideDiameter * insideDiameter / D(kAreaDivisor));
}

float GasLineFlow(const ProblemRecord& Problem) {
  const double standardRankine = D(kRankineOffset) + D(kStandardTemperature);
  return Store((D(Problem.Temperature) + kRankineOffset) /
               (D(kSecondsPerMinute) * (standardRankine * Problem.Pressure)) * Problem.FlowScfm *
               kStandardPressure * Problem.Compressibility);
}

float GasLineDensity(const ProblemRecord& Problem) {
  return Store((D(kStandardTemperature) + kRankineOffset) /
               ((D(kRankineOffset) + Problem.Temperature) * kMolarVolume * kStandardPressure *
                Problem.Compressibility) *
               Problem.SpecificGravity * kAirMolecularWeight * Problem.Pressure);
}

float LbHrFromScfm(float scfm, float specificGravity) {
  return Store(D(scfm) * specificGravity * kLbHrFactor / D(kMolarVolume));
}

float ScfmFromLbHr(float lbHr, float specificGravity) {
  return Store(D(lbHr) / (D(kLbHrFactor) * specificGravity) * kMolarVolume);
}

void ComputeGasResults(ProblemRecord& Problem) {
  const float area = GasFlowArea(Problem.InsideDiameter);
  const float lineFlow = GasLineFlow(Problem);
  Problem.Velocity = Store(D(lineFlow) / area);
  const float density = GasLineDensity(Problem);
  Problem.FlowLbHr = LbHrFromScfm(Problem.FlowScfm, Problem.SpecificGravity);
  Problem.Reynolds = GasReynolds(Problem, lineFlow, density);
  ComputeFrictionFactor(Problem, kGasCalculation);
  Problem.PressureGradient = GasPressureGradient(Problem, lineFlow, density);
  Problem.EquivalentLength = GasEquivalentLength(Problem);
  Problem.TotalLength = GasTotalLength(Problem);
  Problem.SonicVelocity = SonicVelocity(Problem);
}

float GasTotalLoss(const ProblemRecord& Problem) {
  return Store(D(Problem.PressureGradient) * Problem.TotalLength / D(kPer100Feet));
}

float GasLossPercent(const ProblemRecord& Problem) {
  return Store(D(Problem.PressureGradient) * Problem.TotalLength / D(Problem.Pressure));
}

float SonicPercent(const ProblemRecord& Problem) {
  return Store(D(Problem.Velocity) * kPercent / D(Problem.SonicVelocity));
}

bool LossOverTenPercent(const ProblemRecord& Problem) {
  const float lossFraction =
      Store(D(Problem.PressureGradient) / (D(Problem.Pressure) * kPercent) * Problem.TotalLength);
  return lossFraction > kLossLimit;
}

Sonic SonicState(const ProblemRecord& Problem) {
  // The band edge is a stored value like every other result, so a velocity of
  // exactly 30 % of sonic meets it.
  const float bandEdge = Store(D(kSonicBand) * Problem.SonicVelocity);
  if (bandEdge > Problem.Velocity) return Sonic::Below;
  if (Problem.Velocity < Problem.SonicVelocity) return Sonic::Near;
  return Sonic::AtOrAbove;
}

}  // namespace torvex
