#include "liquid/liquid_form.h"

#include <array>

#include "entry/form.h"
#include "liquid/liquid_calc.h"
#include "liquid/liquid_road.h"

namespace torvex {

namespace {

constexpr std::array<FormField, 11> kFields{{
    {kLiquidIdentifier, "Problem identifier", FieldKind::Text, nullptr, AidKind::None, {}},
    {kLiquidFlow,
     "Flow rate, gpm",
     FieldKind::Number,
     &ProblemRecord::FlowGpm,
     AidKind::FlowUnits,
     {"Press F1 for help screen for flow units conversion"}},
    {kLiquidGravity,
     "Specific gravity",
     FieldKind::Number,
     &ProblemRecord::SpecificGravity,
     AidKind::LiquidDensity,
     {"Press F1 for help screen for density conversion"}},
    {kLiquidTemperature,
     "Temperature, deg F",
     FieldKind::Number,
     &ProblemRecord::Temperature,
     AidKind::None,
     {}},
    {kLiquidViscosity,
     "Viscosity, cp",
     FieldKind::Number,
     &ProblemRecord::Viscosity,
     AidKind::Viscosity,
     {"Press F1 for viscosity help screen"}},
    {kLiquidDiameter,
     "Inside diameter, inches",
     FieldKind::Number,
     &ProblemRecord::InsideDiameter,
     AidKind::PipeSize,
     {"Press F1 for diameter help screen."}},
    {kLiquidRoughness,
     "Absolute roughness, inches",
     FieldKind::Number,
     &ProblemRecord::Roughness,
     AidKind::None,
     {"Sample data:  ", "Commercial steel pipe  0.0018     Drawn tubing 0.00006",
      "Cast iron               .01       Concrete; .01 - .12 "}},
    {kLiquidLength,
     "Line length, feet",
     FieldKind::Number,
     &ProblemRecord::LineLength,
     AidKind::None,
     {"Length of straight pipe not including valves and fittings"}},
    {kLiquidFittings,
     "Equivalent diameters of fittings",
     FieldKind::Fittings,
     &ProblemRecord::EquivalentDiameters,
     AidKind::Fittings,
     {"You must press F1 to enter data here."}},
    {kLiquidEfficiency,
     "Pump efficiency, per cent",
     FieldKind::Number,
     &ProblemRecord::PumpEfficiency,
     AidKind::None,
     {"This is optional.  Leave zero if you don't want to", "calculate economics."}},
    {kLiquidPowerCost,
     "Cost of power, $/kwh",
     FieldKind::Number,
     &ProblemRecord::PowerCost,
     AidKind::None,
     {"If you left pump efficiency zero leave this zero also."}},
}};

// The liquid road's steps of the form.
class LiquidFormSteps final : public FormSteps {
 public:
  bool EditOwnField(Run&, const FormField&) override { return false; }  // none of its own
  const char* EssentialsRefusal(Run& run, const FormLayout& form) override {
    return CheckLiquidEssentials(run) ? nullptr : form.MissingEntryMessage;
  }
  void Calculate(Run& run) override { ComputeLiquidResults(run.Problem); }
};

constexpr FormLayout kForm{
    .OnRoad = &kLiquidRoad,
    .Fields = kFields,
    .ValueColumn = 41,
    .ClearsBeforeDrawing = false,
    .BlanksBandAfterValues = true,
    .OpeningHelp = {"Anything descriptive of your problem.",
                    "F10 exits from any point in this program."},
    .MissingEntryMessage = "An essential entry has been not been made.  Press any key.",
    .BeepsOnMissingEntry = false,
};

}  // namespace

void SetLiquidDefaults(ProblemContext& context) {
  ProblemRecord& p = context.Problem;
  p.FlowGpm = 0;
  p.SpecificGravity = 1;
  p.Viscosity = 1;
  p.InsideDiameter = 0;
  p.Roughness = 0.0018f;
  p.LineLength = 100;
  p.EquivalentDiameters = 0;
  p.PumpEfficiency = 0;
  p.PowerCost = 0;
  for (int i = 1; i <= kLastFittingSlot; ++i)
    context.FittingCounts[static_cast<std::size_t>(i)] = 0;
}

Step NewLiquidProblem(Run& run) {
  SetLiquidDefaults(run);
  run.Screen.Clear();
  DrawLiquidFormOverScreen(run);
  return Step{StepKind::EditForm, kLiquidIdentifier, &kLiquidRoad};
}

void DrawLiquidFormOverScreen(Run& run) {
  DrawForm(run, kForm);
}

Step EditLiquidForm(Run& run, int startRow) {
  LiquidFormSteps steps;
  return EditForm(run, kForm, steps, startRow);
}

float ProblemRecord::*FirstMissingLiquidEssential(const ProblemRecord& p) {
  for (float ProblemRecord::*field :
       {&ProblemRecord::FlowGpm, &ProblemRecord::SpecificGravity, &ProblemRecord::Viscosity,
        &ProblemRecord::InsideDiameter, &ProblemRecord::LineLength}) {
    if (p.*field == 0) return field;
  }
  return nullptr;
}

bool CheckLiquidEssentials(const ProblemContext& context) {
  return FirstMissingLiquidEssential(context.Problem) == nullptr;
}

int LiquidIdentifierMaxLength() {
  return IdentifierMaxLength(kForm);
}

}  // namespace torvex
