#include "valve/valve_form.h"

#include <array>
#include <cstdio>
#include <string>

#include "entry/form.h"
#include "entry/form_frame.h"
#include "entry/number_reading.h"
#include "valve/valve_problem.h"
#include "valve/valve_road.h"

namespace torvex {

namespace {

using P = ProblemRecord;

constexpr int kLabelColumn = 5;
constexpr int kUnitColumn = 16;  // the flow rate's unit text
constexpr int kValueColumn = 41;
// The maker's FL, xT and Fd on the style's row, after its number.
constexpr int kFactorColumns[] = {50, 60, 70};

// The liquid's and the gas's fields of rows 11 to 13.
ProblemNumber FluidFirst(const P& p) {
  return LiquidValve(p) ? &P::VapourPressure : &P::MolecularWeight;
}
ProblemNumber FluidSecond(const P& p) {
  return LiquidValve(p) ? &P::CriticalPressure : &P::SpecificHeatRatio;
}
ProblemNumber FluidThird(const P&) {
  return &P::Compressibility;
}

constexpr std::array<FormField, 17> kFields{{
    {kValveIdentifier, "Problem identifier", FieldKind::Text, nullptr, AidKind::None, {}},
    {kValveService,
     "Service: 1 liquid, 2 gas",
     FieldKind::Own,
     &P::ValveService,
     AidKind::None,
     {"Enter 1 for a liquid, 2 for a gas or vapour.", "You can't exit from this position."}},
    {kValveFlowUnits, "Flow units", FieldKind::Own, &P::ValveFlowUnits, AidKind::None, {}},
    {kValveFlow, "Flow rate,", FieldKind::Own, nullptr, AidKind::None, {}, ValveFlowField},
    {kValveInlet,
     "Inlet pressure, psia",
     FieldKind::Number,
     &P::Pressure,
     AidKind::None,
     {"Pressure upstream of the valve and its reducers, absolute."}},
    {kValveOutlet,
     "Outlet pressure, psia",
     FieldKind::Number,
     &P::OutletPressure,
     AidKind::None,
     {"Pressure downstream of the valve and its expanders, absolute."}},
    {kValveTemperature,
     "Temperature, deg F",
     FieldKind::Number,
     &P::Temperature,
     AidKind::None,
     {}},
    {kValveViscosity,
     "Viscosity, cp",
     FieldKind::Number,
     &P::Viscosity,
     AidKind::Viscosity,
     {"For the valve's Reynolds number.", "Press F1 for viscosity help screen"}},
    {kValveGravity, "Specific gravity", FieldKind::Own, &P::SpecificGravity, AidKind::None, {}},
    {kValveFluidFirst, "", FieldKind::Own, nullptr, AidKind::None, {}, FluidFirst},
    {kValveFluidSecond, "", FieldKind::Own, nullptr, AidKind::None, {}, FluidSecond},
    {kValveFluidThird, "", FieldKind::Own, nullptr, AidKind::None, {}, FluidThird},
    {kValveStyle,
     "Valve style; maker's FL, xT, Fd",
     FieldKind::Own,
     &P::ValveStyle,
     AidKind::Road,
     {"Press F1 for the table of valve styles."}},
    {kValveSize, "Valve size, inches", FieldKind::Number, &P::ValveSize, AidKind::None, {}},
    {kValveUpstream,
     "Pipe upstream, inches",
     FieldKind::Number,
     &P::UpstreamPipe,
     AidKind::None,
     {"Inside diameter of the pipe before the valve.", "Zero or the valve's size: no reducer."}},
    {kValveDownstream,
     "Pipe downstream, inches",
     FieldKind::Number,
     &P::DownstreamPipe,
     AidKind::None,
     {"Inside diameter of the pipe after the valve.", "Zero or the valve's size: no expander."}},
    {kValveRated,
     "Rated Cv of the valve",
     FieldKind::Number,
     &P::RatedCv,
     AidKind::None,
     {"This is optional.  Leave zero if no valve is chosen yet."}},
}};

// The maker's factors, each edited in its column of the style's row.
constexpr FormField kFactorFields[] = {
    {kValveStyle,
     "",
     FieldKind::Number,
     &P::ValveFL,
     AidKind::None,
     {"The valve maker's FL, 0.1 to 1.", "Zero takes the style's (F1 on the style)."}},
    {kValveStyle,
     "",
     FieldKind::Number,
     &P::ValveXT,
     AidKind::None,
     {"The valve maker's xT, 0.05 to 1.", "Zero takes the style's (F1 on the style)."}},
    {kValveStyle,
     "",
     FieldKind::Number,
     &P::ValveFd,
     AidKind::None,
     {"The valve maker's Fd, 0.01 to 1.", "Zero takes the style's (F1 on the style)."}},
};

void ShowServiceLabels(Run& run);

constexpr FormLayout kForm{
    .OnRoad = &kValveRoad,
    .Fields = kFields,
    .ValueColumn = kValueColumn,
    .ClearsBeforeDrawing = true,
    .BlanksBandAfterValues = false,
    .OpeningHelp = {"Anything descriptive of your problem.",
                    "F10 exits from any point in this program."},
    .MissingEntryMessage = "An essential entry has not been made.  Press any key.",
    .BeepsOnMissingEntry = true,
    .DrawExtras = ShowServiceLabels,
};

const FormField& FieldOf(int row) {
  return kFields[static_cast<std::size_t>(row - kValveIdentifier)];
}

// The form as one of the maker's factors is shown and edited: in its column.
FormLayout FactorLayout(std::size_t factor) {
  FormLayout layout = kForm;
  layout.ValueColumn = kFactorColumns[factor];
  return layout;
}

void ShowFactors(Run& run) {
  for (std::size_t i = 0; i < std::size(kFactorFields); ++i) {
    ShowFieldValue(run, FactorLayout(i), kFactorFields[i]);
  }
}

// The labels that change with the service, and the flow's unit.
void ShowServiceLabels(Run& run) {
  TextScreen& s = run.Screen;
  const P& p = run.Problem;
  const bool liquid = LiquidValve(p);
  const char* labels[] = {
      liquid ? "Liquid: vapour pressure, psia   " : "Gas: molecular weight           ",
      liquid ? "Liquid: critical pressure, psia " : "Gas: ratio of specific heats    ",
      liquid ? "                                " : "Gas: compressibility, Z         ",
  };
  for (int i = 0; i < 3; ++i) {
    s.PrintAt(kValveFluidFirst + i, kLabelColumn, labels[i]);
    s.Locate(kValveFluidFirst + i, kValueColumn);
    if (liquid && i == 2) {
      s.Print("           ", Ending::NewLine);
    } else {
      s.Print("           ");
      ShowFieldValue(run, kForm, FieldOf(kValveFluidFirst + i));
    }
  }
  char unit[8];
  std::snprintf(unit, sizeof unit, "%-6s", ValveFlowUnitName(p));
  s.PrintAt(kValveFlow, kUnitColumn, unit);
  ShowFactors(run);
}

// The numeric editor on a field of the form with the aid and help lines given
// (they change with the service). Returns true when ESC ended it.
bool EditNumberAs(Run& run, const FormField& field, AidKind aid,
                  const std::array<const char*, 3>& help) {
  FormField shown = field;
  shown.Aid = aid;
  shown.HelpLines = help;
  return EditNumberField(run, kForm, shown);
}

// A field asked until `valid` holds; ESC does not end the form there.
template <class Valid>
void EditUntil(Run& run, const FormField& field, const std::array<const char*, 3>& help,
               Valid valid) {
  for (;;) {
    EditNumberAs(run, field, AidKind::None, help);
    if (valid(run.Problem)) return;
    run.Screen.Beep();
  }
}

std::array<const char*, 3> FlowUnitsHelp(const P& p) {
  if (LiquidValve(p))
    return {"Enter 1 for gpm, 2 for lb/hr.", "You can't exit from this position."};
  return {"Enter 2 for lb/hr, 3 for SCFH, 4 for SCFM.",
          "Standard conditions are 60 deg F, 14.696 psia.", "You can't exit from this position."};
}

// The style, then the maker's factors on its row; ESC ends the form from
// any of them. Returns true when ESC ended it.
bool EditStyleRow(Run& run, const FormField& style) {
  if (EditNumberField(run, kForm, style)) return true;
  ShowFieldValue(run, kForm, style);
  ShowFactors(run);
  for (std::size_t i = 0; i < std::size(kFactorFields); ++i) {
    const bool esc = EditNumberField(run, FactorLayout(i), kFactorFields[i]);
    ShowFactors(run);
    if (esc) return true;
  }
  return false;
}

// The valve road's own fields: the service and the flow units asked until
// they hold, and the fields whose aid, help or meaning follows the service.
class ValveFormSteps final : public FormSteps {
 public:
  bool EditOwnField(Run& run, const FormField& field) override {
    P& p = run.Problem;
    const bool liquid = LiquidValve(p);
    switch (field.Row) {
      case kValveService:
        EditUntil(run, field, field.HelpLines,
                  [](const P& q) { return LiquidValve(q) || GasValve(q); });
        if (!ValveFlowUnitsValid(p)) p.ValveFlowUnits = LiquidValve(p) ? kGpmUnits : kScfhUnits;
        ShowServiceLabels(run);
        ShowFieldValue(run, kForm, FieldOf(kValveFlowUnits));
        ShowFieldValue(run, kForm, FieldOf(kValveFlow));
        return false;
      case kValveFlowUnits:
        EditUntil(run, field, FlowUnitsHelp(p), ValveFlowUnitsValid);
        ShowServiceLabels(run);
        ShowFieldValue(run, kForm, FieldOf(kValveFlow));
        return false;
      case kValveFlow:
        return EditNumberAs(
            run, field,
            liquid && p.ValveFlowUnits == kGpmUnits ? AidKind::FlowUnits : AidKind::None,
            {liquid && p.ValveFlowUnits == kGpmUnits
                 ? "Press F1 for help screen for flow units conversion"
                 : nullptr,
             ValveFlowBasis(p)[0] != '\0' ? "A gas volume at 60 deg F, 14.696 psia." : nullptr});
      case kValveGravity:
        return EditNumberAs(
            run, field, liquid ? AidKind::LiquidDensity : AidKind::GasDensity,
            liquid ? std::array<const char*, 3>{"Relative to water at 60 deg F.",
                                                "Press F1 for help screen for density conversion"}
                   : std::array<const char*, 3>{"Relative to air; or give the molecular weight.",
                                                "Press F1 to input density in lb/ft^3."});
      case kValveFluidFirst:
        return EditNumberAs(
            run, field, liquid ? AidKind::Road : AidKind::None,
            liquid ? std::array<const char*, 3>{"At the inlet temperature.",
                                                "Press F1 for water's, from the temperature."}
                   : std::array<const char*, 3>{"Zero takes it from the specific gravity",
                                                "(28.9644 x specific gravity)."});
      case kValveFluidSecond:
        return EditNumberAs(run, field, AidKind::None,
                            liquid ? std::array<const char*, 3>{"Water's is 3200.1 psia."}
                                   : std::array<const char*, 3>{"cp / cv: air 1.40, steam 1.33."});
      case kValveStyle:
        return EditStyleRow(run, field);
      default:  // kValveFluidThird: a gas's only
        if (liquid) return false;
        return EditNumberAs(run, field, AidKind::None,
                            {"Compressibility factor Z is 1.0 for perfect gases."});
    }
  }
  const char* EssentialsRefusal(Run& run, const FormLayout& form) override {
    if (FirstMissingValveEssential(run.Problem) != nullptr) return form.MissingEntryMessage;
    return ValveRefusedEntry(run.Problem).Screen;
  }
  void Calculate(Run& run) override { ComputeValveResults(run.Problem); }
};

// The style table: each style's number, name, FL, xT and Fd.
void StyleTable(Run& run) {
  TextScreen& s = run.Screen;
  s.Clear();
  s.PrintAt(1, 5, "VALVE STYLES: TYPICAL FACTORS AT FULL RATED TRAVEL (IEC 60534-2-1)");
  s.PrintAt(3, 5, "No.  Style                                      FL     xT     Fd");
  int row = 4;
  int number = 1;
  for (const valve::ValveStyle& style : valve::ValveStyles()) {
    char line[80];
    std::snprintf(line, sizeof line, "%3d  %-42s %4.2f   %4.2f   %4.2f", number++, style.Name,
                  static_cast<double>(style.FL), static_cast<double>(style.XT),
                  static_cast<double>(style.Fd));
    s.PrintAt(row++, 5, line);
  }
  s.PrintAt(row + 1, 5, "Use the valve maker's factors where they differ.");
  s.PrintAt(row + 3, 5, "Style number (ENTER keeps the form's):   ");
  const NumberEntry entry = EnterNumber(s, kFormFieldMaxLength, true, run.Problem.ValveStyle);
  if (entry.Entered) run.Problem.ValveStyle = entry.Value;
  s.Clear();
}

// Water's vapour pressure at the form's temperature, and its critical
// pressure; a temperature outside liquid water's range only beeps.
void WaterPressures(Run& run) {
  if (!TakeWaterPressures(run.Problem)) run.Screen.Beep();
}

}  // namespace

void SetValveDefaults(ProblemContext& context) {
  P& p = context.Problem;
  p.Identifier.clear();
  p.ValveService = kLiquidService;
  p.ValveFlowUnits = kGpmUnits;
  p.FlowGpm = 0;
  p.FlowLbHr = 0;
  p.FlowScfh = 0;
  p.FlowScfm = 0;
  p.Pressure = 0;
  p.OutletPressure = 0;
  p.Temperature = 60;
  p.Viscosity = 1;
  p.SpecificGravity = 1;
  p.VapourPressure = 0;
  p.CriticalPressure = kWaterCriticalPressure;
  p.MolecularWeight = 0;
  p.SpecificHeatRatio = 1.4f;
  p.Compressibility = 1;
  p.ValveStyle = 1;
  p.ValveFL = 0;
  p.ValveXT = 0;
  p.ValveFd = 0;
  p.ValveSize = 0;
  p.UpstreamPipe = 0;
  p.DownstreamPipe = 0;
  p.RatedCv = 0;
  p.ValveSolve = kSolveCv;
  p.ValveFluid = 0;
}

Step NewValveProblem(Run& run) {
  SetValveDefaults(run);
  DrawValveForm(run);
  return Step{StepKind::EditForm, kValveIdentifier, &kValveRoad};
}

void DrawValveForm(Run& run) {
  DrawForm(run, kForm);
}

Step EditValveForm(Run& run, int startRow) {
  ValveFormSteps steps;
  return EditForm(run, kForm, steps, startRow);
}

int ValveIdentifierMaxLength() {
  return IdentifierMaxLength(kForm);
}

void ValveFieldAid(Run& run, int row) {
  if (row == kValveStyle) {
    StyleTable(run);
  } else if (row == kValveFluidFirst) {
    WaterPressures(run);
  }
}

}  // namespace torvex
