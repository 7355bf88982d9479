#pragma once

namespace torvex {

// What a screen hands over to: the run loop calls the named step next. Screens
// never call the next screen themselves, so the stack does not grow with use.
enum class StepKind {
  StartingMenu,
  NewLiquidProblem,
  EditLiquidForm,  // Field: the form row to start at (2 = identifier)
  ShowLiquidResults,
  LiquidWhatNext,
  NewGasProblem,
  EditGasForm,
  ShowGasResults,
  GasWhatNext,
  HelpDispatch,  // F1 abandoned a form field: run the aid named by HelpKey
  Leave,         // LeaveProgram
  Quit,          // "Q" at the starting menu: end at once
};

struct Step {
  StepKind Kind = StepKind::StartingMenu;
  int Field = 0;
  bool operator==(const Step&) const = default;
};

}  // namespace torvex
