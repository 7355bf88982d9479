#pragma once

#include <array>
#include <string>

#include "core/run.h"

namespace torvex::flow {

// The valves and fittings table: slots 1-31, each a name and an equivalent
// length in pipe diameters (L/D).
inline constexpr int kFittingTypes = 31;

// Slots 1-31 of the names and L/D from the fitting table.
void FillFittingTable(std::array<std::string, kFittingSlots>& names,
                      std::array<float, kFittingSlots>& lengthOverDiameter);

// Pipe diameters: the sum of count x L/D over slots 1-31, in slot order, each
// addition stored as a 32-bit value. Throws ArithmeticFailure "Overflow in the
// equivalent diameters of fittings".
float SumEquivalentDiameters(const std::array<float, kFittingSlots>& counts,
                             const std::array<float, kFittingSlots>& lengthOverDiameter);

}  // namespace torvex::flow
