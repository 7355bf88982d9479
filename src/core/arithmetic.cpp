#include "core/arithmetic.h"

#include <string>

#include "core/traps.h"

namespace torvex {

namespace {

[[noreturn]] void Fail(const char* failure, const Quantity& quantity) {
  throw ArithmeticFailure(std::string(failure) + " in the " + quantity.Name, quantity.Entries);
}

}  // namespace

void ThrowUnstorable(double value, const Quantity& quantity) {
  Fail(std::isnan(value) ? "Undefined result" : "Overflow", quantity);
}

double SquareRoot(double value, const Quantity& quantity) {
  if (value < 0) Fail("Square root of a negative number", quantity);
  return std::sqrt(value);
}

}  // namespace torvex
