#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Control valve, the hot water of the README (the standard's first liquid
// example in US units): 1585 gpm from 98.626 to 31.908 psia at 193.73 deg F,
// 0.3147 cp, specific gravity 0.9663, vapour pressure 10.167 psia, critical
// pressure 3208.2 psia, through a 5.906 in contoured globe valve flow to open
// (style 1, the default), no reducers, no rated Cv.
void TypeValveHotWater(Harness& h);

// The results screens of the problems above, row by row, on the harness's
// date (12-23-2026).
const std::vector<std::string>& LiquidPumpProblemResultRows();
std::vector<std::string> GasWorkedExampleResultRows();
// The valve's results screen row by row, the valve Reynolds number's row (14)
// to within a float's rounding of the last figures.
void ExpectValveHotWaterResults(const Harness& h);

// A row with `text` written over it from column `col`.
std::string Over(std::string row, int col, const std::string& text);
// The gas results' near-sonic texts over rows 1 and 3 to 6 of a screen, with
// the per cent as the picture "####.  " prints it.
void OverlayNearSonic(std::vector<std::string>& rows, const std::string& percent);
inline constexpr int kGasWarningColumn = 50;
inline constexpr const char* kGasLossLine1 = "Pressure loss exceeds 10% of inlet pressure.";
inline constexpr const char* kGasLossLine2 = "Shorten the pipe run and recalculate.";

}  // namespace torvex::testing
