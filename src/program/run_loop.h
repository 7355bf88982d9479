#pragma once

#include "core/run.h"
#include "core/steps.h"

namespace torvex {

// Runs one step and returns the one that follows it.
Step RunStep(Run& run, Step step);

// Runs the program from start-up to its end (Q at the starting menu, or
// LeaveProgram). F10 anywhere unwinds to here. Fatal failures, SignalStop and
// InputEnded pass through to the caller.
void RunProgram(Run& run);

}  // namespace torvex
