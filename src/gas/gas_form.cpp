#include "gas/gas_form.h"

#include <array>

#include "entry/form.h"
#include "entry/form_frame.h"
#include "flow/constants.h"
#include "gas/gas_calc.h"
#include "gas/gas_road.h"

namespace torvex {

namespace {

constexpr int kUnitColumn = 16;  // the flow rate's unit text

float& FlowField(ProblemRecord& p) {
  return p.*GasFlowRateField(p);
}

constexpr std::array<FormField, 12> kFields{{
    {kGasIdentifier, "Problem Identifier", FieldKind::Text, nullptr, AidKind::None, {}},
    {kGasTemperature,
     "Temperature, deg F",
     FieldKind::Number,
     &ProblemRecord::Temperature,
     AidKind::None,
     {}},
    {kGasPressure,
     "Pressure, psia",
     FieldKind::Number,
     &ProblemRecord::Pressure,
     AidKind::None,
     {"Pressure units pounds per square inch, absolute"}},
    {kGasCompressibility,
     "Compressibility, Z",
     FieldKind::Number,
     &ProblemRecord::Compressibility,
     AidKind::None,
     {"Compressibility factor Z is 1.0 for perfect gases.",
      "Make this correction if your gas is non-ideal."}},
    {kGasGravity,
     "Specific gravity",
     FieldKind::Number,
     &ProblemRecord::SpecificGravity,
     AidKind::GasDensity,
     {"Press F1 to input density in lb/ft^3.", "Make sure pressure is non-zero."}},
    {kGasFlowUnits,
     "Flow units:  SCFM or lb/hr",
     FieldKind::Own,
     &ProblemRecord::GasFlowUnits,
     AidKind::None,
     {"Enter 1 for SCFM, 2 for lbs/hr.", "Standard conditions are 60 deg F, 14.696 psia.",
      "You can't exit from this position."}},
    {kGasFlow, "Flow rate", FieldKind::Own, nullptr, AidKind::None, {}, GasFlowRateField},
    {kGasViscosity,
     "Viscosity, cp",
     FieldKind::Number,
     &ProblemRecord::Viscosity,
     AidKind::None,
     {}},
    {kGasDiameter,
     "Line inside diameter, inches",
     FieldKind::Number,
     &ProblemRecord::InsideDiameter,
     AidKind::PipeSize,
     {"Print F1 for diameter help screen."}},
    {kGasLength,
     "Line length, ft",
     FieldKind::Number,
     &ProblemRecord::LineLength,
     AidKind::None,
     {"Length of straight pipe not including valves and fittings"}},
    {kGasFittings,
     "Equivalent diameters of fittings",
     FieldKind::Fittings,
     &ProblemRecord::EquivalentDiameters,
     AidKind::Fittings,
     {"You must press F1 to enter data here."}},
    {kGasRoughness,
     "Inside roughness, inches",
     FieldKind::Number,
     &ProblemRecord::Roughness,
     AidKind::None,
     {"Commercial steel pipe 0.0018"}},
}};

constexpr FormLayout kForm{
    .OnRoad = &kGasRoad,
    .Fields = kFields,
    .ValueColumn = 40,
    .ClearsBeforeDrawing = true,
    .BlanksBandAfterValues = false,
    .OpeningHelp = {"Anything descriptive of your problem."},
    .MissingEntryMessage = "An essential entry has not been made.  Press any key.",
    .BeepsOnMissingEntry = true,
};

// The flow units: asked until they are 1 or 2; ESC does not end the form
// here. Returns the units the field held before, the last accepted ones: a
// refused value never counts as the previous units.
float EditFlowUnits(Run& run, const FormField& field) {
  ProblemRecord& p = run.Problem;
  const float previous = p.GasFlowUnits;
  for (;;) {
    StartField(run, kForm, field);
    const NumberEntry entry = EnterFieldNumber(run, &ProblemRecord::GasFlowUnits);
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
bool EditFlowRate(Run& run, const FormField& field, float previousUnits) {
  TextScreen& s = run.Screen;
  ProblemRecord& p = run.Problem;
  s.PrintAt(field.Row, kUnitColumn, p.GasFlowUnits == kScfmUnits ? "SCFM  " : "lbs/hr");
  StartField(run, kForm, field);
  // After a change of units the field keeps the number on the form, now read
  // in the new units (a number typed replaces it).
  const bool unitsChanged = p.GasFlowUnits != previousUnits;
  if (unitsChanged && p.GasFlowUnits == kLbHrUnits) p.FlowLbHr = p.FlowScfm;
  if (unitsChanged && p.GasFlowUnits == kScfmUnits) p.FlowScfm = p.FlowLbHr;
  const NumberEntry entry = EnterFieldNumber(run, GasFlowRateField(p));
  if (entry.Entered) {
    FlowField(p) = entry.Value;
  } else if (unitsChanged) {
    s.Beep();
  }
  FormFrame(run);
  return entry.EscPressed;
}

// The gas road's steps of the form: the flow units and the flow rate, which
// share the units the flow-units field last found.
class GasFormSteps final : public FormSteps {
 public:
  explicit GasFormSteps(float units) : previousUnits_(units) {}
  bool EditOwnField(Run& run, const FormField& field) override {
    if (field.Row == kGasFlowUnits) {
      previousUnits_ = EditFlowUnits(run, field);
      return false;
    }
    return EditFlowRate(run, field, previousUnits_);
  }
  const char* EssentialsRefusal(Run& run, const FormLayout& form) override {
    if (!ReconcileGasFlowsAndCheckEssentials(run)) return form.MissingEntryMessage;
    return GasRefusedEntry(run.Problem).Screen;
  }
  void Calculate(Run& run) override { ComputeGasResults(run.Problem); }

 private:
  float previousUnits_;
};

}  // namespace

void SetGasDefaults(ProblemContext& context) {
  ProblemRecord& p = context.Problem;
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
  for (int i = 1; i <= kLastFittingSlot; ++i)
    context.FittingCounts[static_cast<std::size_t>(i)] = 0;
}

// The form clears the screen as it draws.
Step NewGasProblem(Run& run) {
  SetGasDefaults(run);
  ClearAndDrawGasForm(run);
  return Step{StepKind::EditForm, kGasIdentifier, &kGasRoad};
}

void ClearAndDrawGasForm(Run& run) {
  DrawForm(run, kForm);
}

Step EditGasForm(Run& run, int startRow) {
  GasFormSteps steps{run.Problem.GasFlowUnits};
  return EditForm(run, kForm, steps, startRow);
}

void AgreeGasFlows(ProblemRecord& p) {
  if (p.GasFlowUnits == kLbHrUnits && p.SpecificGravity != 0) {
    p.FlowScfm = ScfmFromLbHr(p.FlowLbHr, p.SpecificGravity);
  } else if (p.GasFlowUnits == kScfmUnits) {
    p.FlowLbHr = LbHrFromScfm(p.FlowScfm, p.SpecificGravity);
  }
}

float ProblemRecord::*GasFlowRateField(const ProblemRecord& p) {
  return p.GasFlowUnits == kScfmUnits ? &ProblemRecord::FlowScfm : &ProblemRecord::FlowLbHr;
}

float ProblemRecord::*FirstMissingGasEssential(const ProblemRecord& p) {
  for (float ProblemRecord::*field :
       {&ProblemRecord::FlowScfm, &ProblemRecord::InsideDiameter, &ProblemRecord::Viscosity,
        &ProblemRecord::Pressure, &ProblemRecord::Compressibility, &ProblemRecord::SpecificGravity,
        &ProblemRecord::Roughness}) {
    if (p.*field == 0) return field;
  }
  return nullptr;
}

RefusedEntry GasRefusedEntry(const ProblemRecord& p) {
  if (!flow::AtOrBelowAbsoluteZero(p.Temperature)) return {};
  return {&ProblemRecord::Temperature,
          "The temperature is at or below absolute zero, -459.67 deg F.  Press any key.",
          "at or below absolute zero (-459.67 deg F)", "at or below absolute zero (-273.15 deg C)"};
}

bool ReconcileGasFlowsAndCheckEssentials(ProblemContext& context) {
  AgreeGasFlows(context.Problem);
  return FirstMissingGasEssential(context.Problem) == nullptr;
}

int GasIdentifierMaxLength() {
  return IdentifierMaxLength(kForm);
}

}  // namespace torvex
