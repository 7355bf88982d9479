#pragma once

#include "core/run.h"
#include "layout/result_layout.h"

namespace torvex {

// Prints the current liquid problem: heading, identifier, date and time of
// printing, inputs, results, the valves and fittings chosen, and a form feed.
// The clock gives the date and time of printing.
void PrintLiquidReport(Printer& printer, const ProblemContext& context, Clock& clock);
// The same on the run's printer, at the run's clock.
inline void PrintLiquidReport(Run& run) {
  PrintLiquidReport(run.PrinterChannel, run, run.SystemClock);
}

}  // namespace torvex
