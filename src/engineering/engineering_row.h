#pragma once

#include <optional>
#include <string>

#include "flow/fittings_charge.h"
#include "flow/pipe_schedule.h"
#include "road/road.h"

namespace torvex {

// The questions a batch row may ask beyond the pressure drop of a given line:
// which size, what flow, what length; the climb; the gas line's method; the
// fluid's properties from its temperature.
enum class SolveFor { PressureDrop, Diameter, Flow, Length };
// `Auto` takes one of the others by the loss (GasMethodTaken); the pipeline
// equations stay together, Weymouth first.
enum class GasMethod {
  InletDensity,
  Isothermal,
  Weymouth,
  PanhandleA,
  PanhandleB,
  AverageDensity,
  Auto
};
enum class FluidChoice { Given, Water, Air };

// A row's engineering columns as read; US customary units.
struct EngineeringRow {
  SolveFor Solve = SolveFor::PressureDrop;
  std::optional<float> NominalSize;  // inches nominal
  std::optional<flow::Schedule> Schedule;
  float PressureDrop = 0;         // psi asked for, solve = flow or length
  bool HasPressureDrop = false;   // the row gives one (zero or below for a line that falls)
  float MaxPressureGradient = 0;  // psi/100 ft; 0: no limit
  float MaxVelocity = 0;          // ft/s
  float MaxPressureDrop = 0;      // psi
  float MaxLossPercent = 0;       // per cent of the inlet pressure
  float MaxSonicPercent = 0;      // per cent of sonic velocity
  float ElevationChange = 0;      // ft, outlet above inlet positive
  GasMethod Method = GasMethod::InletDensity;
  float PipelineEfficiency = 1;
  FluidChoice Fluid = FluidChoice::Given;
  // How the valves and fittings are charged, and what else the line carries
  // in velocity heads.
  flow::FittingsMethod FittingsBy = flow::FittingsMethod::EquivalentLength;
  flow::Entrance LineEntrance = flow::Entrance::None;
  float RoundingOverDiameter = 0;  // r/D of a rounded entrance
  bool Exit = false;
  float ExtraK = 0;
  // The row's messages and notes speak SI units, the run's.
  bool Si = false;

  // Set by the preparation: the charge with the fittings' constants summed,
  // the equivalent diameters as read, and the pressure (psia) a hot water line
  // must be held above where the row gives none (0: no word needed).
  flow::FittingsCharge Charge;
  float TableDiameters = 0;
  float HoldAbove = 0;
};

// The engineering results of a computed row.
struct EngineeringResults {
  float StaticPressure = 0;       // psi
  float TotalDifference = 0;      // psi: friction (by the method) plus static
  float TotalHead = 0;            // ft of the flowing liquid
  float TotalPumpHorsepower = 0;  // hp
  float TotalYearlyCost = 0;      // dollars
  bool HasOutlet = false;         // outlet_pressure shown
  float OutletPressure = 0;       // psia
  bool HasMethodDrop = false;     // method_pressure_drop shown
  float MethodDrop = 0;           // psi
  bool HasVerdict = false;        // choked shown
  bool Choked = false;
  bool HasMaxFlow = false;
  float MaxFlow = 0;                               // in the row's flow units
  GasMethod MethodUsed = GasMethod::InletDensity;  // a gas row's method, `auto` resolved
  float OutletVelocity = 0;                        // ft/s, with the outlet pressure
  float OutletSonicPercent = 0;                    // per cent of sonic at the outlet
  bool HasFittings = false;                        // resistances charged in velocity heads
  float FittingsResistance = 0;                    // K, dimensionless
  float FittingsDrop = 0;                          // psi, part of the road's drop
  std::string Note;         // sentences on the line: it flows by gravity, water must be held
  std::string NominalText;  // the pipe of the row: "2 1/2"
};

// The schedule of a nominal size given without one.
inline constexpr flow::Schedule kDefaultSchedule = flow::Schedule::S40;

// The fluid of the road's line; neither on a road without one.
inline bool LineOfLiquid(const Road& road) {
  return road.Line != nullptr && road.Line->Fluid == FluidKind::Liquid;
}
inline bool LineOfGas(const Road& road) {
  return road.Line != nullptr && road.Line->Fluid == FluidKind::Gas;
}

}  // namespace torvex
