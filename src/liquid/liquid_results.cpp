// STUB: replaced by the liquid results screen.
#include "liquid/liquid_results.h"
namespace torvex {
Step ShowLiquidResults(Run&) { return Step{StepKind::StartingMenu}; }
Step LiquidWhatNext(Run&) { return Step{StepKind::StartingMenu}; }
}  // namespace torvex
