#include "valve/valve_results.h"

#include <string>
#include <vector>

#include "core/number_format.h"
#include "layout/result_layout.h"
#include "valve/valve_problem.h"
#include "valve/valve_road.h"

namespace torvex {

namespace {

using P = ProblemRecord;

bool Liquid(const P& p) {
  return LiquidValve(p);
}
bool Gas(const P& p) {
  return GasValve(p);
}
bool InGpm(const P& p) {
  return Liquid(p) && p.ValveFlowUnits == kGpmUnits;
}
bool InLbHr(const P& p) {
  return ValveFlowField(p) == &P::FlowLbHr;
}
bool InScfh(const P& p) {
  return Gas(p) && p.ValveFlowUnits == kScfhUnits;
}
bool InScfm(const P& p) {
  return Gas(p) && p.ValveFlowUnits == kScfmValveUnits;
}
bool Rated(const P& p) {
  return p.RatedCv != 0;
}
bool Fittings(const P& p) {
  return p.ValveFittings != 0;
}
bool LiquidFittings(const P& p) {
  return Liquid(p) && Fittings(p);
}
bool GasFittings(const P& p) {
  return Gas(p) && Fittings(p);
}
bool Upstream(const P& p) {
  return p.UpstreamPipe != 0 && p.UpstreamPipe != p.ValveSize;
}
bool Downstream(const P& p) {
  return p.DownstreamPipe != 0 && p.DownstreamPipe != p.ValveSize;
}
float Drop(const P& p) {
  return p.Pressure - p.OutletPressure;
}

constexpr int kColumn = 36;

// The inputs: the flow and the pressures on the screen and in the report,
// the rest in the report alone.
constexpr LayoutRow kDutyRows[] = {
    {"Flow rate, gpm", kColumn, nullptr, &P::FlowGpm, InGpm},
    {"Flow rate, lb/hr", kColumn, nullptr, &P::FlowLbHr, InLbHr},
    {"Flow rate, SCFH at 60 deg F, 14.696 psia", 42, nullptr, &P::FlowScfh, InScfh},
    {"Flow rate, SCFM at 60 deg F, 14.696 psia", 42, nullptr, &P::FlowScfm, InScfm},
    {"Inlet pressure, psia", kColumn, nullptr, &P::Pressure},
    {"Outlet pressure, psia", kColumn, nullptr, &P::OutletPressure},
};
constexpr LayoutRow kFluidRows[] = {
    {"Temperature, deg F", kColumn, nullptr, &P::Temperature},
    {"Specific gravity", kColumn, nullptr, ValveSpecificGravity},
    {"Vapour pressure, psia", kColumn, nullptr, &P::VapourPressure, Liquid},
    {"Critical pressure, psia", kColumn, nullptr, &P::CriticalPressure, Liquid},
    {"Molecular weight", kColumn, nullptr, ValveMolecularWeight, Gas},
    {"Ratio of specific heats", kColumn, nullptr, &P::SpecificHeatRatio, Gas},
    {"Compressibility, Z", kColumn, nullptr, &P::Compressibility, Gas},
    {"Viscosity, cp", kColumn, nullptr, &P::Viscosity},
};
constexpr LayoutRow kValveRows[] = {
    {"Valve size, inches", kColumn, nullptr, &P::ValveSize},
    {"Pipe upstream, inches", kColumn, nullptr, &P::UpstreamPipe, Upstream},
    {"Pipe downstream, inches", kColumn, nullptr, &P::DownstreamPipe, Downstream},
};

// The results, on the screen and in the report: the coefficients, then (after
// the regime and the choked lines) the factors.
constexpr LayoutRow kCoefficientRows[] = {
    {"Required Cv", kColumn, nullptr, &P::RequiredCv},
    {"Required Kv, m3/h at 1 bar", kColumn, nullptr, &P::RequiredKv},
};
constexpr LayoutRow kFactorRows[] = {
    {"Pressure drop, psi", kColumn, nullptr, Drop, Liquid},
    {"FF, liquid critical pressure ratio", kColumn + 1, "#.####", &P::CriticalRatioFactor, Liquid},
    {"x, pressure differential ratio", kColumn + 1, "#.####", &P::PressureRatio, Gas},
    {"Y, expansion factor", kColumn + 1, "#.####", &P::ExpansionFactor, Gas},
    {"FP, piping geometry factor", kColumn + 1, "#.####", &P::PipingFactor, Fittings},
    {"FLP, recovery factor with reducers", kColumn + 1, "#.####", &P::RecoveryFactor,
     LiquidFittings},
    {"xTP, xT with reducers", kColumn + 1, "#.####", &P::PressureRatioFactor, GasFittings},
    {"Valve Reynolds number", kColumn, nullptr, &P::ValveReynolds},
    {"Per cent of the rated Cv", kColumn + 1, "#####.#", &P::RatedPercent, Rated},
};

std::string Number(float value) {
  return FreeFormat(value);
}

// "Style 1: Globe, contoured plug, flow to open"; the factors sized with,
// a maker's marked (the report has them always, the screen when a maker's is
// typed).
std::string StyleLine(const P& p) {
  const valve::ValveStyle* style = ValveStyleOf(p);
  return "Style " + Number(p.ValveStyle) + ": " + style->Name;
}
std::string StyleFactorsLine(const P& p) {
  const auto factor = [](const char* name, float value, float typed) {
    return std::string(name) + " " + Number(value) + (typed != 0 ? " (maker's)" : "");
  };
  return "  " + factor("FL", ValveFLOf(p), p.ValveFL) + "   " +
         factor("xT", ValveXTOf(p), p.ValveXT) + "   " + factor("Fd", ValveFdOf(p), p.ValveFd);
}
bool MakersFactors(const P& p) {
  return p.ValveFL != 0 || p.ValveXT != 0 || p.ValveFd != 0;
}

// The regime, and the choked state with its limit.
std::string RegimeLine(const P& p) {
  if (p.ValveTurbulent != 0) return "Flow turbulent (FR = 1)";
  std::string line = "Flow not turbulent: FR " + UsingFormat("#.####", p.ReynoldsFactor);
  if (Upstream(p) || Downstream(p)) line += "; reducers not applied";
  return line;
}
std::string ChokedLine(const P& p) {
  const std::string state = p.ValveChoked != 0 ? "Choked" : "Not choked";
  if (Liquid(p)) return state + "; allowable (choked) drop " + Number(p.ChokedDrop) + " psi";
  return state + "; the flow chokes at x = " + UsingFormat("#.####", p.ChokedRatio);
}

std::vector<const char*> Warnings(const P& p) {
  std::vector<const char*> warnings;
  if (p.ValveChoked != 0) {
    warnings.push_back(Liquid(p) ? "WARNING: choked flow: a larger drop passes no more."
                                 : "WARNING: choked flow: a lower outlet passes no more.");
  }
  if (p.ValveFlashing != 0) {
    warnings.push_back("WARNING: flashing: the outlet is below the vapour pressure.");
  }
  if (p.ValveCavitation != 0) {
    warnings.push_back("WARNING: cavitation likely: vena contracta below vapour pressure.");
  }
  if (RequiredOverRated(p)) {
    warnings.push_back("WARNING: the required Cv is over the rated Cv.");
  }
  return warnings;
}

constexpr LayoutRow kScreenHead[] = {
    {"CALCULATION DATE:  ", 29, ShownText::Date},
    {"*****INPUT DATA*****"},
};
constexpr LayoutRow kScreenMiddle[] = {
    {"*****CALCULATED RESULTS*****"},
};

constexpr LayoutRow kReportHead[] = {
    {"CONTROL VALVE SIZING BY MARNOLEX PROGRAM TORVEX (IEC 60534-2-1)"},
    {""},
    {"Problem identifier", 36, ShownText::Identifier},
    {"Calculation date", 36, ShownText::Date},
    {"Calculation time", 36, ShownText::Time},
    {""},
    {"Input data"},
    {kReportRule},
};
constexpr LayoutRow kReportMiddle[] = {
    {""},
    {"Calculated results"},
    {kReportRule},
};

}  // namespace

Step ShowValveResults(Run& run) {
  TextScreen& s = run.Screen;
  const P& p = run.Problem;
  s.Clear();
  DrawRows(s, run, run.SystemClock, kScreenHead);
  DrawRows(s, run, run.SystemClock, kDutyRows);
  s.Print(StyleLine(p), Ending::NewLine);
  if (MakersFactors(p)) s.Print(StyleFactorsLine(p), Ending::NewLine);
  DrawRows(s, run, run.SystemClock, kScreenMiddle);
  DrawRows(s, run, run.SystemClock, kCoefficientRows);
  s.Print(RegimeLine(p), Ending::NewLine);
  s.Print(ChokedLine(p), Ending::NewLine);
  DrawRows(s, run, run.SystemClock, kFactorRows);
  const std::vector<const char*> warnings = Warnings(p);
  if (!warnings.empty()) s.Beep();
  for (const char* warning : warnings) s.Print(warning, Ending::NewLine);
  s.WaitKey();
  return Step{StepKind::WhatNext, 0, &kValveRoad};
}

void PrintValveReport(Printer& pr, const ProblemContext& context, Clock& clock) {
  const P& p = context.Problem;
  PrintRows(pr, context, clock, kReportHead);
  PrintRows(pr, context, clock, kDutyRows);
  PrintRows(pr, context, clock, kFluidRows);
  pr.Print(StyleLine(p), Ending::NewLine);
  pr.Print(StyleFactorsLine(p), Ending::NewLine);
  PrintRows(pr, context, clock, kValveRows);
  PrintRows(pr, context, clock, kReportMiddle);
  PrintRows(pr, context, clock, kCoefficientRows);
  pr.Print(RegimeLine(p), Ending::NewLine);
  pr.Print(ChokedLine(p), Ending::NewLine);
  PrintRows(pr, context, clock, kFactorRows);
  const std::vector<const char*> warnings = Warnings(p);
  if (!warnings.empty()) pr.Print("", Ending::NewLine);
  for (const char* warning : warnings) pr.Print(warning, Ending::NewLine);
  PrintReportAddendum(pr, context);
  pr.Print("\f", Ending::NewLine);
}

}  // namespace torvex
