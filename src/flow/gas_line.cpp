#include "flow/gas_line.h"

#include <array>
#include <cmath>

#include "core/arithmetic.h"
#include "flow/constants.h"

namespace torvex::flow {

namespace {

constexpr Quantity kOutletPressure{"outlet pressure",
                                   "flow rate, pressure, inside diameter, line length"};
constexpr Quantity kOutletVelocity{"outlet velocity",
                                   "flow rate, pressure, inside diameter, line length"};
constexpr Quantity kLargestFlow{"largest flow of the line",
                                "pressure, temperature, inside diameter, line length"};
constexpr Quantity kPipelineFlow{"flow of the pipeline equation",
                                 "pressure, temperature, inside diameter, line length"};

constexpr float kGasConstant = 1545.349f;  // ft lbf / (lbmol deg R), 8.314462618 J/(mol K)
constexpr float kPi = 3.14159265f;
constexpr float kFeetPerMile = 5280;

double Rankine(float fahrenheit) {
  return D(fahrenheit) + D(kRankineOffset);
}

// Ft lbf / lbm: Z R T / M, the square of the isothermal sound speed over g_c.
double IsothermalHead(const GasLine& line) {
  return D(line.Compressibility) * D(kGasConstant) * Rankine(line.Temperature) /
         (D(line.SpecificGravity) * D(kAirMolecularWeight));
}

// Ft^2: the flow area.
double AreaSquareFeet(const GasLine& line) {
  const double feet = D(line.InsideDiameter) / D(kInchesPerFoot);
  return D(kPi) * feet * feet / 4.0;
}

// Dimensionless f L / D.
double FrictionTerm(const GasLine& line, float frictionFactor) {
  return D(frictionFactor) * D(line.Length) * D(kInchesPerFoot) / D(line.InsideDiameter);
}

// One of the pipeline equations: its constant and exponents.
struct PipelineConstants {
  float Constant;          // C
  float BaseExponent;      // a, of Tb / Pb
  float FlowExponent;      // c, of the pressure term
  float GravityExponent;   // g, of the specific gravity
  float DiameterExponent;  // b
};

// Weymouth, Panhandle A and Panhandle B in USCS units (Menon, Gas Pipeline
// Hydraulics, 2005, ch. 2), in the order of PipelineEquation.
constexpr std::array<PipelineConstants, 3> kPipelineEquations{{
    {433.5f, 1, 0.5f, 1, 2.667f},
    {435.87f, 1.0788f, 0.5394f, 0.8539f, 2.6182f},
    {737, 1.02f, 0.51f, 0.961f, 2.53f},
}};

// SCFM per (psia^2)^c: the pipeline equation's flow for p1^2 - p2^2 = 1.
double PipelineConductance(const PipelineConstants& eq, const GasLine& line, float efficiency) {
  const double base = (D(kStandardTemperature) + D(kRankineOffset)) / D(kStandardPressure);
  const double miles = D(line.Length) / D(kFeetPerMile);
  const double resistance = std::pow(D(line.SpecificGravity), D(eq.GravityExponent)) *
                            Rankine(line.Temperature) * miles * D(line.Compressibility);
  return D(eq.Constant) * D(efficiency) * std::pow(base, D(eq.BaseExponent)) *
         std::pow(1.0 / resistance, D(eq.FlowExponent)) *
         std::pow(D(line.InsideDiameter), D(eq.DiameterExponent)) / D(kMinutesPerDay);
}

// The x of x (1 + a - ln x) = 1 on (0, 1] (the left side rises from 0 to
// 1 + a there): the largest double whose left side is below 1, as a
// bisection of (0, 1] to the last bit finds it. The left side less 1 is
// concave and its tangent lies above it: Newton's step from 1 / (1 + a),
// where it is above 1, falls below the root, and the steps from there rise
// to it, a few to a double's resolution; the last bit is then settled by
// the neighbours.
double LargestFlowRoot(double a) {
  const auto excess = [a](double x) { return x * (1 + a - std::log(x)) - 1; };
  double x = 1 / (1 + a);
  for (int step = 0; step < 100; ++step) {
    const double slope = a - std::log(x);
    if (!(slope > 0)) break;  // at the root of a = 0, x = 1
    const double next = x - excess(x) / slope;
    if (!(next > 0 && next <= 1)) break;
    const bool settled = std::fabs(next - x) <= 1e-15 * x;
    x = next;
    if (settled) break;
  }
  while (x > 0 && !(excess(x) < 0)) x = std::nextafter(x, 0.0);
  for (double up = std::nextafter(x, 2.0); up <= 1 && excess(up) < 0; up = std::nextafter(x, 2.0)) {
    x = up;
  }
  return x;
}

}  // namespace

IsothermalOutlet IsothermalOutletPressure(const GasLine& line, float massFlowLbHr,
                                          float frictionFactor) {
  const double flux = D(massFlowLbHr) / (D(kSecondsPerHour) * AreaSquareFeet(line));
  const double k = flux * flux * IsothermalHead(line) / D(kGravitational);  // (lbf/ft^2)^2
  const double p1 = D(line.InletPressure) * D(kSquareInchesPerFoot);
  const double a = FrictionTerm(line, frictionFactor);
  const auto residual = [&](double p2) {
    return p1 * p1 - p2 * p2 - k * (a + 2 * std::log(p1 / p2));
  };
  const double choking = std::sqrt(k);
  if (!(choking < p1) || residual(choking) < 0) {
    return {true, StoreFloat(choking / D(kSquareInchesPerFoot), kOutletPressure)};
  }
  // The residual is concave and falls beyond the choking pressure: Newton's
  // steps from p1 stay above the root and fall to it.
  double p2 = p1;
  for (int step = 0; step < 200; ++step) {
    const double next = p2 - residual(p2) / (2 * k / p2 - 2 * p2);
    if (!(next < p2) || next <= choking) break;
    const bool settled = p2 - next <= 1e-13 * p2;
    p2 = next;
    if (settled) break;
  }
  return {false, StoreFloat(p2 / D(kSquareInchesPerFoot), kOutletPressure)};
}

float IsothermalLargestMassFlow(const GasLine& line, float frictionFactor) {
  const double a = FrictionTerm(line, frictionFactor);
  const double low = LargestFlowRoot(a);
  const double p1 = D(line.InletPressure) * D(kSquareInchesPerFoot);
  const double flux = p1 * std::sqrt(low * D(kGravitational) / IsothermalHead(line));
  return StoreFloat(flux * AreaSquareFeet(line) * D(kSecondsPerHour), kLargestFlow);
}

// Psia: p2 = sqrt(p1^2 - (Q / K)^(1/c)), K the conductance.
float PipelineOutletPressure(PipelineEquation equation, const GasLine& line, float flowScfm,
                             float efficiency) {
  const PipelineConstants& eq = kPipelineEquations[static_cast<std::size_t>(equation)];
  const double conductance = PipelineConductance(eq, line, efficiency);
  const double p1 = D(line.InletPressure);
  const double squared = p1 * p1 - std::pow(D(flowScfm) / conductance, 1.0 / D(eq.FlowExponent));
  return StoreFloat(std::copysign(std::sqrt(std::fabs(squared)), squared), kOutletPressure);
}

// SCFM: Q = K (p1^2 - p2^2)^c.
float PipelineFlow(PipelineEquation equation, const GasLine& line, float outletPressure,
                   float efficiency) {
  const PipelineConstants& eq = kPipelineEquations[static_cast<std::size_t>(equation)];
  const double p1 = D(line.InletPressure);
  const double p2 = D(outletPressure);
  return StoreFloat(
      PipelineConductance(eq, line, efficiency) * std::pow(p1 * p1 - p2 * p2, D(eq.FlowExponent)),
      kPipelineFlow);
}

IsothermalOutlet AverageDensityOutletPressure(const GasLine& line, float massFlowLbHr,
                                              float frictionFactor) {
  const double flux = D(massFlowLbHr) / (D(kSecondsPerHour) * AreaSquareFeet(line));
  const double k = flux * flux * IsothermalHead(line) / D(kGravitational);  // (lbf/ft^2)^2
  const double p1 = D(line.InletPressure) * D(kSquareInchesPerFoot);
  const double squared = p1 * p1 - k * FrictionTerm(line, frictionFactor);
  const double choking = std::sqrt(k);
  if (!(squared > k)) {
    return {true, StoreFloat(choking / D(kSquareInchesPerFoot), kOutletPressure)};
  }
  return {false, StoreFloat(std::sqrt(squared) / D(kSquareInchesPerFoot), kOutletPressure)};
}

float OutletVelocity(float inletVelocity, float inletPressure, float outletPressure) {
  return StoreFloat(D(inletVelocity) * D(inletPressure) / D(outletPressure), kOutletVelocity);
}

}  // namespace torvex::flow
