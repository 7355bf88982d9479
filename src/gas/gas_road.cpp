#include "gas/gas_road.h"

#include "gas/gas_calc.h"
#include "gas/gas_form.h"
#include "gas/gas_report.h"
#include "gas/gas_results.h"

namespace torvex {

namespace {

using P = ProblemRecord;

ProblemNumber FirstMissingEssential(ProblemRecord& p) {
  AgreeGasFlows(p);
  return FirstMissingGasEssential(p);
}

constexpr NamedNumber kFlowUnits[] = {
    {"scfm", kScfmUnits},
    {"lb/hr", kLbHrUnits},
    {"lbs/hr", kLbHrUnits},
};

// The flow units before the flow rate, whose field they choose.
constexpr std::array<RoadInput, 7> kGasInputs{{
    {"identifier", InputKind::Identifier},
    {"flow_units", InputKind::Number, &P::GasFlowUnits, nullptr, kFlowUnits,
     "the flow units are 1 (scfm) or 2 (lb/hr)"},
    {"flow_rate", InputKind::Number, &P::FlowScfm, GasFlowRateField},
    {"specific_gravity", InputKind::Number, &P::SpecificGravity},
    {"temperature", InputKind::Number, &P::Temperature},
    {"pressure", InputKind::Number, &P::Pressure},
    {"compressibility", InputKind::Number, &P::Compressibility},
}};

constexpr auto kBatchInputs = JoinInputs(kGasInputs, kLineInputs);

CellValue TotalLossCell(const P& p) {
  return NumberCell(GasTotalLoss(p));
}
CellValue LossPercentCell(const P& p) {
  return NumberCell(GasLossPercent(p));
}
CellValue SonicPercentCell(const P& p) {
  return NumberCell(SonicPercent(p));
}
CellValue SonicCell(const P& p) {
  switch (SonicState(p)) {
    case Sonic::Below:
      return TextCell("below");
    case Sonic::Near:
      return TextCell("near");
    case Sonic::AtOrAbove:
      break;
  }
  return TextCell("above");
}
CellValue LossOverTenCell(const P& p) {
  return TextCell(LossOverTenPercent(p) ? "yes" : "no");
}
CellValue DropExceedsInletCell(const P& p) {
  return TextCell(DropReachesInletPressure(p) ? "yes" : "no");
}

constexpr RoadResult kBatchResults[] = {
    {"reynolds", HeldCell<&P::Reynolds>},
    {"friction_factor", HeldCell<&P::FrictionFactor>},
    {"velocity", HeldCell<&P::Velocity>},
    {"pressure_gradient", HeldCell<&P::PressureGradient>},
    {"total_pressure_drop", TotalLossCell},
    {"equivalent_length", HeldCell<&P::EquivalentLength>},
    {"total_length", HeldCell<&P::TotalLength>},
    {"flow_scfm", HeldCell<&P::FlowScfm>},
    {"flow_lbhr", HeldCell<&P::FlowLbHr>},
    {"loss_percent", LossPercentCell},
    {"sonic_velocity", HeldCell<&P::SonicVelocity>},
    {"sonic_percent", SonicPercentCell},
    {"regime", RegimeCell},
    {"sonic", SonicCell},
    {"loss_over_10_percent", LossOverTenCell},
    {"drop_exceeds_inlet", DropExceedsInletCell},
};

// The field a solved flow goes in: lb/hr in those units, SCFM otherwise.
ProblemNumber FlowField(const P& p) {
  return p.GasFlowUnits == kLbHrUnits ? &P::FlowLbHr : &P::FlowScfm;
}
flow::UnitQuantity FlowUnit(const P& p) {
  return p.GasFlowUnits == kLbHrUnits ? flow::UnitQuantity::MassFlow
                                      : flow::UnitQuantity::GasVolumeFlow;
}
float FlowFromLbHr(const P& p, float lbHr) {
  return p.GasFlowUnits == kLbHrUnits ? lbHr : ScfmFromLbHr(lbHr, p.SpecificGravity);
}
float FlowFromScfm(const P& p, float scfm) {
  return p.GasFlowUnits == kLbHrUnits ? LbHrFromScfm(scfm, p.SpecificGravity) : scfm;
}

constexpr LineFlow kGasLine{
    .Fluid = FluidKind::Gas,
    .FrictionDrop = GasTotalLoss,
    .Density = GasLineDensity,
    .FlowField = FlowField,
    .DropAlongLength = true,
    .SonicPercent = SonicPercent,
    .LossOverTenPercent = LossOverTenPercent,
    .FlowFromLbHr = FlowFromLbHr,
    .FlowFromScfm = FlowFromScfm,
};

}  // namespace

constexpr Road kGasRoad{
    .Name = "gas",
    .MenuName = "GAS",
    .MenuKey = 'G',
    .FirstRow = kGasIdentifier,
    .NewProblem = NewGasProblem,
    .DrawForm = ClearAndDrawGasForm,
    .EditForm = EditGasForm,
    .ShowResults = ShowGasResults,
    .ForgetProblem = nullptr,  // the new problem sets everything
    .SetDefaults = SetGasDefaults,
    .IdentifierMaxLength = GasIdentifierMaxLength,
    .FirstMissingEssential = FirstMissingEssential,
    .RefuseEntry = GasRefusedEntry,
    .Calculate = ComputeGasResults,
    .PrintReport = PrintGasReport,
    .BatchInputs = kBatchInputs,
    .BatchResults = kBatchResults,
    .FlowUnit = FlowUnit,
    .Line = &kGasLine,
};

}  // namespace torvex
