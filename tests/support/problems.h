#pragma once

#include "core/problem.h"
#include "core/problem_context.h"
#include "flow/fittings.h"

namespace torvex::testing {

// 1000 SCFM of air at 60 deg F and 14.696 psia, Z 1, 0.02 cp, in 100 ft of
// 3-inch pipe of 0.0018-inch roughness with no fittings: the worked example of
// the gas calculation.
inline ProblemRecord AirInThreeInchPipe(float scfm = 1000) {
  ProblemRecord p;
  p.FlowScfm = scfm;
  p.Temperature = 60;
  p.Pressure = 14.696f;
  p.Compressibility = 1;
  p.SpecificGravity = 1;
  p.Viscosity = 0.02f;
  p.InsideDiameter = 3;
  p.Roughness = 0.0018f;
  p.LineLength = 100;
  p.EquivalentDiameters = 0;
  return p;
}

// 1,500 SCFM of air at 60 deg F and 100 psia, Z 1, 0.02 cp, through 500 ft
// of 1.049-inch pipe (1 inch schedule 40) of 0.0018-inch roughness: by the
// inlet density the drop is many times the inlet pressure.
inline ProblemRecord AirThroughTooSmallAPipe() {
  ProblemRecord p = AirInThreeInchPipe(1500);
  p.Pressure = 100;
  p.InsideDiameter = 1.049f;
  p.LineLength = 500;
  p.GasFlowUnits = 1;
  return p;
}

// A context with the fitting table's names and L/D, as every run has it.
inline ProblemContext ContextWithFittingTable() {
  ProblemContext context;
  flow::FillFittingTable(context.FittingNames, context.FittingLD);
  return context;
}

// The number inputs of a gas problem, field by field.
inline constexpr float ProblemRecord::*kGasInputFields[] = {
    &ProblemRecord::GasFlowUnits,    &ProblemRecord::FlowLbHr,
    &ProblemRecord::FlowScfm,        &ProblemRecord::SpecificGravity,
    &ProblemRecord::Temperature,     &ProblemRecord::Pressure,
    &ProblemRecord::Compressibility, &ProblemRecord::Viscosity,
    &ProblemRecord::InsideDiameter,  &ProblemRecord::Roughness,
    &ProblemRecord::LineLength,      &ProblemRecord::EquivalentDiameters,
};

// The README's water line: 100 gpm of water at 60 deg F (SG 1, 1 cp) through
// 300 ft of 2 in schedule 40 (2.067 in), pump 70 %, power at 0.08 $/kWh.
inline ProblemRecord ReadmeWater() {
  ProblemRecord p;
  p.Identifier = "PUMP LINE 3";
  p.FlowGpm = 100;
  p.SpecificGravity = 1;
  p.Temperature = 60;
  p.Viscosity = 1;
  p.InsideDiameter = 2.067f;
  p.Roughness = 0.0018f;
  p.LineLength = 300;
  p.PumpEfficiency = 70;
  p.PowerCost = 0.08f;
  return p;
}

// The README's natural gas: 600 SCFM, SG 0.65, 0.011 cp, 60 deg F, 100 psia,
// Z 1, through 500 ft of 2 in schedule 40 (2.067 in).
inline ProblemRecord ReadmeGas() {
  ProblemRecord p = AirInThreeInchPipe(600);
  p.Identifier = "FUEL GAS HEADER";
  p.Pressure = 100;
  p.SpecificGravity = 0.65f;
  p.Viscosity = 0.011f;
  p.InsideDiameter = 2.067f;
  p.LineLength = 500;
  p.GasFlowUnits = 1;
  return p;
}

// A liquid problem that passes the essential test: 100 gpm of water through
// 100 ft of 2.067 in pipe.
inline void SetValidLiquidProblem(ProblemRecord& p) {
  p.Identifier = "LINE 7";
  p.FlowGpm = 100;
  p.SpecificGravity = 1;
  p.Temperature = 60;
  p.Viscosity = 1;
  p.InsideDiameter = 2.067f;
  p.Roughness = 0.0018f;
  p.LineLength = 100;
}

// A gas problem that passes the essential test: 1000 SCFM of air through
// 100 ft of 3 in pipe.
inline void SetValidGasProblem(ProblemRecord& p) {
  p.Identifier = "AIR MAIN";
  p.Temperature = 60;
  p.Pressure = 14.696f;
  p.Compressibility = 1;
  p.SpecificGravity = 1;
  p.GasFlowUnits = 1;
  p.FlowScfm = 1000;
  p.Viscosity = 0.02f;
  p.InsideDiameter = 3;
  p.LineLength = 100;
  p.Roughness = 0.0018f;
}

// The control valve of TypeValveHotWater (worked_examples.h), set directly:
// a liquid in gpm through style 1.
inline void SetHotWaterValveProblem(ProblemRecord& p) {
  p.Identifier = "HOT WATER VALVE";
  p.ValveService = 1;
  p.ValveFlowUnits = 1;
  p.FlowGpm = 1585;
  p.Pressure = 98.626f;
  p.OutletPressure = 31.908f;
  p.Temperature = 193.73f;
  p.Viscosity = 0.3147f;
  p.SpecificGravity = 0.9663f;
  p.VapourPressure = 10.167f;
  p.CriticalPressure = 3208.2f;
  p.ValveStyle = 1;
  p.ValveSize = 5.906f;
}

}  // namespace torvex::testing
