#include "aids/flow_units_aid.h"

#include <array>
#include <cstddef>

#include "aids/number_ask.h"
#include "aids/unit_menu.h"
#include "flow/flow_units.h"

namespace torvex {

namespace {

constexpr std::array<const char*, 9> kEntries = {
    "1  Gallons per day",       "2  Gallons per hour",        "3  Barrels per day",
    "4  Barrels per hour",      "5  Barrels per minute",      "6  Cubic meters per day",
    "7  Cubic meters per hour", "8  Cubic meters per minute", "9  Escape back to program"};

constexpr int kRateRow = 20;

}  // namespace

void FlowUnitsAid(TextScreen& screen, float& flowGpm) {
  DrawUnitMenu(screen, "These are the units of flow available for conversion:", kEntries, 15, 18,
               "Which are your units of flow?");
  const char key = WaitUnitKey(screen, "123456789");
  if (key == '9') return;

  const auto unit = static_cast<flow::LiquidFlowUnit>(key - '1');
  // A negative rate is no flow the form can take: refused and asked again, as
  // is a rate whose gallons per minute go beyond the 32-bit range.
  flowGpm = AskConvertedNumber(screen, kRateRow, 1, "Enter flow rate in your units ", false,
                               [unit](float rate) { return flow::GallonsPerMinute(rate, unit); });
}

}  // namespace torvex
