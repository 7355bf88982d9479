#include "program/help_dispatch.h"

#include "aids/density_aid.h"
#include "aids/fittings_aid.h"
#include "aids/flow_units_aid.h"
#include "aids/gas_density_aid.h"
#include "aids/pipe_size_aid.h"
#include "aids/viscosity_aid.h"
#include "road/road.h"

namespace torvex {

namespace {

// Each aid on the run, leaving the screen for the form to be drawn on: the
// pipe-size selector its blanked panel, the others a cleared screen.
void RunPipeSizeAid(Run& run) {
  run.Problem.InsideDiameter = PipeSizeAid(run.Screen, run.InsideDiameterTable);
}
void RunFlowUnitsAid(Run& run) {
  FlowUnitsAid(run.Screen, run.Problem.FlowGpm);
  run.Screen.Clear();
}
void RunDensityAid(Run& run) {
  DensityAid(run.Screen, run.Problem.SpecificGravity);
  run.Screen.Clear();
}
void RunViscosityAid(Run& run) {
  ViscosityAid(run.Screen, run.Problem.Viscosity);  // clears the screen when it ends
}
void RunGasDensityAid(Run& run) {
  GasDensityAid(run.Screen, run.Problem);  // clears the screen when it ends
}
void RunFittingsAid(Run& run) {
  FittingsAid(run.Screen, run.FittingNames, run.FittingCounts, run.FittingLD,
              run.Problem.EquivalentDiameters);
  run.Screen.Clear();
}

struct AidRun {
  AidKind Aid;
  void (*Open)(torvex::Run& run);
};

constexpr AidRun kAids[] = {
    {AidKind::FlowUnits, RunFlowUnitsAid}, {AidKind::LiquidDensity, RunDensityAid},
    {AidKind::Viscosity, RunViscosityAid}, {AidKind::PipeSize, RunPipeSizeAid},
    {AidKind::Fittings, RunFittingsAid},   {AidKind::GasDensity, RunGasDensityAid},
};

}  // namespace

Step HelpDispatch(Run& run, Step step) {
  // While an aid runs F1 is an ordinary key: no second aid can start. F10
  // still leaves from inside every aid.
  run.Screen.EnableHelpKey(false);
  const Road& road = *step.OnRoad;
  if (run.HelpAid == AidKind::Road && road.FieldAid != nullptr) {
    road.FieldAid(run, step.Field);
    road.DrawForm(run);
    return Step{StepKind::EditForm, step.Field, &road};
  }
  for (const AidRun& aid : kAids) {
    if (aid.Aid != run.HelpAid) continue;
    aid.Open(run);
    road.DrawForm(run);
    return Step{StepKind::EditForm, step.Field, &road};
  }
  // No aid: the screen as it is, the form's first field.
  return Step{StepKind::EditForm, road.FirstRow, &road};
}

}  // namespace torvex
