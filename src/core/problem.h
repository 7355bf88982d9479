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
};

}  // namespace torvex
