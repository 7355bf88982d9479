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
std::string TextOf(const Run& run, ShownText text, std::optional<LocalTime>& now) {
  if (text == ShownText::Identifier) return run.Problem.Identifier;
  if (!now) now = run.SystemClock.Now();
  return text == ShownText::Date ? DateText(*now) : TimeText(*now);
}

// The screen and the printer share Print, PrintNumber, PrintUsing and Tab, so
// one walk serves both. A row's value is worked out before anything of its
// line goes out, so that a failing number leaves no label behind and a time
// is the time the line was begun.
template <class Sink>
void WalkRows(Sink& out, const Run& run, LayoutRows rows) {
  const ProblemRecord& p = run.Problem;
  std::optional<LocalTime> now;
  for (const LayoutRow& row : rows) {
    if (row.When != nullptr && !row.When(p)) continue;
    if (!row.Number.Present() && row.Text == ShownText::None) {
      out.Print(row.Label, Ending::NewLine);
      continue;
    }
    const bool number = row.Number.Present();
    const float value = number ? row.Number.Of(p) : 0;
    const std::string text = number ? std::string() : TextOf(run, row.Text, now);
    if (*row.Label != '\0') out.Print(row.Label);
    if (row.Column != 0) out.Tab(row.Column);
    if (!number) {
      out.Print(text, Ending::NewLine);
    } else if (row.Picture == nullptr) {
      out.PrintNumber(value, Ending::NewLine);
    } else {
      out.PrintUsing(row.Picture, value, Ending::NewLine);
    }
  }
}

}  // namespace

void DrawRows(TextScreen& screen, const Run& run, LayoutRows rows) {
  WalkRows(screen, run, rows);
}

void PrintRows(Printer& printer, const Run& run, LayoutRows rows) {
  WalkRows(printer, run, rows);
}

void SetFlowRegimeNotes(Run& run) {
  run.CriticalNote = "NOTE:  FLOW IS IN CRITICAL REGION.";
  run.LaminarNote = "NOTE:  FLOW IS LAMINAR.";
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

}  // namespace torvex
