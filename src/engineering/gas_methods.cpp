#include "engineering/gas_methods.h"

#include "core/arithmetic.h"
#include "core/traps.h"
#include "flow/constants.h"
#include "flow/friction_factor.h"
#include "flow/gas_line.h"

namespace torvex {

namespace {

using P = ProblemRecord;

constexpr Quantity kMaxFlowFriction{"friction factor at the largest flow",
                                    "pressure, inside diameter, line length"};
constexpr Quantity kOutletPressure{"outlet pressure", "flow rate, pressure, line length"};
constexpr Quantity kMethodDrop{"pressure drop", "flow rate, pressure, line length"};
constexpr Quantity kOutletSonic{"outlet velocity against sonic velocity",
                                "flow rate, pressure, line length"};
using flow::kPercent;
// Per cent of the inlet pressure: the loss at the inlet density above which
// Crane's rule leaves the average density for the isothermal equation.
constexpr float kAverageDensityLimit = 40;

flow::GasLine LineOf(const P& p) {
  return flow::GasLine{p.Pressure,        p.Temperature,    p.SpecificGravity,
                       p.Compressibility, p.InsideDiameter, p.TotalLength};
}

// Lb/hr: the largest flow of the isothermal equation, the friction factor
// taken at that flow (the Reynolds number grows with the mass flow).
float LargestIsothermalFlow(const P& p) {
  const flow::GasLine line = LineOf(p);
  float friction = p.FrictionFactor;
  float largest = flow::IsothermalLargestMassFlow(line, friction);
  for (int pass = 0; pass < 12 && p.FlowLbHr > 0; ++pass) {
    const float reynolds = StoreFloat(D(p.Reynolds) * largest / D(p.FlowLbHr), kMaxFlowFriction);
    friction = flow::SearchFrictionFactor(reynolds, p.Roughness, p.InsideDiameter, kMaxFlowFriction)
                   .Factor;
    const float next = flow::IsothermalLargestMassFlow(line, friction);
    if (next == largest) break;
    largest = next;
  }
  return largest;
}

// The figures of a line that carries the flow to an outlet pressure, with the
// method's drop.
void CarriedTo(const P& p, float outlet, float drop, EngineeringResults& r) {
  r.Choked = false;
  r.HasOutlet = r.HasMethodDrop = true;
  r.OutletPressure = outlet;
  r.MethodDrop = drop;
  r.OutletVelocity = flow::OutletVelocity(p.Velocity, p.Pressure, outlet);
  r.OutletSonicPercent =
      StoreFloat(D(r.OutletVelocity) * D(kPercent) / D(p.SonicVelocity), kOutletSonic);
}

float DropTo(const P& p, float outlet) {
  return StoreFloat(D(p.Pressure) - outlet, kMethodDrop);
}

// The isothermal equation's verdict and outlet; with `of` the outlet of the
// average density, judged by the same choking pressure.
void IsothermalJudged(const flow::IsothermalOutlet& outlet, const P& p, EngineeringResults& r) {
  if (outlet.Choked) {
    r.Choked = true;
    return;
  }
  CarriedTo(p, outlet.OutletPressure, DropTo(p, outlet.OutletPressure), r);
}

void InletDensityFigures(const LineFlow& gas, const P& p, EngineeringResults& r) {
  const float drop = gas.FrictionDrop(p);
  const bool chokes =
      flow::IsothermalOutletPressure(LineOf(p), p.FlowLbHr, p.FrictionFactor).Choked;
  if (chokes || !(drop < p.Pressure)) {
    r.Choked = true;
    return;
  }
  CarriedTo(p, StoreFloat(D(p.Pressure) - drop, kOutletPressure), drop, r);
}

void PipelineFigures(GasMethod method, const EngineeringRow& row, const LineFlow& gas, const P& p,
                     bool largest, EngineeringResults& r) {
  const auto equation = static_cast<flow::PipelineEquation>(static_cast<int>(method) -
                                                            static_cast<int>(GasMethod::Weymouth));
  const flow::GasLine line = LineOf(p);
  const float outlet =
      flow::PipelineOutletPressure(equation, line, p.FlowScfm, row.PipelineEfficiency);
  if (outlet > 0) {
    CarriedTo(p, outlet, DropTo(p, outlet), r);
  } else {
    r.Choked = true;
  }
  r.HasMaxFlow = largest;
  if (largest) {
    const float scfm = flow::PipelineFlow(equation, line, 0, row.PipelineEfficiency);
    r.MaxFlow = gas.FlowFromScfm(p, scfm);
  }
}

}  // namespace

GasMethod GasMethodTaken(const EngineeringRow& row, const LineFlow& gas, const P& p) {
  if (row.Method != GasMethod::Auto) return row.Method;
  if (!gas.LossOverTenPercent(p)) return GasMethod::InletDensity;
  const double loss = D(gas.FrictionDrop(p)) * D(kPercent) / D(p.Pressure);
  return loss <= D(kAverageDensityLimit) ? GasMethod::AverageDensity : GasMethod::Isothermal;
}

void GasMethodFigures(const EngineeringRow& row, const LineFlow& gas, const P& p, bool largest,
                      EngineeringResults& r) {
  r.HasOutlet = r.HasMethodDrop = r.HasMaxFlow = r.Choked = false;
  r.HasVerdict = true;
  r.MethodUsed = GasMethodTaken(row, gas, p);
  switch (r.MethodUsed) {
    case GasMethod::InletDensity:
      InletDensityFigures(gas, p, r);
      break;
    case GasMethod::AverageDensity:
      IsothermalJudged(flow::AverageDensityOutletPressure(LineOf(p), p.FlowLbHr, p.FrictionFactor),
                       p, r);
      break;
    case GasMethod::Isothermal:
    case GasMethod::Auto:
      IsothermalJudged(flow::IsothermalOutletPressure(LineOf(p), p.FlowLbHr, p.FrictionFactor), p,
                       r);
      break;
    case GasMethod::Weymouth:
    case GasMethod::PanhandleA:
    case GasMethod::PanhandleB:
      PipelineFigures(r.MethodUsed, row, gas, p, largest, r);
      return;
  }
  r.HasMaxFlow = largest;
  if (largest) r.MaxFlow = gas.FlowFromLbHr(p, LargestIsothermalFlow(p));
}

}  // namespace torvex
