#include "gas/gas_results.h"

#include <string>

#include "entry/what_next_menu.h"
#include "gas/gas_calc.h"
#include "gas/gas_form.h"
#include "gas/gas_report.h"
#include "liquid/liquid_results.h"

namespace torvex {

namespace {

constexpr float kWarningColumn = 50;

void WarningAt(TextScreen& s, float row, const char* text) {
  s.Locate(row, kWarningColumn);
  s.Print(text);
}

}  // namespace

Step ShowGasResults(Run& run) {
  TextScreen& s = run.Screen;
  const ProblemRecord& p = run.Problem;
  s.Clear();
  s.Print("*****INPUT DATA*****", Ending::NewLine);
  ResultLine(s, "Flow rate, SCFM ", 35, "######.##", p.FlowScfm);
  ResultLine(s, "Flow rate, lbs/hr", 34, "#######.", p.FlowLbHr);
  ResultLine(s, "Temperature, deg F  ", 37, "####.##", p.Temperature);
  ResultLine(s, "Pressure, psia", 36, "#####.##", p.Pressure);
  ResultLine(s, "Specific gravity  ", 40, "#.###", p.SpecificGravity);
  s.Print("Compressibility ");
  s.Tab(40);
  s.PrintNumber(p.Compressibility, Ending::NewLine);
  ResultLine(s, "Viscosity, centipoise  ", 40, "#.#####", p.Viscosity);
  ResultLine(s, "Diameter, inches   ", 38, "###.####", p.InsideDiameter);
  ResultLine(s, "Roughness, inches  ", 40, "#.#####", p.Roughness);
  ResultLine(s, "Length of straight pipe, ft ", 35, "######.", p.LineLength);
  ResultLine(s, "Equivalent length of fittings, ft", 36, "#####.", p.EquivalentLength);
  ResultLine(s, "Total length, ft ", 35, "######.", p.TotalLength);
  s.Print("", Ending::NewLine);
  s.Print("*****CALCULATED RESULTS*****", Ending::NewLine);
  ResultLine(s, "Pressure gradient, psi/100 feet", 38, "###.####", p.PressureGradient);
  ResultLine(s, "Gradient times total length, psi", 37, "####.###", GasTotalLoss(p));
  ResultLine(s, "Pressure loss, % of inlet", 39, "##.###", GasLossPercent(p));
  ResultLine(s, "Reynolds number                ", 33, "########", p.Reynolds);
  ResultLine(s, "Velocity, ft/sec                   ", 37, "####.##", p.Velocity);
  ResultLine(s, "Friction factor                       ", 40, "#.#####", p.FrictionFactor);

  s.Locate(22, 1);
  if (LossOverTenPercent(p)) {
    s.Print("Pressure loss exceeds 10% of inlet pressure.", Ending::NewLine);
    s.Print("Shorten the pipe run and recalculate.", Ending::NewLine);
  }
  run.NormalColors();
  // The note goes on the line where the cursor stands; on row 24 its new line
  // scrolls the screen up by one.
  if (const std::string* note = FlowRegimeNote(run, p.Reynolds)) s.Print(*note, Ending::NewLine);
  switch (SonicState(p)) {
    case Sonic::Below:
      break;
    case Sonic::Near:
      s.Beep();
      WarningAt(s, 1, "**********WARNING**********");
      WarningAt(s, 3, "Gas velocity is");
      s.PrintUsing("####.  ", SonicPercent(p));
      s.Print("percent");
      WarningAt(s, 4, "of sonic. significant losses");
      WarningAt(s, 5, "due to velocity head may");
      WarningAt(s, 6, "be present.");
      break;
    case Sonic::AtOrAbove:
      s.Beep();
      WarningAt(s, 1, "Velocity exceeds sonic.");
      WarningAt(s, 3, "These results are invalid.");
      break;
  }
  s.WaitKey();
  return Step{StepKind::GasWhatNext};
}

Step GasWhatNext(Run& run) {
  TextScreen& s = run.Screen;
  DrawWhatNextMenu(s);
  for (;;) {
    switch (ChoiceNumber(s.WaitKey())) {
      case 1:
        s.Clear();
        ClearAndDrawGasForm(run);
        return Step{StepKind::EditGasForm, kGasIdentifier};
      case 2:
        PrintGasReport(run);
        return Step{StepKind::GasWhatNext};
      case 3:
        return Step{StepKind::NewGasProblem};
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
