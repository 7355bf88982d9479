#include "aids/flowcnv.h"

#include <array>
#include <cstddef>

#include "aids/unit_menu.h"
#include "core/arithmetic.h"

namespace torvex {

namespace {

constexpr const char* kFlowConversion = "flow units conversion";

constexpr float kGallonsPerBarrel = 42;
constexpr float kGallonsPerCubicMeter = 264.2f;
constexpr float kMinutesPerHour = 60;
constexpr float kMinutesPerDay = 1440;
constexpr float kNone = 1;  // a factor or divisor that changes nothing

constexpr std::array<const char*, 9> kEntries = {
    "1  Gallons per day",       "2  Gallons per hour",        "3  Barrels per day",
    "4  Barrels per hour",      "5  Barrels per minute",      "6  Cubic meters per day",
    "7  Cubic meters per hour", "8  Cubic meters per minute", "9  Escape back to program"};

// Rate x Factor / Divisor gives gallons per minute, keys 1 to 8.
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

constexpr float kRateRow = 20;

}  // namespace

void FLOWCNV(TextScreen& screen, float& FlowGpm) {
  DrawUnitMenu(screen, "These are the units of flow available for conversion:", kEntries, 15, 18,
               "Which are your units of flow?");
  const char key = WaitUnitKey(screen, "123456789");
  if (key == '9') return;

  screen.Locate(kRateRow, 1);
  const float rate = screen.InputNumber("Enter flow rate in your units ", false);
  const Conversion& c = kConversions[static_cast<std::size_t>(key - '1')];
  // Multiplying or dividing by 1 is exact, so the product is formed before
  // the division as in each unit's own formula.
  FlowGpm = StoreFloat(
      static_cast<double>(rate) * static_cast<double>(c.Factor) / static_cast<double>(c.Divisor),
      kFlowConversion);
}

}  // namespace torvex
