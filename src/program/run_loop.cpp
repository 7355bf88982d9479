#include "program/run_loop.h"

#include <string>

#include "answers/line_screen.h"
#include "core/traps.h"
#include "entry/key_message.h"
#include "program/help_dispatch.h"
#include "program/leave_program.h"
#include "program/startup.h"
#include "road/road.h"

namespace torvex {

namespace {

// The screen of a step; the steps of a problem are its road's.
Step Dispatch(Run& run, Step step) {
  switch (step.Kind) {
    case StepKind::StartingMenu:
      return StartingMenu(run);
    case StepKind::NewProblem:
      return step.OnRoad->NewProblem(run);
    case StepKind::EditForm:
      return step.OnRoad->EditForm(run, step.Field);
    case StepKind::ShowResults:
      return step.OnRoad->ShowResults(run);
    case StepKind::WhatNext:
      return WhatNext(run, *step.OnRoad);
    case StepKind::LineAnswers:
      return ShowLineAnswers(run, *step.OnRoad);
    case StepKind::HelpDispatch:
      return HelpDispatch(run, step);
    case StepKind::Leave:
    case StepKind::Quit:
      break;
  }
  return step;
}

// The bell and a message at row 10, column 10 naming the failure; a key; the
// screen is left clear.
void ShowFailure(Run& run, const std::string& failure, const std::string& entries) {
  TextScreen& s = run.Screen;
  s.EnableHelpKey(false);
  run.NormalColors();
  s.Beep();
  const std::string look = entries.empty() ? "" : "Look at these entries: " + entries + ".";
  ShowKeyMessage(s, {failure + ".", look, "Press any key."});
}

// A problem offered from outside in place of what the step was doing: its
// road's form drawn with its values, from the first field.
Step TakeOfferedProblem(Run& run, Step step) {
  const Road* road = run.Inbox != nullptr ? run.Inbox->Take(run) : nullptr;
  if (road == nullptr) return step;
  run.Screen.EnableHelpKey(false);
  run.NormalColors();
  run.Screen.Clear();
  road->DrawForm(run);
  return Step{StepKind::EditForm, road->FirstRow, road};
}

}  // namespace

Step RunStep(Run& run, Step step) {
  try {
    return Dispatch(run, step);
  } catch (const ArithmeticFailure& failure) {
    const Road* road = step.OnRoad;
    if (road == nullptr) throw;
    ShowFailure(run, failure.what(), failure.Entries());
    run.Screen.Clear();
    road->DrawForm(run);
    return Step{StepKind::EditForm, road->FirstRow, road};
  } catch (const PrinterStopped& stopped) {
    const Road* road = step.OnRoad;
    if (road == nullptr) throw FatalError(stopped.Message);
    ShowFailure(run, stopped.Message, "");
    return Step{StepKind::WhatNext, 0, road};
  } catch (const ReportAbandoned&) {
    const Road* road = step.OnRoad;
    if (road == nullptr) throw FatalError("A report was abandoned outside a problem");
    return Step{StepKind::WhatNext, 0, road};
  }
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
      if (step.OnRoad != nullptr) run.ProblemRoad = step.OnRoad;
      step = RunStep(run, step);
    } catch (const LeaveTrap&) {
      step = Step{StepKind::Leave};
    } catch (const ProblemOffered&) {
      step = TakeOfferedProblem(run, step);
    }
  }
}

}  // namespace torvex
