#pragma once

#include <functional>

#include "support/harness.h"

namespace torvex::testing {

// Whole problems as a user types them, from the starting menu to the ESC that
// ends the form (the results follow).

// Liquid, with pump economics: 250 gpm, specific gravity 0.85, 68 deg F,
// 2.5 cp, 3.068 in, roughness 0.0018 in (the default), 500 ft, 340 equivalent
// diameters (set directly, standing in for the fittings aid), pump efficiency
// 70 per cent, power at 0.065 $/kwh. `afterFittings`, when given, runs once the
// fittings field has been passed.
void TypeLiquidPumpProblem(Harness& h, std::function<void()> afterFittings = nullptr);

// Gas, the worked example: 1000 SCFM of air (specific gravity 1) at 60 deg F,
// 14.696 psia (the default), Z 1, 0.02 cp, 3 in, roughness 0.0018 in (the
// default), 100 ft, no fittings.
void TypeGasWorkedExample(Harness& h);

}  // namespace torvex::testing
