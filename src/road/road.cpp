#include "road/road.h"

#include "entry/what_next_menu.h"
#include "flow/friction_factor.h"

namespace torvex {

Step WhatNext(Run& run, const Road& road) {
  switch (AskWhatNext(run.Screen, road.Line != nullptr)) {
    case WhatNextChoice::Recalculate:
      run.Screen.Clear();
      road.DrawForm(run);
      return Step{StepKind::EditForm, road.FirstRow, &road};
    case WhatNextChoice::PrintReport:
      road.PrintReport(run.PrinterChannel, run, run.SystemClock);
      return Step{StepKind::WhatNext, 0, &road};
    case WhatNextChoice::NewProblem:
      if (road.ForgetProblem != nullptr) road.ForgetProblem(run.Problem);
      return Step{StepKind::NewProblem, 0, &road};
    case WhatNextChoice::StartingMenu:
      return Step{StepKind::StartingMenu};
    case WhatNextChoice::LineAnswers:
      return Step{StepKind::LineAnswers, 0, &road};
    case WhatNextChoice::Leave:
      break;
  }
  return Step{StepKind::Leave};
}

CellValue NumberCell(float value) {
  return CellValue{CellValue::Kind::Number, value, {}};
}

CellValue TextCell(std::string_view text) {
  return CellValue{CellValue::Kind::Text, 0, text};
}

CellValue RegimeCell(const ProblemRecord& p) {
  switch (flow::FlowRegime(p.Reynolds)) {
    case flow::Regime::Laminar:
      return TextCell("laminar");
    case flow::Regime::Critical:
      return TextCell("critical");
    case flow::Regime::Neither:
      break;
  }
  return CellValue{};
}

}  // namespace torvex
