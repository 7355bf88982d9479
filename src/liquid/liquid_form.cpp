// STUB: replaced by the liquid form.
#include "liquid/liquid_form.h"
namespace torvex {
Step NewLiquidProblem(Run&) { return Step{StepKind::StartingMenu}; }
void DrawLiquidForm(Run&) {}
Step EditLiquidForm(Run&, int) { return Step{StepKind::StartingMenu}; }
bool CheckLiquidEssentials(const Run&) { return false; }
}  // namespace torvex
