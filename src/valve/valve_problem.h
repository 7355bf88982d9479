#pragma once

#include "core/problem.h"
#include "road/road.h"
#include "valve/valve_sizing.h"
#include "valve/valve_styles.h"

namespace torvex {

// The control valve problem held in the problem record, as the valve road's
// form, batch columns, results and report work it (US units, Cv).

inline constexpr float kLiquidService = 1;
inline constexpr float kGasService = 2;
// Flow units: 1 gpm (a liquid's), 2 lb/hr (either's), 3 SCFH and 4 SCFM (a
// gas's).
inline constexpr float kGpmUnits = 1;
inline constexpr float kValveLbHrUnits = 2;
inline constexpr float kScfhUnits = 3;
inline constexpr float kScfmValveUnits = 4;
// Batch: what a row solves for.
inline constexpr float kSolveCv = 1;
inline constexpr float kSolveFlow = 2;
inline constexpr float kSolveDrop = 3;
// Psia: water's critical pressure, 22.064 MPa (IAPWS).
inline constexpr float kWaterCriticalPressure = 3200.1f;
// Batch: the fluid column's water (its pressures from the temperature).
inline constexpr float kWaterFluid = 1;

bool LiquidValve(const ProblemRecord& p);
bool GasValve(const ProblemRecord& p);
// Whether the flow units are ones the service takes.
bool ValveFlowUnitsValid(const ProblemRecord& p);
// The field the flow is given in, by the service and its units.
ProblemNumber ValveFlowField(const ProblemRecord& p);
// "gpm", "lb/hr", "SCFH" or "SCFM".
const char* ValveFlowUnitName(const ProblemRecord& p);
// The flow's basis as the screen and the report name it: "" for a liquid
// or a mass flow, "at 60 deg F, 14.696 psia" for a gas volume.
const char* ValveFlowBasis(const ProblemRecord& p);
// A gas's molecular weight: the one given, or 28.9644 x its specific gravity.
float ValveMolecularWeight(const ProblemRecord& p);
// The specific gravity the valve is sized with: a liquid's as given, a gas's
// from its molecular weight where one is given (its weight over air's).
float ValveSpecificGravity(const ProblemRecord& p);
// The style chosen, or null.
const valve::ValveStyle* ValveStyleOf(const ProblemRecord& p);
// The factors the valve is sized with: the maker's where typed (not 0), the
// style's otherwise; the style must be one of the table's.
float ValveFLOf(const ProblemRecord& p);
float ValveXTOf(const ProblemRecord& p);
float ValveFdOf(const ProblemRecord& p);
// The ranges a maker's factor is taken in: FL and Fd 0.1 | 0.01 to 1 (each a
// ratio no larger than 1 by its definition), xT 0.05 to 1.
inline constexpr float kLeastFL = 0.1f;
inline constexpr float kLeastXT = 0.05f;
inline constexpr float kLeastFd = 0.01f;

// A required Cv over the rated one, beyond the rounding of a Cv solved
// through the rated one itself.
bool RequiredOverRated(const ProblemRecord& p);

// Water's vapour pressure at the problem's temperature (IAPWS-IF97) and its
// critical pressure into the problem; false, nothing set, outside liquid
// water's range of temperature.
bool TakeWaterPressures(ProblemRecord& p);

// The entries that follow from others, set: a batch row's water its
// pressures. Then the first essential entry that is zero, or null.
ProblemNumber FirstMissingValveEntry(ProblemRecord& p);

// The duty of the problem in the sizing's US units.
valve::ValveDuty ValveDutyOf(const ProblemRecord& p);

// The first essential entry that is zero, or null.
ProblemNumber FirstMissingValveEssential(const ProblemRecord& p);
// An entry that cannot be (the pressures out of order, a valve larger than
// its pipe, a style not in the table, ...) with what to say of it; or none.
RefusedEntry ValveRefusedEntry(const ProblemRecord& p);

// Works the problem out into its results: the required Cv and its factors; a
// batch row solving for the flow or the drop through RatedCv first sets the
// flow or the outlet pressure so found.
void ComputeValveResults(ProblemRecord& p);

}  // namespace torvex
