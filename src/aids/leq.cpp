// STUB: replaced by the valves-and-fittings aid.
#include "aids/leq.h"
namespace torvex {
void LEQ(TextScreen&, std::array<std::string, kFittingSlots>&, std::array<float, kFittingSlots>&,
         std::array<float, kFittingSlots>&, float& Result) { Result = 0; }
}  // namespace torvex
