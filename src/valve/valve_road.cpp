#include "valve/valve_road.h"

#include "valve/valve_form.h"
#include "valve/valve_problem.h"
#include "valve/valve_results.h"

namespace torvex {

namespace {

using P = ProblemRecord;

constexpr NamedNumber kServices[] = {
    {"liquid", kLiquidService},
    {"gas", kGasService},
    {"vapour", kGasService},
    {"vapor", kGasService},
};

constexpr NamedNumber kFlowUnits[] = {
    {"gpm", kGpmUnits},   {"lb/hr", kValveLbHrUnits}, {"lbs/hr", kValveLbHrUnits},
    {"scfh", kScfhUnits}, {"scfm", kScfmValveUnits},
};

// What a row solves for: the Cv (the default), the flow or the drop through
// its rated Cv.
constexpr NamedNumber kSolves[] = {
    {"cv", kSolveCv},
    {"flow", kSolveFlow},
    {"pressure_drop", kSolveDrop},
};

// A batch row's fluid: water takes its vapour and critical pressures from
// the temperature; empty (or 0), the row's own.
constexpr NamedNumber kFluids[] = {
    {"", 0},
    {"water", kWaterFluid},
};

// The columns the other roads have first, in their order (the flow units
// before the flow rate, whose field they choose), then the valve's own.
constexpr RoadInput kBatchInputs[] = {
    {"identifier", InputKind::Identifier},
    {"flow_units", InputKind::Number, &P::ValveFlowUnits, nullptr, kFlowUnits,
     "the valve's flow units are 1 (gpm), 2 (lb/hr), 3 (scfh) or 4 (scfm)"},
    {"flow_rate", InputKind::Number, &P::FlowGpm, ValveFlowField},
    {"specific_gravity", InputKind::Number, &P::SpecificGravity},
    {"temperature", InputKind::Number, &P::Temperature},
    {"pressure", InputKind::Number, &P::Pressure},
    {"compressibility", InputKind::Number, &P::Compressibility},
    {"viscosity", InputKind::Number, &P::Viscosity},
    {"phase", InputKind::Number, &P::ValveService, nullptr, kServices,
     "the phase is 1 (liquid) or 2 (gas)"},
    {"downstream_pressure", InputKind::Number, &P::OutletPressure},
    {"vapour_pressure", InputKind::Number, &P::VapourPressure},
    {"critical_pressure", InputKind::Number, &P::CriticalPressure},
    {"molecular_weight", InputKind::Number, &P::MolecularWeight},
    {"specific_heat_ratio", InputKind::Number, &P::SpecificHeatRatio},
    {"valve_style", InputKind::Number, &P::ValveStyle},
    {"fl", InputKind::Number, &P::ValveFL},
    {"xt", InputKind::Number, &P::ValveXT},
    {"fd", InputKind::Number, &P::ValveFd},
    {"valve_size", InputKind::Number, &P::ValveSize},
    {"upstream_pipe", InputKind::Number, &P::UpstreamPipe},
    {"downstream_pipe", InputKind::Number, &P::DownstreamPipe},
    {"rated_cv", InputKind::Number, &P::RatedCv},
    {"solve", InputKind::Number, &P::ValveSolve, nullptr, kSolves,
     "a valve solves for cv, flow or pressure_drop", true},
    {"fluid", InputKind::Number, &P::ValveFluid, nullptr, kFluids,
     "a valve's fluid is water, or empty for the row's own pressures", true},
};

CellValue YesNo(float flag) {
  return TextCell(flag != 0 ? "yes" : "no");
}
CellValue RegimeOf(const P& p) {
  return TextCell(p.ValveTurbulent != 0 ? "turbulent" : "not_turbulent");
}
CellValue ChokedOf(const P& p) {
  return YesNo(p.ValveChoked);
}
CellValue FlashingOf(const P& p) {
  return LiquidValve(p) ? YesNo(p.ValveFlashing) : CellValue{};
}
CellValue CavitationOf(const P& p) {
  return LiquidValve(p) ? YesNo(p.ValveCavitation) : CellValue{};
}
CellValue OverRatedOf(const P& p) {
  return p.RatedCv != 0 ? YesNo(RequiredOverRated(p)) : CellValue{};
}
template <float ProblemRecord::*Field>
CellValue LiquidCell(const P& p) {
  return LiquidValve(p) ? NumberCell(p.*Field) : CellValue{};
}
template <float ProblemRecord::*Field>
CellValue GasCell(const P& p) {
  return GasValve(p) ? NumberCell(p.*Field) : CellValue{};
}
template <float ProblemRecord::*Field>
CellValue FittingsCell(const P& p) {
  return p.ValveFittings != 0 ? NumberCell(p.*Field) : CellValue{};
}
CellValue FlpOf(const P& p) {
  return LiquidValve(p) ? NumberCell(p.RecoveryFactor) : CellValue{};
}
CellValue XtpOf(const P& p) {
  return GasValve(p) ? NumberCell(p.PressureRatioFactor) : CellValue{};
}
CellValue RatedPercentOf(const P& p) {
  return p.RatedCv != 0 ? NumberCell(p.RatedPercent) : CellValue{};
}
CellValue DropOf(const P& p) {
  return NumberCell(p.Pressure - p.OutletPressure);
}

constexpr RoadResult kBatchResults[] = {
    {"required_cv", HeldCell<&P::RequiredCv>},
    {"required_kv", HeldCell<&P::RequiredKv>},
    {"valve_regime", RegimeOf},
    {"reynolds_factor", HeldCell<&P::ReynoldsFactor>},
    {"valve_reynolds", HeldCell<&P::ValveReynolds>},
    {"valve_drop", DropOf},
    {"choked_flow", ChokedOf},
    {"choked_drop", LiquidCell<&P::ChokedDrop>},
    {"ff", LiquidCell<&P::CriticalRatioFactor>},
    {"x", GasCell<&P::PressureRatio>},
    {"choked_x", GasCell<&P::ChokedRatio>},
    {"y", GasCell<&P::ExpansionFactor>},
    {"fp", HeldCell<&P::PipingFactor>},
    {"flp", FlpOf},
    {"xtp", XtpOf},
    {"rated_percent", RatedPercentOf},
    {"flashing", FlashingOf},
    {"cavitation", CavitationOf},
    {"cv_over_rated", OverRatedOf},
};

flow::UnitQuantity FlowUnit(const P& p) {
  if (p.ValveFlowUnits == kValveLbHrUnits) return flow::UnitQuantity::MassFlow;
  if (p.ValveFlowUnits == kScfmValveUnits) return flow::UnitQuantity::GasVolumeFlow;
  if (p.ValveFlowUnits == kScfhUnits) return flow::UnitQuantity::GasHourlyVolumeFlow;
  return flow::UnitQuantity::LiquidFlow;
}

flow::UnitQuantity ColumnUnit(std::string_view name) {
  using flow::UnitQuantity;
  for (const char* pressure : {"downstream_pressure", "vapour_pressure", "critical_pressure",
                               "valve_drop", "choked_drop"}) {
    if (name == pressure) return UnitQuantity::Pressure;
  }
  for (const char* size : {"valve_size", "upstream_pipe", "downstream_pipe"}) {
    if (name == size) return UnitQuantity::SmallLength;
  }
  if (name == "rated_cv" || name == "required_cv") return UnitQuantity::FlowCoefficient;
  return UnitQuantity::None;
}

}  // namespace

constexpr Road kValveRoad{
    .Name = "valve",
    .MenuName = "CONTROL VALVE SIZING",
    .MenuKey = 'V',
    .MenuLine = "V CONTROL VALVE SIZING",
    .FirstRow = kValveIdentifier,
    .NewProblem = NewValveProblem,
    .DrawForm = DrawValveForm,
    .EditForm = EditValveForm,
    .ShowResults = ShowValveResults,
    .ForgetProblem = nullptr,  // the new problem sets everything
    .FieldAid = ValveFieldAid,
    .SetDefaults = SetValveDefaults,
    .IdentifierMaxLength = ValveIdentifierMaxLength,
    .FirstMissingEssential = FirstMissingValveEntry,
    .RefuseEntry = ValveRefusedEntry,
    .Calculate = ComputeValveResults,
    .PrintReport = PrintValveReport,
    .BatchInputs = kBatchInputs,
    .BatchResults = kBatchResults,
    .FlowUnit = FlowUnit,
    .ColumnUnit = ColumnUnit,
    .Line = nullptr,  // a valve, not a line of pipe
    .ColumnsWhenNamed = true,
};

}  // namespace torvex
