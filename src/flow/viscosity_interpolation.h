#pragma once

#include <optional>

namespace torvex::flow {

// A viscosity known at a temperature: centipoise at deg F.
struct ViscosityPoint {
  float Viscosity;
  float Temperature;
};

// Centipoise at the desired temperature (deg F), ln(viscosity) taken as a
// straight line in 1 / (T + 459.67) through the two known points. Nothing when
// the points draw no line (a viscosity of zero, equal viscosities or equal
// temperatures) or when the result does not fit a 32-bit value, too large or
// too small to be a viscosity.
std::optional<float> ViscosityAtTemperature(ViscosityPoint first, ViscosityPoint second,
                                            float desiredTemperature);

}  // namespace torvex::flow
