#pragma once

#include <array>
#include <string>

#include "core/run.h"
#include "core/text_screen.h"

namespace torvex {

// The valves-and-fittings aid: two pages of counts; the result is the sum of
// count x L/D over slots 1-31.
void LEQ(TextScreen& screen, std::array<std::string, kFittingSlots>& FittingNames,
         std::array<float, kFittingSlots>& FittingCounts,
         std::array<float, kFittingSlots>& FittingLD, float& Result);

}  // namespace torvex
