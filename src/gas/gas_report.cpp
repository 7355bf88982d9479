#include "gas/gas_report.h"

#include <string>

#include "core/clock.h"
#include "flow/friction_factor.h"
#include "gas/gas_calc.h"
#include "liquid/liquid_report.h"
#include "liquid/liquid_results.h"

namespace torvex {

namespace {

// On paper a flow-regime note takes the place of the sonic-velocity warning.
void PrintClosingBlock(Printer& pr, const Run& run) {
  const ProblemRecord& p = run.Problem;
  if (const std::string* note = FlowRegimeNote(run, p.Reynolds)) {
    pr.Print("", Ending::NewLine);
    pr.Print(*note, Ending::NewLine);
    return;
  }
  switch (SonicState(p)) {
    case Sonic::Below:
      break;
    case Sonic::Near:
      pr.Print("", Ending::NewLine);
      pr.Print("*************WARNING*************", Ending::NewLine);
      pr.Print("Gas velocity is");
      pr.PrintUsing("####.  ", SonicPercent(p));
      pr.Print("percent of sonic. Significant losses", Ending::NewLine);
      pr.Print("due to velocity head may be present.", Ending::NewLine);
      break;
    case Sonic::AtOrAbove:
      pr.Print("", Ending::NewLine);
      pr.Print("**********WARNING**********", Ending::NewLine);
      pr.Print("Velocity exceeds sonic.", Ending::NewLine);
      pr.Print("THESE RESULTS ARE INVALID.", Ending::NewLine);
      break;
  }
}

}  // namespace

void PrintGasReport(Run& run) {
  Printer& pr = run.Printer;
  const ProblemRecord& p = run.Problem;
  const std::string dashes(50, '-');
  pr.Print("GAS PRESSURE DROP CALCULATED BY MARNOLEX PROGRAM TORVEX", Ending::NewLine);
  pr.Print("", Ending::NewLine);
  pr.Print(p.Identifier, Ending::NewLine);
  const LocalTime now = run.SystemClock.Now();
  pr.Print("Calculation date    ");
  pr.Print(DateText(now), Ending::NewLine);
  pr.Print("Calculation time    ");
  pr.Print(TimeText(now), Ending::NewLine);
  pr.Print("", Ending::NewLine);
  pr.Print("Input data", Ending::NewLine);
  pr.Print(dashes, Ending::NewLine);
  PrintReportLine(pr, "Flow rate, SCFM ", 35, "######.##", p.FlowScfm);
  PrintReportLine(pr, "Flow rate, lbs/hr", 34, "#######.", p.FlowLbHr);
  PrintReportLine(pr, "Temperature, deg F ", 37, "####.##", p.Temperature);
  PrintReportLine(pr, "Pressure, psia ", 36, "#####.##", p.Pressure);
  PrintReportLine(pr, "Specific gravity ", 40, "#.###", p.SpecificGravity);
  pr.Print("Compressibility ");
  pr.Tab(40);
  pr.PrintNumber(p.Compressibility, Ending::NewLine);
  PrintReportLine(pr, "Viscosity, centipoise ", 40, "#.#####", p.Viscosity);
  PrintReportLine(pr, "Diameter, inches ", 38, "###.####", p.InsideDiameter);
  PrintReportLine(pr, "Roughness, inches ", 40, "#.#####", p.Roughness);
  PrintReportLine(pr, "Length of straight pipe, ft", 35, "######.", p.LineLength);
  PrintReportLine(pr, "Equivalent length of fittings", 37, "####.##", p.EquivalentLength);
  PrintReportLine(pr, "Total equivalent feet, ft", 35, "######.", p.TotalLength);
  pr.Print("", Ending::NewLine);
  pr.Print("Calculated results", Ending::NewLine);
  pr.Print(dashes, Ending::NewLine);
  PrintReportLine(pr, "Pressure gradient, psi/100 feet ", 38, "###.####", p.PressureGradient);
  PrintReportLine(pr, "Pressure loss, % of inlet", 38, "##.###", GasLossPercent(p));
  PrintReportLine(pr, "Total feet times gradient, psi", 38, "###.##", GasTotalLoss(p));
  PrintReportLine(pr, "Reynolds number           ", 33, "########", p.Reynolds);
  PrintReportLine(pr, "Velocity, ft/sec              ", 37, "####.##", p.Velocity);
  PrintReportLine(pr, "Friction factor                  ", 40, "#.#####", p.FrictionFactor);
  pr.Print("", Ending::NewLine);
  PrintFittingsUsed(pr, run);
  if (LossOverTenPercent(p)) {
    pr.Print("Pressure loss exceeds 10% of inlet pressure.", Ending::NewLine);
    pr.Print("Shorten the pipe run and recalculate.", Ending::NewLine);
  }
  PrintClosingBlock(pr, run);
  pr.Print("\f", Ending::NewLine);
}

}  // namespace torvex
