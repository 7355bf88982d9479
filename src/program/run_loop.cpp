#include "program/run_loop.h"

#include "core/traps.h"
#include "gas/gas_form.h"
#include "gas/gas_results.h"
#include "liquid/liquid_form.h"
#include "liquid/liquid_results.h"
#include "program/help_dispatch.h"
#include "program/leave_program.h"
#include "program/startup.h"

namespace torvex {

Step RunStep(Run& run, Step step) {
  switch (step.Kind) {
    case StepKind::StartingMenu:
      return StartingMenu(run);
    case StepKind::NewLiquidProblem:
      return NewLiquidProblem(run);
    case StepKind::EditLiquidForm:
      return EditLiquidForm(run, step.Field);
    case StepKind::ShowLiquidResults:
      return ShowLiquidResults(run);
    case StepKind::LiquidWhatNext:
      return LiquidWhatNext(run);
    case StepKind::NewGasProblem:
      return NewGasProblem(run);
    case StepKind::EditGasForm:
      return EditGasForm(run, step.Field);
    case StepKind::ShowGasResults:
      return ShowGasResults(run);
    case StepKind::GasWhatNext:
      return GasWhatNext(run);
    case StepKind::HelpDispatch:
      return HelpDispatch(run);
    case StepKind::Leave:
    case StepKind::Quit:
      break;
  }
  return step;
}

void RunProgram(Run& run) {
  bool started = false;
  Step step{StepKind::StartingMenu};
  for (;;) {
    try {
      if (!started) {
        started = true;
        step = StartUp(run);
      }
      if (step.Kind == StepKind::Quit) return;
      if (step.Kind == StepKind::Leave) {
        LeaveProgram(run);
        return;
      }
      step = RunStep(run, step);
    } catch (const LeaveTrap&) {
      step = Step{StepKind::Leave};
    }
  }
}

}  // namespace torvex
