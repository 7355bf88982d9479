#pragma once

#include <cmath>

namespace torvex {

// Half a unit in the last place above the largest float: a double of this
// magnitude or more rounds to infinity (the tie goes to the even side, which is
// infinity), anything smaller rounds to a finite float.
inline constexpr double kFloatOverflowEdge = 0x1.ffffffp+127;

// A 32-bit value as it enters the double evaluation of a formula.
inline constexpr double D(float value) {
  return static_cast<double>(value);
}

// Throws FatalError "Overflow in the <calculation>".
[[noreturn]] void ThrowOverflow(const char* calculation);

// Rounds the double result of a formula to the 32-bit value that is stored.
// A result that is not a number, or that lies beyond the float range once
// rounded, ends the program: throws FatalError "Overflow in the <calculation>",
// e.g. StoreFloat(x, "liquid calculation"). Results too small for the float
// range round towards zero as usual and are kept. Inline: the searches store
// a value at every pass.
inline float StoreFloat(double value, const char* calculation) {
  // One comparison for both: a NaN is never below the edge.
  if (!(std::fabs(value) < kFloatOverflowEdge)) [[unlikely]] {
    ThrowOverflow(calculation);
  }
  return static_cast<float>(value);
}

}  // namespace torvex
