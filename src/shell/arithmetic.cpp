#include "shell/arithmetic.h"

#include <cmath>
#include <string>

#include "shell/traps.h"

namespace torvex {

namespace {

// Half a unit in the last place above the largest float: a double of this
// magnitude or more rounds to infinity (the tie goes to the even side, which is
// infinity), anything smaller rounds to a finite float.
constexpr double kFloatOverflowEdge = 0x1.ffffffp+127;

}  // namespace

float StoreFloat(double value, const char* calculation) {
  if (std::isnan(value) || std::fabs(value) >= kFloatOverflowEdge) {
    throw FatalError(std::string("Overflow in the ") + calculation);
  }
  return static_cast<float>(value);
}

}  // namespace torvex
