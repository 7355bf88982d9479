#pragma once

#include <optional>

namespace torvex::flow {

// The scales a liquid's density can be given in, for its specific gravity.
enum class DensityScale {
  PoundsPerCubicFoot,  // lbm/ft^3: x / 62.4
  DegreesApi,          // 141.5 / (x + 131.5)
  BaumeLighter,        // degrees Baume, lighter than water: 140 / (x + 130)
  BaumeHeavier,        // degrees Baume, heavier than water: 145 / (145 - x)
};

// The specific gravity (relative to water) of a liquid whose density is x on
// the scale. Nothing when the formula divides by zero (-131.5 API, -130 Baume
// lighter, 145 Baume heavier) or gives a negative specific gravity. Throws
// ArithmeticFailure "Overflow in the density conversion" when the result
// cannot be stored.
std::optional<float> SpecificGravityFromDensity(float x, DensityScale scale);

// The specific gravity relative to air of a gas of density (lb/ft^3) at the
// temperature (deg F), pressure (psia, not zero) and compressibility Z, in two
// stored steps: the volume of a pound-mole at line conditions, then times the
// density over the molecular weight of air. Throws ArithmeticFailure
// "Overflow in the gas density conversion" when a step cannot be stored.
float GasSpecificGravityFromDensity(float temperature, float pressure, float compressibility,
                                    float density);

}  // namespace torvex::flow
