#pragma once

#include <string>

#include "core/run.h"
#include "core/steps.h"

namespace torvex {

// The results screen; waits for a key, then hands over to the What-next menu.
Step ShowLiquidResults(Run& run);
// The What-next menu: recalculate, print the report (then the menu again), new
// problem, starting menu, quit.
Step LiquidWhatNext(Run& run);

// Shared by the results screens of both roads and by the gas report.

// One line of a results screen: the label from column 1, the value in its
// picture from the value column, then a new line.
void ResultLine(TextScreen& s, const char* label, int valueColumn, const char* picture,
                float value);
// Start-up's texts of the two flow-regime notes, into the run.
void SetFlowRegimeNotes(Run& run);
// The note of the flow regime of a Reynolds number: the critical-region or the
// laminar note, or null when the flow is neither.
const std::string* FlowRegimeNote(const Run& run, float reynolds);

}  // namespace torvex
