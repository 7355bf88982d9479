#include "program/help_dispatch.h"

#include "aids/denscnv.h"
#include "aids/flowcnv.h"
#include "aids/leq.h"
#include "aids/sizesel.h"
#include "aids/viscos.h"
#include "liquid/liquid_form.h"

namespace torvex {

Step HelpDispatch(Run& run) {
  TextScreen& screen = run.Screen;
  // While an aid runs F1 is an ordinary key: no second aid can start. F10
  // still leaves from inside every aid.
  screen.EnableHelpKey(false);
  const std::string& key = run.HelpKey;

  // The rows are tried in this order; the first that matches runs.
  // "DGAS": SIZESEL into Problem.InsideDiameter, DrawGasForm (which clears
  // the screen), the gas form's inside diameter. Comes with the gas form.
  if (key == "D") {
    run.Problem.InsideDiameter = SIZESEL(screen, run.InsideDiameterTable);
    // Drawn over what the aid left: its panel is already blank.
    DrawLiquidForm(run);
    return Step{StepKind::EditLiquidForm, kLiquidDiameter};
  }
  if (key == "Q") {
    FLOWCNV(screen, run.Problem.FlowGpm);
    screen.Clear();
    DrawLiquidForm(run);
    return Step{StepKind::EditLiquidForm, kLiquidFlow};
  }
  if (key == "S") {
    DENSCNV(screen, run.Problem.SpecificGravity);
    screen.Clear();
    DrawLiquidForm(run);
    return Step{StepKind::EditLiquidForm, kLiquidGravity};
  }
  if (key == "MU") {
    VISCOS(screen, run.Problem.Viscosity);  // clears the screen when it ends
    DrawLiquidForm(run);
    return Step{StepKind::EditLiquidForm, kLiquidViscosity};
  }
  // "GASS": GASDENS writes Problem.SpecificGravity and clears the screen
  //      itself; DrawGasForm, the gas form's specific gravity.
  // Until those aids exist the forms keep F1 disabled on these fields, and
  // the keys are handled as any other value below.
  if (key == "LEQ") {
    LEQ(screen, run.FittingNames, run.FittingCounts, run.FittingLD,
        run.Problem.EquivalentDiameters);
    screen.Clear();
    DrawLiquidForm(run);
    return Step{StepKind::EditLiquidForm, kLiquidFittings};
  }
  // "LEQGAS": LEQ as above; clear, DrawGasForm, the gas form's equivalent
  // diameters. Comes with the gas form.

  // Any other value: no aid, the screen as it is, the liquid form's
  // identifier.
  return Step{StepKind::EditLiquidForm, kLiquidIdentifier};
}

}  // namespace torvex
