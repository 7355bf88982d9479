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

// A computed quantity as a failure names it: what it is ("total pressure
// drop") and the entries of the form it comes from, the ones the user should
// look at ("flow rate, inside diameter, line length"); empty where no form
// entry feeds it (an aid's own working values).
struct Quantity {
  constexpr Quantity(const char* name, const char* entries = "") : Name(name), Entries(entries) {}
  const char* Name;
  const char* Entries;
};

// Throws ArithmeticFailure "Overflow in the <quantity>", or "Undefined result
// in the <quantity>" for a value that is not a number.
[[noreturn]] void ThrowUnstorable(double value, const Quantity& quantity);

// Rounds the double result of a formula to the 32-bit value that is stored.
// A result that is not a number, or that lies beyond the float range once
// rounded, is an arithmetic failure (ArithmeticFailure, core/traps.h) naming
// the quantity. Results too small for the float range round towards zero as
// usual and are kept. Inline: the searches store a value at every pass.
inline float StoreFloat(double value, const Quantity& quantity) {
  // One comparison for both: a NaN is never below the edge.
  if (!(std::fabs(value) < kFloatOverflowEdge)) [[unlikely]] {
    ThrowUnstorable(value, quantity);
  }
  return static_cast<float>(value);
}

// The square root of the double `value`; a negative one is an arithmetic
// failure "Square root of a negative number in the <quantity>".
double SquareRoot(double value, const Quantity& quantity);

}  // namespace torvex
