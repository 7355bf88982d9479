#include "aids/gas_density_aid.h"

#include "aids/number_ask.h"
#include "flow/constants.h"
#include "flow/density.h"

namespace torvex {

void GasDensityAid(TextScreen& screen, ProblemRecord& problem) {
  screen.Clear();
  if (problem.Pressure == 0 || flow::AtOrBelowAbsoluteZero(problem.Temperature)) {
    // No density can be turned into a specific gravity at zero pressure (the
    // help line asks for the pressure first), nor at or below absolute zero.
    screen.Beep();
    screen.Clear();
    return;
  }
  // A negative density would give a negative specific gravity, whose square
  // root the gas calculation takes: refused and asked again, as is a density
  // whose specific gravity goes beyond the 32-bit range.
  problem.SpecificGravity = AskConvertedNumber(screen, 1, 1, "Enter gas density, lb/ft^3 ", false,
                                               [&problem](float density) -> std::optional<float> {
                                                 if (density < 0) return std::nullopt;
                                                 return flow::GasSpecificGravityFromDensity(
                                                     problem.Temperature, problem.Pressure,
                                                     problem.Compressibility, density);
                                               });
  screen.Clear();
}

}  // namespace torvex
