#include "support/worked_examples.h"

#include <utility>

namespace torvex::testing {

void TypeLiquidPumpProblem(Harness& h, std::function<void()> afterFittings) {
  h.Type("L");
  h.Type("PUMP LINE 3\r");
  h.Type("250\r");
  h.Type(".85\r");
  h.Type("68\r");
  h.Type("2.5\r");
  h.Type("3.068\r");
  h.Key(Enter());  // roughness stays 0.0018
  h.Type("500\r");
  h.Then([&h] { h.run->Problem.EquivalentDiameters = 340; });
  h.Key(Enter());  // fittings
  if (afterFittings) h.Then(std::move(afterFittings));
  h.Type("70\r");
  h.Type(".065");
  h.Key(Esc());
}

void TypeGasWorkedExample(Harness& h) {
  h.Type("G");
  h.Type("AIR MAIN\r");
  h.Type("60\r");
  h.Key(Enter());  // pressure 14.696
  h.Key(Enter());  // compressibility 1
  h.Key(Enter());  // specific gravity 1
  h.Key(Enter());  // flow units 1, SCFM
  h.Type("1000\r");
  h.Key(Enter());  // viscosity 0.02
  h.Type("3\r");
  h.Type("100\r");
  h.Key(Enter());  // fittings
  h.Key(Esc());    // roughness: the form ends
}

}  // namespace torvex::testing
