#include "gas/gas_form.h"

#include <array>
#include <string>

#include "core/traps.h"
#include "entry/field_editors.h"
#include "entry/form_frame.h"
#include "gas/gas_calc.h"

namespace torvex {

namespace {

constexpr float kValueColumn = 40;
constexpr float kLabelColumn = 5;
constexpr float kArrowColumn = 38;  // the fittings field's input arrow
constexpr float kUnitColumn = 16;   // the flow rate's unit text
constexpr float kFieldMaxLength = 10;
constexpr float kRefuseMinus = 1;
constexpr float kScfmUnits = 1;
constexpr float kLbHrUnits = 2;

// One row of the form. Value is null for the identifier, the one text field,
// and for the flow rate, whose field depends on the flow units. HelpKey is
// null on the fields without an aid.
struct GasField {
  int Row;
  const char* Label;
  float ProblemRecord::*Value;
  const char* HelpKey;
  std::array<const char*, 3> HelpLines;
};

constexpr std::array<GasField, 12> kFields{{
    {kGasIdentifier, "Problem Identifier", nullptr, nullptr, {}},
    {kGasTemperature, "Temperature, deg F", &ProblemRecord::Temperature, nullptr, {}},
    {kGasPressure,
     "Pressure, psia",
     &ProblemRecord::Pressure,
     nullptr,
     {"Pressure units pounds per square inch, absolute"}},
    {kGasCompressibility,
     "Compressibility, Z",
     &ProblemRecord::Compressibility,
     nullptr,
     {"Compressibility factor Z is 1.0 for perfect gases.",
      "Make this correction if your gas is non-ideal."}},
    {kGasGravity,
     "Specific gravity",
     &ProblemRecord::SpecificGravity,
     "GASS",
     {"Press F1 to input density in lb/ft^3.", "Make sure pressure is non-zero."}},
    {kGasFlowUnits,
     "Flow units:  SCFM or lb/hr",
     &ProblemRecord::GasFlowUnits,
     nullptr,
     {"Enter 1 for SCFM, 2 for lbs/hr.", "Standard conditions are 60 deg F, 14.696 psia.",
      "You can't exit from this position."}},
    {kGasFlow, "Flow rate", nullptr, nullptr, {}},
    {kGasViscosity, "Viscosity, cp", &ProblemRecord::Viscosity, nullptr, {}},
    {kGasDiameter,
     "Line inside diameter, inches",
     &ProblemRecord::InsideDiameter,
     "DGAS",
     {"Print F1 for diameter help screen."}},
    {kGasLength,
     "Line length, ft",
     &ProblemRecord::LineLength,
     nullptr,
     {"Length of straight pipe not including valves and fittings"}},
    {kGasFittings,
     "Equivalent diameters of fittings",
     &ProblemRecord::EquivalentDiameters,
     "LEQGAS",
     {"You must press F1 to enter data here."}},
    {kGasRoughness,
     "Inside roughness, inches",
     &ProblemRecord::Roughness,
     nullptr,
     {"Commercial steel pipe 0.0018"}},
}};

const GasField& FieldAt(int row) {
  return kFields[static_cast<std::size_t>(row - kGasIdentifier)];
}

// The flow-rate field holds SCFM with units 1 and lb/hr otherwise.
float& FlowField(ProblemRecord& p) {
  return p.GasFlowUnits == kScfmUnits ? p.FlowScfm : p.FlowLbHr;
}

// Steps 1 to 3 of a field: help key and HelpKey, the help lines in light green
// on black, then the cursor on the field in yellow on blue. Returns whether
// the help key was enabled.
bool StartField(Run& run, const GasField& field) {
  TextScreen& s = run.Screen;
  const bool hasAid = field.HelpKey != nullptr;
  if (hasAid) {
    s.EnableHelpKey(true);
    run.HelpKey = field.HelpKey;
  }
  ShowHelpLines(run, field.HelpLines);
  s.Locate(static_cast<float>(field.Row), kValueColumn);
  return hasAid;
}

struct Entry {
  float Value = 0;
  bool Entered = false;
  bool EscPressed = false;
};

Entry EnterNumber(TextScreen& s) {
  float value = 0;
  float escPressed = 0;
  float entered = 0;
  NENT(s, value, escPressed, kFieldMaxLength, kRefuseMinus, entered);
  return Entry{value, entered == 1, escPressed == 1};
}

// The identifier: the text editor, kept unless something was typed.
bool EditIdentifier(Run& run, const GasField& field) {
  StartField(run, field);
  std::string text;
  float escPressed = 0;
  float entered = 0;
  AENT(run.Screen, text, escPressed, entered);
  if (entered == 1) run.Problem.Identifier = text;
  FormFrame(run);
  return escPressed == 1;
}

// A typed numeric field. Returns true when ESC ended it.
bool EditNumberField(Run& run, const GasField& field) {
  const bool helpEnabled = StartField(run, field);
  const Entry entry = EnterNumber(run.Screen);
  if (helpEnabled) run.Screen.EnableHelpKey(false);
  if (entry.Entered) run.Problem.*field.Value = entry.Value;
  FormFrame(run);
  return entry.EscPressed;
}

// The flow units: asked until they are 1 or 2; ESC does not end the form
// here. Returns the units the field held before, the last accepted ones: a
// refused value never counts as the previous units.
float EditFlowUnits(Run& run, const GasField& field) {
  ProblemRecord& p = run.Problem;
  const float previous = p.GasFlowUnits;
  for (;;) {
    StartField(run, field);
    const Entry entry = EnterNumber(run.Screen);
    if (entry.Entered) p.GasFlowUnits = entry.Value;
    FormFrame(run);
    if (p.GasFlowUnits == kScfmUnits || p.GasFlowUnits == kLbHrUnits) return previous;
    run.Screen.Beep();
  }
}

// The flow rate, in the units just chosen. When the units changed and nothing
// is typed, the number on the form is kept and read in the new units. "SCFM"
// is padded to the width of "lbs/hr", so that a change back from pounds per
// hour does not leave "SCFMhr" on the form.
bool EditFlowRate(Run& run, const GasField& field, float previousUnits) {
  TextScreen& s = run.Screen;
  ProblemRecord& p = run.Problem;
  s.PrintAt(static_cast<float>(field.Row), kUnitColumn,
            p.GasFlowUnits == kScfmUnits ? "SCFM  " : "lbs/hr");
  StartField(run, field);
  const Entry entry = EnterNumber(s);
  if (entry.Entered) {
    FlowField(p) = entry.Value;
  } else if (p.GasFlowUnits != previousUnits) {
    s.Beep();
    if (p.GasFlowUnits == kLbHrUnits) p.FlowLbHr = p.FlowScfm;
    if (p.GasFlowUnits == kScfmUnits) p.FlowScfm = p.FlowLbHr;
  }
  FormFrame(run);
  return entry.EscPressed;
}

// The equivalent-diameters field: only the aid can fill it. Any key moves on,
// ESC included; F1 leaves by HelpTrap.
void EditFittingsField(Run& run, const GasField& field) {
  TextScreen& s = run.Screen;
  const auto row = static_cast<float>(field.Row);
  StartField(run, field);
  s.PrintAt(row, kArrowColumn, "=>");
  s.WaitKey();
  s.PrintAt(row, kArrowColumn, "  ");
  s.Locate(row, kValueColumn);
  s.PrintNumber(run.Problem.*field.Value);
  s.EnableHelpKey(false);
  FormFrame(run);
}

// A failed essential test: the bell, the message, a key, and the form drawn
// afresh.
void ShowEssentialMessage(Run& run) {
  TextScreen& s = run.Screen;
  s.Beep();
  s.Clear();
  s.Locate(10, 10);
  s.Print("An essential entry has not been made.  Press any key.");
  s.WaitKey();
  s.Clear();
  ClearAndDrawGasForm(run);
}

}  // namespace

Step NewGasProblem(Run& run) {
  ProblemRecord& p = run.Problem;
  run.Screen.Clear();
  p.Identifier.clear();
  p.Temperature = 0;
  p.Pressure = 14.696f;
  p.Compressibility = 1;
  p.SpecificGravity = 1;
  p.GasFlowUnits = kScfmUnits;
  p.FlowScfm = 0;
  p.Viscosity = 0.02f;
  p.InsideDiameter = 0;
  p.LineLength = 0;
  p.EquivalentDiameters = 0;
  p.Roughness = 0.0018f;
  for (int i = 1; i <= 50; ++i) run.FittingCounts[static_cast<std::size_t>(i)] = 0;
  run.Screen.Clear();
  ClearAndDrawGasForm(run);
  return Step{StepKind::EditGasForm, kGasIdentifier};
}

void ClearAndDrawGasForm(Run& run) {
  TextScreen& s = run.Screen;
  ProblemRecord& p = run.Problem;
  s.Clear();
  DrawFormFoot(run);
  FormFrame(run);
  for (const GasField& field : kFields) {
    const auto row = static_cast<float>(field.Row);
    s.PrintAt(row, kLabelColumn, field.Label);
    s.Locate(row, kValueColumn);
    if (field.Row == kGasIdentifier) {
      s.Print(p.Identifier, Ending::NewLine);
    } else if (field.Row == kGasFlow) {
      s.PrintNumber(FlowField(p), Ending::NewLine);
    } else {
      s.PrintNumber(p.*field.Value, Ending::NewLine);
    }
  }
  ShowHelpLines(run, {"Anything descriptive of your problem."});
}

Step EditGasForm(Run& run, int startRow) {
  int row = startRow;
  if (row < kGasIdentifier || row > kGasRoughness) row = kGasIdentifier;
  float previousUnits = run.Problem.GasFlowUnits;
  for (;;) {
    bool escPressed = false;
    try {
      const GasField& field = FieldAt(row);
      switch (row) {
        case kGasIdentifier:
          escPressed = EditIdentifier(run, field);
          break;
        case kGasFlowUnits:
          previousUnits = EditFlowUnits(run, field);
          break;
        case kGasFlow:
          escPressed = EditFlowRate(run, field, previousUnits);
          break;
        case kGasFittings:
          EditFittingsField(run, field);
          break;
        default:
          escPressed = EditNumberField(run, field);
          break;
      }
    } catch (const HelpTrap&) {
      // F1 abandoned the field: the help dispatch runs the aid, redraws the
      // form and names the field to edit anew.
      run.Screen.EnableHelpKey(false);
      return Step{StepKind::HelpDispatch};
    }
    if (!escPressed) {
      row = row == kGasRoughness ? kGasIdentifier : row + 1;
      continue;
    }
    if (ReconcileGasFlowsAndCheckEssentials(run)) {
      ComputeGasResults(run.Problem);
      return Step{StepKind::ShowGasResults};
    }
    ShowEssentialMessage(run);
    row = kGasIdentifier;
  }
}

bool ReconcileGasFlowsAndCheckEssentials(Run& run) {
  ProblemRecord& p = run.Problem;
  if (p.GasFlowUnits == kLbHrUnits && p.SpecificGravity != 0) {
    p.FlowScfm = ScfmFromLbHr(p.FlowLbHr, p.SpecificGravity);
  } else if (p.GasFlowUnits == kScfmUnits) {
    p.FlowLbHr = LbHrFromScfm(p.FlowScfm, p.SpecificGravity);
  }
  return !(p.FlowScfm == 0 || p.InsideDiameter == 0 || p.Viscosity == 0 || p.Pressure == 0 ||
           p.Compressibility == 0 || p.SpecificGravity == 0 || p.Roughness == 0);
}

}  // namespace torvex
