#pragma once

#include "core/run.h"
#include "core/steps.h"

namespace torvex {

// Runs one step and returns the one that follows it. Where a road's step fails,
// the recovery runs here and names the step that follows: an arithmetic failure
// in the calculation, the results screen or the report (ArithmeticFailure)
// shows its message and gives the form back with every value kept; a report
// whose printer stopped (PrinterStopped: out of paper, time-out) shows the
// message and goes back to the What-next menu, what was printed left on the
// paper. An arithmetic failure outside a road passes through.
Step RunStep(Run& run, Step step);

// Runs the program from start-up to its end (Q at the starting menu, or
// LeaveProgram). F10 anywhere unwinds to here. Fatal failures, SignalStop and
// InputEnded pass through to the caller.
void RunProgram(Run& run);

}  // namespace torvex
