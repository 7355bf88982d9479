#include "valve/valve_problem.h"

#include "core/arithmetic.h"
#include "flow/constants.h"
#include "flow/fluid_properties.h"

namespace torvex {

namespace {

using P = ProblemRecord;
using valve::kUsUnits;

constexpr Quantity kConversion{"valve flow conversion", "flow rate, specific gravity"};
using flow::kMinutesPerHour;
using flow::kPercent;

float Rankine(float fahrenheit) {
  return StoreFloat(D(fahrenheit) + D(flow::kRankineOffset), kConversion);
}

// The inlet density, lb/ft3.
float InletDensity(const P& p) {
  if (LiquidValve(p)) {
    return StoreFloat(D(p.SpecificGravity) * D(kUsUnits.WaterDensity), kConversion);
  }
  return valve::GasDensity(kUsUnits, p.Pressure, ValveMolecularWeight(p), p.Compressibility,
                           Rankine(p.Temperature));
}

// A gas flow given by volume: sized by the standard volume (N9), per hour.
bool GasByVolume(const P& p) {
  return GasValve(p) && p.ValveFlowUnits != kValveLbHrUnits;
}

// The duty's flow from the problem's: a liquid's gpm, a gas's lb/h or scfh.
float DutyFlow(const P& p) {
  if (LiquidValve(p)) {
    return p.ValveFlowUnits == kGpmUnits
               ? p.FlowGpm
               : valve::LiquidVolumeFlow(kUsUnits, p.FlowLbHr, p.SpecificGravity);
  }
  if (p.ValveFlowUnits == kValveLbHrUnits) return p.FlowLbHr;
  return p.ValveFlowUnits == kScfhUnits
             ? p.FlowScfh
             : StoreFloat(D(p.FlowScfm) * D(kMinutesPerHour), kConversion);
}

// The problem's flow, in its units, from a duty's flow.
void SetProblemFlow(P& p, float dutyFlow) {
  float& field = p.*ValveFlowField(p);
  if (LiquidValve(p)) {
    field =
        p.ValveFlowUnits == kGpmUnits
            ? dutyFlow
            : StoreFloat(D(dutyFlow) / D(valve::LiquidVolumeFlow(kUsUnits, 1, p.SpecificGravity)),
                         kConversion);
    return;
  }
  field = p.ValveFlowUnits == kScfmValveUnits
              ? StoreFloat(D(dutyFlow) / D(kMinutesPerHour), kConversion)
              : dutyFlow;
}

bool WaterTemperature(const P& p) {
  return p.Temperature >= flow::kWaterLowestTemperature &&
         p.Temperature <= flow::kWaterHighestTemperature;
}

bool SolvesThroughRated(const P& p) {
  return p.ValveSolve == kSolveFlow || p.ValveSolve == kSolveDrop;
}

}  // namespace

bool LiquidValve(const P& p) {
  return p.ValveService == kLiquidService;
}

bool GasValve(const P& p) {
  return p.ValveService == kGasService;
}

bool ValveFlowUnitsValid(const P& p) {
  if (p.ValveFlowUnits == kValveLbHrUnits) return true;
  if (LiquidValve(p)) return p.ValveFlowUnits == kGpmUnits;
  return p.ValveFlowUnits == kScfhUnits || p.ValveFlowUnits == kScfmValveUnits;
}

ProblemNumber ValveFlowField(const P& p) {
  if (p.ValveFlowUnits == kValveLbHrUnits) return &P::FlowLbHr;
  if (p.ValveFlowUnits == kScfmValveUnits) return &P::FlowScfm;
  if (p.ValveFlowUnits == kScfhUnits) return &P::FlowScfh;
  return &P::FlowGpm;
}

const char* ValveFlowUnitName(const P& p) {
  if (p.ValveFlowUnits == kValveLbHrUnits) return "lb/hr";
  if (p.ValveFlowUnits == kScfmValveUnits) return "SCFM";
  if (p.ValveFlowUnits == kScfhUnits) return "SCFH";
  return "gpm";
}

const char* ValveFlowBasis(const P& p) {
  return GasByVolume(p) ? "at 60 deg F, 14.696 psia" : "";
}

float ValveMolecularWeight(const P& p) {
  if (p.MolecularWeight != 0) return p.MolecularWeight;
  return StoreFloat(D(p.SpecificGravity) * D(flow::kAirMolecularWeight), kConversion);
}

float ValveSpecificGravity(const P& p) {
  if (LiquidValve(p) || p.MolecularWeight == 0) return p.SpecificGravity;
  return StoreFloat(D(p.MolecularWeight) / D(flow::kAirMolecularWeight), kConversion);
}

const valve::ValveStyle* ValveStyleOf(const P& p) {
  return valve::StyleNumbered(p.ValveStyle);
}

float ValveFLOf(const P& p) {
  return p.ValveFL != 0 ? p.ValveFL : ValveStyleOf(p)->FL;
}

float ValveXTOf(const P& p) {
  return p.ValveXT != 0 ? p.ValveXT : ValveStyleOf(p)->XT;
}

float ValveFdOf(const P& p) {
  return p.ValveFd != 0 ? p.ValveFd : ValveStyleOf(p)->Fd;
}

bool RequiredOverRated(const P& p) {
  return p.RatedCv != 0 && D(p.RequiredCv) > D(p.RatedCv) * (1 + 1e-5);
}

valve::ValveDuty ValveDutyOf(const P& p) {
  valve::ValveDuty d;
  d.Kind = LiquidValve(p) ? valve::Service::Liquid : valve::Service::Gas;
  d.Flow = DutyFlow(p);
  d.VolumeFlow = GasByVolume(p);
  d.InletPressure = p.Pressure;
  d.OutletPressure = p.OutletPressure;
  d.Temperature = Rankine(p.Temperature);
  d.SpecificGravity = p.SpecificGravity;
  d.VapourPressure = p.VapourPressure;
  d.CriticalPressure = p.CriticalPressure;
  d.MolecularWeight = LiquidValve(p) ? 0 : ValveMolecularWeight(p);
  d.SpecificHeatRatio = p.SpecificHeatRatio;
  d.Compressibility = LiquidValve(p) ? 1 : p.Compressibility;
  d.KinematicViscosity = valve::KinematicViscosity(kUsUnits, p.Viscosity, InletDensity(p));
  d.FL = ValveFLOf(p);
  d.XT = ValveXTOf(p);
  d.Fd = ValveFdOf(p);
  d.ValveSize = p.ValveSize;
  d.UpstreamPipe = p.UpstreamPipe;
  d.DownstreamPipe = p.DownstreamPipe;
  return d;
}

bool TakeWaterPressures(P& p) {
  if (!WaterTemperature(p)) return false;
  p.VapourPressure = flow::WaterSaturationPressure(p.Temperature);
  p.CriticalPressure = kWaterCriticalPressure;
  return true;
}

ProblemNumber FirstMissingValveEntry(P& p) {
  if (p.ValveFluid == kWaterFluid && LiquidValve(p)) TakeWaterPressures(p);
  return FirstMissingValveEssential(p);
}

ProblemNumber FirstMissingValveEssential(const P& p) {
  if (p.ValveService == 0) return &P::ValveService;
  if (p.ValveSolve != kSolveFlow && p.*ValveFlowField(p) == 0) return ValveFlowField(p);
  const bool liquid = LiquidValve(p);
  for (ProblemNumber field : {&P::Pressure, &P::Viscosity, &P::ValveStyle, &P::ValveSize}) {
    if (p.*field == 0) return field;
  }
  if (liquid) {
    for (ProblemNumber field : {&P::SpecificGravity, &P::CriticalPressure}) {
      if (p.*field == 0) return field;
    }
  } else {
    if (p.MolecularWeight == 0 && p.SpecificGravity == 0) return &P::MolecularWeight;
    for (ProblemNumber field : {&P::SpecificHeatRatio, &P::Compressibility}) {
      if (p.*field == 0) return field;
    }
  }
  if (SolvesThroughRated(p) && p.RatedCv == 0) return &P::RatedCv;
  return nullptr;
}

RefusedEntry ValveRefusedEntry(const P& p) {
  if (!LiquidValve(p) && !GasValve(p)) {
    return {&P::ValveService, "The service is 1 (liquid) or 2 (gas or vapour).  Press any key.",
            "the phase is 1 (liquid) or 2 (gas)"};
  }
  if (!ValveFlowUnitsValid(p)) {
    return {&P::ValveFlowUnits, "These flow units do not fit the service.  Press any key.",
            "flow units the service does not take"};
  }
  const bool drop = p.ValveSolve == kSolveDrop;
  if (!drop && p.OutletPressure <= 0) {
    return {&P::OutletPressure, "The outlet pressure must be above 0 psia.  Press any key.",
            "at or below 0 psia"};
  }
  if (!drop && p.OutletPressure >= p.Pressure) {
    return {&P::OutletPressure,
            "The outlet pressure is at or above the inlet pressure.  Press any key.",
            "at or above the inlet pressure"};
  }
  if (p.ValveFluid == kWaterFluid && !LiquidValve(p)) {
    return {&P::ValveFluid, "Water is a liquid: service 1.  Press any key.",
            "water is a fluid of the liquid service"};
  }
  if (p.ValveFluid == kWaterFluid && !WaterTemperature(p)) {
    return {&P::Temperature, "Water's vapour pressure is for 32 to 400 deg F.  Press any key.",
            "water's vapour pressure is for 32 to 400 deg F",
            "water's vapour pressure is for 0 to 204.4 deg C"};
  }
  if (LiquidValve(p) && p.VapourPressure > p.Pressure) {
    return {&P::VapourPressure, "The vapour pressure is above the inlet pressure.  Press any key.",
            "above the inlet pressure"};
  }
  if (LiquidValve(p) && p.CriticalPressure < p.VapourPressure) {
    return {&P::CriticalPressure,
            "The critical pressure is below the vapour pressure.  Press any key.",
            "below the vapour pressure"};
  }
  if (GasValve(p) && p.SpecificHeatRatio <= 1) {
    return {&P::SpecificHeatRatio, "The ratio of specific heats must be above 1.  Press any key.",
            "at or below 1"};
  }
  if (GasValve(p) && flow::AtOrBelowAbsoluteZero(p.Temperature)) {
    return {&P::Temperature,
            "The temperature is at or below absolute zero, -459.67 deg F.  Press any key.",
            "at or below absolute zero (-459.67 deg F)"};
  }
  if (ValveStyleOf(p) == nullptr) {
    return {&P::ValveStyle, "The valve style is not one of the table's (F1).  Press any key.",
            "not a style of the table"};
  }
  struct Factor {
    float ProblemRecord::*Field;
    float Least;
    const char* Screen;
    const char* Row;
  };
  for (const Factor& f : {
           Factor{&P::ValveFL, kLeastFL,
                  "The valve's FL must be 0.1 to 1 (0: the style's).  Press any key.",
                  "outside 0.1 to 1"},
           Factor{&P::ValveXT, kLeastXT,
                  "The valve's xT must be 0.05 to 1 (0: the style's).  Press any key.",
                  "outside 0.05 to 1"},
           Factor{&P::ValveFd, kLeastFd,
                  "The valve's Fd must be 0.01 to 1 (0: the style's).  Press any key.",
                  "outside 0.01 to 1"},
       }) {
    const float value = p.*f.Field;
    if (value != 0 && !(value >= f.Least && value <= 1)) return {f.Field, f.Screen, f.Row};
  }
  if (p.UpstreamPipe != 0 && p.UpstreamPipe < p.ValveSize) {
    return {&P::UpstreamPipe, "The valve is larger than its upstream pipe.  Press any key.",
            "smaller than the valve"};
  }
  if (p.DownstreamPipe != 0 && p.DownstreamPipe < p.ValveSize) {
    return {&P::DownstreamPipe, "The valve is larger than its downstream pipe.  Press any key.",
            "smaller than the valve"};
  }
  if (drop && !valve::DropThroughValve(kUsUnits, ValveDutyOf(p), p.RatedCv)) {
    return {ValveFlowField(p), "The rated Cv cannot pass this flow at any drop.  Press any key.",
            "more than the rated Cv passes at any drop (it chokes)"};
  }
  return {};
}

void ComputeValveResults(P& p) {
  // Entries that cannot be worked leave the results as they were (a caller
  // that has not run the checks, the web page's panel, may hand them over).
  if (FirstMissingValveEssential(p) != nullptr || ValveRefusedEntry(p).Field != nullptr) return;
  if (p.ValveSolve == kSolveFlow) {
    SetProblemFlow(p, valve::FlowThroughValve(kUsUnits, ValveDutyOf(p), p.RatedCv));
  } else if (p.ValveSolve == kSolveDrop) {
    const std::optional<float> drop = valve::DropThroughValve(kUsUnits, ValveDutyOf(p), p.RatedCv);
    p.OutletPressure = StoreFloat(D(p.Pressure) - D(drop.value_or(0)), kConversion);
  }
  const valve::ValveFactors f = valve::SizeValve(kUsUnits, ValveDutyOf(p));
  p.RequiredCv = f.Coefficient;
  p.RequiredKv = StoreFloat(D(f.Coefficient) / D(valve::kCvPerKv), kConversion);
  p.ValveReynolds = f.Reynolds;
  p.ValveTurbulent = f.Turbulent ? 1 : 0;
  p.ReynoldsFactor = f.ReynoldsFactor;
  p.ValveChoked = f.Choked ? 1 : 0;
  p.ChokedDrop = f.ChokedDrop;
  p.CriticalRatioFactor = f.FF;
  p.RecoveryFactor = f.FLP;
  p.PressureRatio = f.X;
  p.ChokedRatio = f.ChokedX;
  p.ExpansionFactor = f.Y;
  p.PressureRatioFactor = f.XTP;
  p.PipingFactor = f.FP;
  p.ValveFittings = f.Fittings ? 1 : 0;
  p.ValveFlashing = f.Flashing ? 1 : 0;
  p.ValveCavitation = f.Cavitation ? 1 : 0;
  p.RatedPercent =
      p.RatedCv != 0 ? StoreFloat(D(f.Coefficient) / D(p.RatedCv) * D(kPercent), kConversion) : 0;
}

}  // namespace torvex
