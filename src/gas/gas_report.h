#pragma once

#include "core/run.h"
#include "layout/result_layout.h"

namespace torvex {

// Prints the current gas problem: heading, identifier, date and time of
// printing, inputs, results, the valves and fittings chosen, the pressure-loss
// warning, a flow-regime note or else the sonic-velocity warning, and a form
// feed.
// The clock gives the date and time of printing.
void PrintGasReport(Printer& printer, const ProblemContext& context, Clock& clock);
// The same on the run's printer, at the run's clock.
inline void PrintGasReport(Run& run) {
  PrintGasReport(run.PrinterChannel, run, run.SystemClock);
}

}  // namespace torvex
