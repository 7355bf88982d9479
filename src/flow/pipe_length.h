#pragma once

#include "core/problem.h"

namespace torvex::flow {

// Feet: the equivalent length of the valves and fittings, equivalent diameters
// x inside diameter (inches) / 12. Throws ArithmeticFailure "Overflow in the
// equivalent length of the fittings" when it cannot be stored.
float EquivalentLength(const ProblemRecord& problem);

// Feet: the straight line length plus the equivalent length of the fittings
// (problem.EquivalentLength, computed first). Throws ArithmeticFailure
// "Overflow in the total length" when it cannot be stored.
float TotalLength(const ProblemRecord& problem);

}  // namespace torvex::flow
