#include "liquid/liquid_report.h"

#include <string>

#include "core/clock.h"
#include "liquid/liquid_calc.h"

namespace torvex {

namespace {

constexpr int kFirstListedFitting = 1;
constexpr int kLastListedFitting = 40;
constexpr int kFittingCountColumn = 52;

}  // namespace

void PrintReportLine(Printer& printer, const char* label, int valueColumn, const char* picture,
                     float value) {
  printer.Print(label);
  printer.Tab(valueColumn);
  printer.PrintUsing(picture, value, Ending::NewLine);
}

void PrintFittingsUsed(Printer& printer, const Run& run) {
  bool any = false;
  for (int i = kFirstListedFitting; i <= kLastListedFitting; ++i)
    any = any || run.FittingCounts[i] > 0;
  if (!any) return;
  printer.Print("Valves and fittings used in this problem:", Ending::NewLine);
  printer.Print("", Ending::NewLine);
  for (int i = kFirstListedFitting; i <= kLastListedFitting; ++i) {
    if (!(run.FittingCounts[i] > 0)) continue;
    printer.Print(run.FittingNames[i]);
    printer.Tab(kFittingCountColumn);
    printer.PrintNumber(run.FittingCounts[i], Ending::NewLine);
  }
}

void PrintLiquidReport(Run& run) {
  Printer& pr = run.Printer;
  const ProblemRecord& p = run.Problem;
  const bool pump = p.PumpEfficiency > 0;
  const std::string dashes(50, '-');
  pr.Print("PRESSURE DROP CALCULATION BY MARNOLEX PROGRAM TORVEX", Ending::NewLine);
  pr.Print("", Ending::NewLine);
  pr.Print("Problem identifier");
  pr.Tab(36);
  pr.Print(p.Identifier, Ending::NewLine);
  const LocalTime now = run.SystemClock.Now();
  pr.Print("Calculation date");
  pr.Tab(36);
  pr.Print(DateText(now), Ending::NewLine);
  pr.Print("Calculation time");
  pr.Tab(36);
  pr.Print(TimeText(now), Ending::NewLine);
  pr.Print("", Ending::NewLine);
  pr.Print("Input data", Ending::NewLine);
  pr.Print(dashes, Ending::NewLine);
  PrintReportLine(pr, "Liquid flow rate, gpm", 34, "######.#", p.FlowGpm);
  PrintReportLine(pr, "Specific gravity", 39, "#.####", p.SpecificGravity);
  PrintReportLine(pr, "Viscosity, cp", 35, "#####.##", p.Viscosity);
  PrintReportLine(pr, "Inside diameter, inches", 37, "###.####", p.InsideDiameter);
  PrintReportLine(pr, "Absolute roughness, inches", 39, "#.#####", p.Roughness);
  PrintReportLine(pr, "Length of straight pipe, ft", 34, "######.", p.LineLength);
  PrintReportLine(pr, "Equivalent length of fittings", 36, "####.##", p.EquivalentLength);
  PrintReportLine(pr, "Total equivalent feet, ft", 34, "######.", p.TotalLength);
  if (pump) {
    PrintReportLine(pr, "Pump efficiency, %", 38, "##.##", p.PumpEfficiency);
    PrintReportLine(pr, "Cost of power, $/kwh", 40, ".####", p.PowerCost);
  }
  pr.Print("", Ending::NewLine);
  pr.Print("Calculated results", Ending::NewLine);
  pr.Print(dashes, Ending::NewLine);
  PrintReportLine(pr, "Total pressure drop, psi", 37, "###.###", TotalPressureDrop(p));
  PrintReportLine(pr, "Pressure gradient, psi/100 feet", 38, "##.####", p.PressureGradient);
  PrintReportLine(pr, "Reynolds number", 32, "########.", p.Reynolds);
  PrintReportLine(pr, "Velocity, ft/sec", 37, "###.##", p.Velocity);
  PrintReportLine(pr, "friction factor", 40, ".#####", p.FrictionFactor);
  if (pump) {
    PrintReportLine(pr, "Pump horsepower", 35, "#####.##", p.PumpHorsepower);
    PrintReportLine(pr, "Yearly cost of pumping, $", 33, "#######.", p.YearlyCost);
  }
  pr.Print("", Ending::NewLine);
  PrintFittingsUsed(pr, run);
  pr.Print("\f", Ending::NewLine);
}

}  // namespace torvex
