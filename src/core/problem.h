#pragma once

#include <string>

namespace torvex {

// The one problem of the run: the inputs of both forms and the results of both
// calculations. Every number is a 32-bit float; the identifier is PC text.
struct ProblemRecord {
  std::string Identifier;

  // Inputs shared by both forms.
  float Temperature = 0;          // degrees F
  float SpecificGravity = 0;      // liquid: relative to water; gas: relative to air
  float Viscosity = 0;            // centipoise
  float InsideDiameter = 0;       // inches
  float Roughness = 0;            // inches, absolute
  float LineLength = 0;           // feet of straight pipe
  float EquivalentDiameters = 0;  // pipe diameters (sum of count x L/D)

  // Liquid inputs.
  float FlowGpm = 0;         // US gallons per minute
  float PumpEfficiency = 0;  // per cent; 0 means no pump economics
  float PowerCost = 0;       // dollars per kilowatt-hour

  // Gas inputs.
  float Pressure = 0;         // psia, inlet
  float Compressibility = 0;  // Z
  float GasFlowUnits = 0;     // 1 = SCFM, 2 = lb/hr
  float FlowScfm = 0;         // standard cubic feet per minute
  float FlowLbHr = 0;         // pounds per hour

  // Control valve inputs; the valve road also takes the temperature, the
  // specific gravity (a gas's to air), the viscosity, the compressibility and
  // the inlet pressure from the fields above.
  float ValveService = 0;       // 1 liquid, 2 gas or vapour
  float ValveFlowUnits = 0;     // 1 gpm (liquid), 2 lb/hr, 3 SCFH, 4 SCFM (gas)
  float FlowScfh = 0;           // standard cubic feet per hour
  float OutletPressure = 0;     // psia
  float VapourPressure = 0;     // psia
  float CriticalPressure = 0;   // psia
  float MolecularWeight = 0;    // 0: from the specific gravity
  float SpecificHeatRatio = 0;  // cp / cv
  float ValveStyle = 0;         // its number in the style table
  float ValveFL = 0;            // the maker's FL, xT and Fd; 0: the style's
  float ValveXT = 0;
  float ValveFd = 0;
  float ValveSize = 0;       // inches
  float UpstreamPipe = 0;    // inches; 0: the valve's size
  float DownstreamPipe = 0;  // inches; 0: the valve's size
  float RatedCv = 0;         // 0: no valve chosen
  float ValveSolve = 1;      // batch: 1 the Cv, 2 the flow, 3 the drop through RatedCv
  float ValveFluid = 0;      // batch: 1 water (its vapour and critical pressures)

  // Results.
  float Reynolds = 0;
  float FrictionFactor = 0;    // Darcy
  float EquivalentLength = 0;  // feet
  float TotalLength = 0;       // feet
  float PressureGradient = 0;  // psi per 100 feet
  float Velocity = 0;          // feet per second
  float PumpHorsepower = 0;    // horsepower
  float YearlyCost = 0;        // dollars
  float SonicVelocity = 0;     // feet per second

  // Control valve results (yes/no ones hold 1 or 0).
  float RequiredCv = 0;
  float RequiredKv = 0;
  float ValveReynolds = 0;
  float ValveTurbulent = 0;
  float ReynoldsFactor = 0;  // FR
  float ValveChoked = 0;
  float ChokedDrop = 0;           // psi, a liquid's
  float CriticalRatioFactor = 0;  // FF, a liquid's
  float RecoveryFactor = 0;       // FLP (FL without reducers), a liquid's
  float PressureRatio = 0;        // x, a gas's
  float ChokedRatio = 0;          // Fgamma xTP, a gas's
  float ExpansionFactor = 0;      // Y, a gas's
  float PressureRatioFactor = 0;  // xTP (xT without reducers), a gas's
  float PipingFactor = 0;         // FP
  float ValveFittings = 0;        // reducers or expanders applied
  float ValveFlashing = 0;
  float ValveCavitation = 0;
  float RatedPercent = 0;  // per cent of RatedCv the required Cv is; 0 with none
};

// A number of the problem, by the field that holds it.
using ProblemNumber = float ProblemRecord::*;

}  // namespace torvex
