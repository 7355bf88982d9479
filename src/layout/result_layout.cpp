#include "layout/result_layout.h"

#include <optional>

#include "core/clock.h"
#include "flow/friction_factor.h"

namespace torvex {

namespace {

constexpr int kFirstListedFitting = 1;
constexpr int kLastListedFitting = 40;
constexpr int kFittingCountColumn = 52;

// The text of a text row. The clock is read once, at the first date or time.
std::string TextOf(const ProblemContext& context, Clock& clock, ShownText text,
                   std::optional<LocalTime>& now) {
  if (text == ShownText::Identifier) return context.Problem.Identifier;
  if (!now) now = clock.Now();
  return text == ShownText::Date ? DateText(*now) : TimeText(*now);
}

// The screen and the printer share Print, PrintNumber, PrintUsing and Tab, so
// one walk serves both. A row's value is worked out before anything of its
// line goes out, so that a failing number leaves no label behind and a time
// is the time the line was begun.
template <class Sink>
void WalkRows(Sink& out, const ProblemContext& context, Clock& clock, LayoutRows rows) {
  const ProblemRecord& p = context.Problem;
  std::optional<LocalTime> now;
  for (const LayoutRow& row : rows) {
    if (row.When != nullptr && !row.When(p)) continue;
    if (!row.Number.Present() && row.Text == ShownText::None) {
      out.Print(row.Label, Ending::NewLine);
      continue;
    }
    const bool number = row.Number.Present();
    const float value = number ? row.Number.Of(p) : 0;
    const std::string text = number ? std::string() : TextOf(context, clock, row.Text, now);
    if (!row.Label.empty()) out.Print(row.Label);
    if (row.Column != 0) out.Tab(row.Column);
    if (!number) {
      out.Print(text, Ending::NewLine);
    } else if (row.Picture.empty()) {
      out.PrintNumber(value, Ending::NewLine);
    } else {
      out.PrintUsing(row.Picture, value, Ending::NewLine);
    }
  }
}

}  // namespace

void DrawRows(TextScreen& screen, const ProblemContext& context, Clock& clock, LayoutRows rows) {
  WalkRows(screen, context, clock, rows);
}

void PrintRows(Printer& printer, const ProblemContext& context, Clock& clock, LayoutRows rows) {
  WalkRows(printer, context, clock, rows);
}

void SetFlowRegimeNotes(ProblemContext& context) {
  context.CriticalNote = "NOTE:  FLOW IS IN CRITICAL REGION.";
  context.LaminarNote = "NOTE:  FLOW IS LAMINAR.";
}

const std::string* FlowRegimeNote(const ProblemContext& context, float reynolds) {
  switch (flow::FlowRegime(reynolds)) {
    case flow::Regime::Critical:
      return &context.CriticalNote;
    case flow::Regime::Laminar:
      return &context.LaminarNote;
    case flow::Regime::Neither:
      break;
  }
  return nullptr;
}

void PrintReportAddendum(Printer& printer, const ProblemContext& context) {
  if (context.ReportAddendum.empty()) return;
  printer.Print("", Ending::NewLine);
  printer.Print("Engineering results", Ending::NewLine);
  printer.Print(kReportRule, Ending::NewLine);
  for (const ReportLine& line : context.ReportAddendum) {
    printer.Print(line.Label);
    printer.Tab(line.Column);
    printer.Print(line.Value, Ending::NewLine);
  }
  printer.Print("", Ending::NewLine);
}

void PrintFittingsUsed(Printer& printer, const ProblemContext& context) {
  bool any = false;
  for (int i = kFirstListedFitting; i <= kLastListedFitting; ++i)
    any = any || context.FittingCounts[i] > 0;
  if (!any) return;
  printer.Print("Valves and fittings used in this problem:", Ending::NewLine);
  printer.Print("", Ending::NewLine);
  for (int i = kFirstListedFitting; i <= kLastListedFitting; ++i) {
    if (!(context.FittingCounts[i] > 0)) continue;
    printer.Print(context.FittingNames[i]);
    printer.Tab(kFittingCountColumn);
    printer.PrintNumber(context.FittingCounts[i], Ending::NewLine);
  }
}

}  // namespace torvex
