#pragma once

#include <optional>

namespace torvex::flow {

// The liquid flow units the form's gallons per minute can be worked out from,
// in the order of the flow units aid's menu (keys 1 to 8).
enum class LiquidFlowUnit {
  GallonsPerDay,
  GallonsPerHour,
  BarrelsPerDay,
  BarrelsPerHour,
  BarrelsPerMinute,
  CubicMetersPerDay,
  CubicMetersPerHour,
  CubicMetersPerMinute,
};

// Gallons per minute of a rate in the unit: rate x factor / divisor (42 gallons
// a barrel, 264.2 a cubic meter; 60 minutes an hour, 1440 a day). Nothing for
// a negative rate, which is no flow. Throws ArithmeticFailure "Overflow in the
// flow units conversion" when the result cannot be stored.
std::optional<float> GallonsPerMinute(float rate, LiquidFlowUnit unit);

}  // namespace torvex::flow
