#pragma once

#include "core/run.h"
#include "core/steps.h"

namespace torvex {

// Rows of the gas form's fields; EditGasForm starts at one of them.
enum GasRow : int {
  kGasIdentifier = 2,
  kGasTemperature = 3,
  kGasPressure = 4,
  kGasCompressibility = 5,
  kGasGravity = 6,
  kGasFlowUnits = 7,
  kGasFlow = 8,
  kGasViscosity = 9,
  kGasDiameter = 10,
  kGasLength = 11,
  kGasFittings = 12,
  kGasRoughness = 13,
};

// Gas defaults (the identifier emptied), clears FittingCounts 1-50, draws the
// form on a clean screen; the field loop follows from the identifier.
Step NewGasProblem(Run& run);
// Clears the screen and draws the form with the current values.
void ClearAndDrawGasForm(Run& run);
// The field loop from the given row. Ends with the results (after a successful
// essential test, which it runs itself) or, when F1 abandoned a field, with the
// help dispatch.
Step EditGasForm(Run& run, int startRow);
// Brings the two flow fields into agreement, then tells whether all seven
// essential entries are non-zero.
bool ReconcileGasFlowsAndCheckEssentials(Run& run);

}  // namespace torvex
