#include "program/help_dispatch.h"

#include "aids/denscnv.h"
#include "aids/flowcnv.h"
#include "aids/gasdens.h"
#include "aids/leq.h"
#include "aids/sizesel.h"
#include "aids/viscos.h"
#include "gas/gas_form.h"
#include "liquid/liquid_form.h"

namespace torvex {

namespace {

// The valves-and-fittings aid of both forms, and the cleared screen after it.
void RunFittingsAid(Run& run) {
  LEQ(run.Screen, run.FittingNames, run.FittingCounts, run.FittingLD,
      run.Problem.EquivalentDiameters);
  run.Screen.Clear();
}

}  // namespace

Step HelpDispatch(Run& run) {
  TextScreen& screen = run.Screen;
  // While an aid runs F1 is an ordinary key: no second aid can start. F10
  // still leaves from inside every aid.
  screen.EnableHelpKey(false);
  const std::string& key = run.HelpKey;

  // The rows are tried in this order; the first that matches runs.
  if (key == "DGAS") {
    run.Problem.InsideDiameter = SIZESEL(screen, run.InsideDiameterTable);
    ClearAndDrawGasForm(run);  // clears the screen first
    return Step{StepKind::EditGasForm, kGasDiameter};
  }
  if (key == "D") {
    run.Problem.InsideDiameter = SIZESEL(screen, run.InsideDiameterTable);
    // Drawn over what the aid left: its panel is already blank.
    DrawLiquidFormOverScreen(run);
    return Step{StepKind::EditLiquidForm, kLiquidDiameter};
  }
  if (key == "Q") {
    FLOWCNV(screen, run.Problem.FlowGpm);
    screen.Clear();
    DrawLiquidFormOverScreen(run);
    return Step{StepKind::EditLiquidForm, kLiquidFlow};
  }
  if (key == "S") {
    DENSCNV(screen, run.Problem.SpecificGravity);
    screen.Clear();
    DrawLiquidFormOverScreen(run);
    return Step{StepKind::EditLiquidForm, kLiquidGravity};
  }
  if (key == "MU") {
    VISCOS(screen, run.Problem.Viscosity);  // clears the screen when it ends
    DrawLiquidFormOverScreen(run);
    return Step{StepKind::EditLiquidForm, kLiquidViscosity};
  }
  if (key == "GASS") {
    GASDENS(screen, run.Problem);  // clears the screen when it ends
    ClearAndDrawGasForm(run);
    return Step{StepKind::EditGasForm, kGasGravity};
  }
  if (key == "LEQ") {
    RunFittingsAid(run);
    DrawLiquidFormOverScreen(run);
    return Step{StepKind::EditLiquidForm, kLiquidFittings};
  }
  if (key == "LEQGAS") {
    RunFittingsAid(run);
    ClearAndDrawGasForm(run);
    return Step{StepKind::EditGasForm, kGasFittings};
  }

  // Any other value: no aid, the screen as it is, the liquid form's
  // identifier.
  return Step{StepKind::EditLiquidForm, kLiquidIdentifier};
}

}  // namespace torvex
