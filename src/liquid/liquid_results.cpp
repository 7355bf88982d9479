#include "liquid/liquid_results.h"

#include <string>

#include "core/clock.h"
#include "entry/what_next_menu.h"
#include "liquid/liquid_calc.h"
#include "liquid/liquid_form.h"
#include "liquid/liquid_report.h"

namespace torvex {

void ResultLine(TextScreen& s, const char* label, int valueColumn, const char* picture,
                float value) {
  s.Print(label);
  s.Tab(valueColumn);
  s.PrintUsing(picture, value, Ending::NewLine);
}

const std::string* FlowRegimeNote(const Run& run, float reynolds) {
  switch (FlowRegime(reynolds)) {
    case Regime::Critical:
      return &run.CriticalNote;
    case Regime::Laminar:
      return &run.LaminarNote;
    case Regime::Neither:
      break;
  }
  return nullptr;
}

Step ShowLiquidResults(Run& run) {
  TextScreen& s = run.Screen;
  const ProblemRecord& p = run.Problem;
  const bool pump = p.PumpEfficiency != 0;
  s.Clear();
  s.Print("CALCULATION DATE:  ", Ending::Zone);
  s.Print(DateText(run.SystemClock.Now()), Ending::NewLine);
  s.Print("", Ending::NewLine);
  s.Print("*****INPUT DATA*****", Ending::NewLine);
  ResultLine(s, "Flow rate, gpm ", 40, "######.#", p.FlowGpm);
  ResultLine(s, "Specific gravity", 45, "#.####", p.SpecificGravity);
  ResultLine(s, "Viscosity, cp ", 41, "#####.##", p.Viscosity);
  ResultLine(s, "Inside diameter, inches ", 43, "###.####", p.InsideDiameter);
  ResultLine(s, "Absolute roughness, inches ", 45, "#.#####", p.Roughness);
  ResultLine(s, "Length of straight pipe, ft", 40, "######.", p.LineLength);
  ResultLine(s, "Equivalent length of fittings, ft", 41, "#####.", p.EquivalentLength);
  ResultLine(s, "Total length, ft ", 40, "######.", p.TotalLength);
  if (pump) {
    ResultLine(s, "Pump efficiency, per cent", 44, "##.###", p.PumpEfficiency);
    ResultLine(s, "Cost of power, $/kwh ", 46, ".#####", p.PowerCost);
  }
  s.Print("", Ending::NewLine);
  s.Print("*****CALCULATED RESULTS*****", Ending::NewLine);
  ResultLine(s, "Pressure drop, psi/100 ft     ", 43, "###.####", p.PressureGradient);
  ResultLine(s, "Reynolds number          ", 38, "########", p.Reynolds);
  ResultLine(s, "Velocity, ft/sec              ", 43, "###.###", p.Velocity);
  ResultLine(s, "Friction factor                  ", 46, ".#####", p.FrictionFactor);
  ResultLine(s, "Total pressure drop, psi     ", 42, "####.###", TotalPressureDrop(p));
  if (pump) {
    ResultLine(s, "Pump horsepower             ", 41, "#####.##", p.PumpHorsepower);
    ResultLine(s, "Yearly cost, $            ", 39, "#######.", p.YearlyCost);
  }
  if (const std::string* note = FlowRegimeNote(run, p.Reynolds)) s.Print(*note, Ending::NewLine);
  s.WaitKey();
  return Step{StepKind::LiquidWhatNext};
}

Step LiquidWhatNext(Run& run) {
  TextScreen& s = run.Screen;
  DrawWhatNextMenu(s);
  for (;;) {
    switch (ChoiceNumber(s.WaitKey())) {
      case 1:
        s.Clear();
        DrawLiquidFormOverScreen(run);
        return Step{StepKind::EditLiquidForm, kLiquidIdentifier};
      case 2:
        PrintLiquidReport(run);
        return Step{StepKind::LiquidWhatNext};
      case 3:
        run.Problem.Identifier.clear();
        run.Problem.Temperature = 0;
        return Step{StepKind::NewLiquidProblem};
      case 4:
        return Step{StepKind::StartingMenu};
      case 5:
        return Step{StepKind::Leave};
      default:
        break;  // ignored: the menu keeps waiting
    }
  }
}

}  // namespace torvex
