#include "liquid/liquid_form.h"

#include <array>
#include <string>

#include "core/traps.h"
#include "entry/field_editors.h"
#include "entry/form_frame.h"
#include "liquid/liquid_calc.h"

namespace torvex {

namespace {

constexpr float kValueColumn = 41;
constexpr float kLabelColumn = 5;
constexpr float kFieldMaxLength = 10;
constexpr float kRefuseMinus = 1;

// One row of the form. Value is null for the identifier, the one text field.
// HelpKey is null on the fields without an aid.
struct LiquidField {
  int Row;
  const char* Label;
  float ProblemRecord::*Value;
  const char* HelpKey;
  std::array<const char*, 3> HelpLines;
};

constexpr std::array<LiquidField, 11> kFields{{
    {kLiquidIdentifier, "Problem identifier", nullptr, nullptr, {}},
    {kLiquidFlow,
     "Flow rate, gpm",
     &ProblemRecord::FlowGpm,
     "Q",
     {"Press F1 for help screen for flow units conversion"}},
    {kLiquidGravity,
     "Specific gravity",
     &ProblemRecord::SpecificGravity,
     "S",
     {"Press F1 for help screen for density conversion"}},
    {kLiquidTemperature, "Temperature, deg F", &ProblemRecord::Temperature, nullptr, {}},
    {kLiquidViscosity,
     "Viscosity, cp",
     &ProblemRecord::Viscosity,
     "MU",
     {"Press F1 for viscosity help screen"}},
    {kLiquidDiameter,
     "Inside diameter, inches",
     &ProblemRecord::InsideDiameter,
     "D",
     {"Press F1 for diameter help screen."}},
    {kLiquidRoughness,
     "Absolute roughness, inches",
     &ProblemRecord::Roughness,
     nullptr,
     {"Sample data:  ", "Commercial steel pipe  0.0018     Drawn tubing 0.00006",
      "Cast iron               .01       Concrete; .01 - .12 "}},
    {kLiquidLength,
     "Line length, feet",
     &ProblemRecord::LineLength,
     nullptr,
     {"Length of straight pipe not including valves and fittings"}},
    {kLiquidFittings,
     "Equivalent diameters of fittings",
     &ProblemRecord::EquivalentDiameters,
     "LEQ",
     {"You must press F1 to enter data here."}},
    {kLiquidEfficiency,
     "Pump efficiency, per cent",
     &ProblemRecord::PumpEfficiency,
     nullptr,
     {"This is optional.  Leave zero if you don't want to", "calculate economics."}},
    {kLiquidPowerCost,
     "Cost of power, $/kwh",
     &ProblemRecord::PowerCost,
     nullptr,
     {"If you left pump efficiency zero leave this zero also."}},
}};

const LiquidField& FieldAt(int row) {
  return kFields[static_cast<std::size_t>(row - kLiquidIdentifier)];
}

// Steps 1 and 2 of a field: help key and HelpKey, then the help lines in
// light green on black. Returns whether the help key was enabled.
bool StartField(Run& run, const LiquidField& field) {
  // Every field that names a HelpKey has its aid.
  const bool helpEnabled = field.HelpKey != nullptr;
  if (helpEnabled) {
    run.HelpKey = field.HelpKey;
    run.Screen.EnableHelpKey(true);
  }
  ShowHelpLines(run, field.HelpLines);
  return helpEnabled;
}

// The equivalent-diameters field: only the aid can fill it. Any key moves on,
// ESC included; F1 leaves by HelpTrap.
void EditFittingsField(Run& run, const LiquidField& field) {
  TextScreen& s = run.Screen;
  StartField(run, field);
  s.PrintAt(static_cast<float>(field.Row), 39, "=>");
  s.WaitKey();
  s.PrintAt(static_cast<float>(field.Row), 39, "  ");
  s.Locate(static_cast<float>(field.Row), kValueColumn);
  s.PrintNumber(run.Problem.*field.Value, Ending::NewLine);
  s.EnableHelpKey(false);
  FormFrame(run);
}

// One field of the loop. Returns true when ESC ended it.
bool EditField(Run& run, const LiquidField& field) {
  if (field.Row == kLiquidFittings) {
    EditFittingsField(run, field);
    return false;
  }
  TextScreen& s = run.Screen;
  const bool helpEnabled = StartField(run, field);
  s.Locate(static_cast<float>(field.Row), kValueColumn);
  float escPressed = 0;
  float entered = 0;
  if (field.Value == nullptr) {
    std::string text;
    AENT(s, text, escPressed, entered);
    if (entered == 1) run.Problem.Identifier = text;
  } else {
    float value = 0;
    NENT(s, value, escPressed, kFieldMaxLength, kRefuseMinus, entered);
    if (helpEnabled) s.EnableHelpKey(false);
    if (entered == 1) run.Problem.*field.Value = value;
  }
  FormFrame(run);
  return escPressed == 1;
}

// A failed essential test: the message, a key, and the form drawn afresh.
void ShowEssentialMessage(Run& run) {
  TextScreen& s = run.Screen;
  s.Clear();
  s.Locate(10, 10);
  s.Print("An essential entry has been not been made.  Press any key.");
  s.WaitKey();
  s.Clear();
  DrawLiquidFormOverScreen(run);
}

}  // namespace

Step NewLiquidProblem(Run& run) {
  ProblemRecord& p = run.Problem;
  p.FlowGpm = 0;
  p.SpecificGravity = 1;
  p.Viscosity = 1;
  p.InsideDiameter = 0;
  p.Roughness = 0.0018f;
  p.LineLength = 100;
  p.EquivalentDiameters = 0;
  p.PumpEfficiency = 0;
  p.PowerCost = 0;
  for (int i = 1; i <= 50; ++i) run.FittingCounts[static_cast<std::size_t>(i)] = 0;
  run.Screen.Clear();
  DrawLiquidFormOverScreen(run);
  return Step{StepKind::EditLiquidForm, kLiquidIdentifier};
}

void DrawLiquidFormOverScreen(Run& run) {
  TextScreen& s = run.Screen;
  FormFrame(run);
  DrawFormFoot(run);
  for (const LiquidField& field : kFields) {
    const auto row = static_cast<float>(field.Row);
    s.PrintAt(row, kLabelColumn, field.Label);
    s.Locate(row, kValueColumn);
    if (field.Value == nullptr) {
      s.Print(run.Problem.Identifier, Ending::NewLine);
    } else {
      s.PrintNumber(run.Problem.*field.Value, Ending::NewLine);
    }
  }
  FormFrame(run);
  ShowHelpLines(
      run, {"Anything descriptive of your problem.", "F10 exits from any point in this program."});
}

Step EditLiquidForm(Run& run, int startRow) {
  int row = startRow;
  if (row < kLiquidIdentifier || row > kLiquidPowerCost) row = kLiquidIdentifier;
  for (;;) {
    bool escPressed = false;
    try {
      escPressed = EditField(run, FieldAt(row));
    } catch (const HelpTrap&) {
      // F1 abandoned the field: the help dispatch runs the aid, redraws the
      // form and names the field to edit anew.
      run.Screen.EnableHelpKey(false);
      return Step{StepKind::HelpDispatch};
    }
    if (!escPressed) {
      row = row == kLiquidPowerCost ? kLiquidIdentifier : row + 1;
      continue;
    }
    if (CheckLiquidEssentials(run)) {
      ComputeLiquidResults(run.Problem);
      return Step{StepKind::ShowLiquidResults};
    }
    ShowEssentialMessage(run);
    row = kLiquidIdentifier;
  }
}

bool CheckLiquidEssentials(const Run& run) {
  const ProblemRecord& p = run.Problem;
  return !(p.FlowGpm == 0 || p.SpecificGravity == 0 || p.Viscosity == 0 || p.InsideDiameter == 0 ||
           p.LineLength == 0);
}

}  // namespace torvex
