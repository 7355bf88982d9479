#include "flow/flow_units.h"

#include <array>
#include <cstddef>

#include "core/arithmetic.h"
#include "flow/constants.h"

namespace torvex::flow {

namespace {

constexpr const char* kFlowConversion = "flow units conversion";

constexpr float kGallonsPerBarrel = 42;
constexpr float kGallonsPerCubicMeter = 264.2f;
constexpr float kNone = 1;  // a factor or divisor that changes nothing

// Rate x Factor / Divisor gives gallons per minute, in the order of the units.
struct Conversion {
  float Factor;
  float Divisor;
};
constexpr std::array<Conversion, 8> kConversions = {{
    {kNone, kMinutesPerDay},
    {kNone, kMinutesPerHour},
    {kGallonsPerBarrel, kMinutesPerDay},
    {kGallonsPerBarrel, kMinutesPerHour},
    {kGallonsPerBarrel, kNone},
    {kGallonsPerCubicMeter, kMinutesPerDay},
    {kGallonsPerCubicMeter, kMinutesPerHour},
    {kGallonsPerCubicMeter, kNone},
}};

}  // namespace

std::optional<float> GallonsPerMinute(float rate, LiquidFlowUnit unit) {
  if (rate < 0) return std::nullopt;
  const Conversion& c = kConversions[static_cast<std::size_t>(unit)];
  // Multiplying or dividing by 1 is exact, so the product is formed before
  // the division as in each unit's own formula.
  return StoreFloat(D(rate) * D(c.Factor) / D(c.Divisor), kFlowConversion);
}

}  // namespace torvex::flow
