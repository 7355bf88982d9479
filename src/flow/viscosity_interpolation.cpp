#include "flow/viscosity_interpolation.h"

#include <cmath>
#include <limits>

#include "core/arithmetic.h"
#include "core/traps.h"
#include "flow/constants.h"

namespace torvex::flow {

namespace {

constexpr const char* kViscosityCalculation = "viscosity interpolation";

}  // namespace

// Written as mu1 x exp(B x (1 / (Td + T0) - 1 / (T1 + T0))) with the slope
// B = ln(mu1 / mu2) / (1 / (T1 + T0) - 1 / (T2 + T0)), T0 = 459.67 (deg F to
// deg R). Only the result is stored: no intermediate leaves the double range,
// however steep the data (a factor mu1 / exp(B / (T1 + T0)) would). The fields
// refuse a minus sign, so T + T0 is never zero.
std::optional<float> ViscosityAtTemperature(ViscosityPoint first, ViscosityPoint second,
                                            float desiredTemperature) {
  if (first.Viscosity == 0 || second.Viscosity == 0) return std::nullopt;
  if (first.Viscosity == second.Viscosity || first.Temperature == second.Temperature) {
    return std::nullopt;
  }
  const double t0 = D(flow::kRankineOffset);
  const double reciprocal = 1 / (D(first.Temperature) + t0);
  const double slope = std::log(D(first.Viscosity) / D(second.Viscosity)) /
                       (reciprocal - 1 / (D(second.Temperature) + t0));
  const double viscosity =
      D(first.Viscosity) * std::exp(slope * (1 / (D(desiredTemperature) + t0) - reciprocal));
  try {
    const float stored = StoreFloat(viscosity, kViscosityCalculation);
    if (stored >= std::numeric_limits<float>::min()) return stored;
  } catch (const ArithmeticFailure&) {
    // beyond the float range: no viscosity
  }
  return std::nullopt;
}

}  // namespace torvex::flow
