#pragma once

#include <array>
#include <string>

#include "core/run.h"
#include "core/text_screen.h"

namespace torvex {

inline constexpr int kFittingTypes = 31;  // slots 1-31 of the table
// What the counts pass to NENT: three characters, a leading minus admitted.
inline constexpr float kFittingCountMaxLength = 3;
inline constexpr float kFittingCountRefuseMinus = 0;

// Slots 1-31 of FittingNames and FittingLD from the fitting table.
void FillFittingTable(std::array<std::string, kFittingSlots>& FittingNames,
                      std::array<float, kFittingSlots>& FittingLD);

// Pipe diameters: the sum of count x L/D over slots 1-31, in slot order, each
// addition stored as a 32-bit value. Throws FatalError "Overflow in the
// equivalent diameters of fittings".
float SumEquivalentDiameters(const std::array<float, kFittingSlots>& FittingCounts,
                             const std::array<float, kFittingSlots>& FittingLD);

// The valves-and-fittings aid: two pages of counts; the result is the sum of
// count x L/D over slots 1-31.
void LEQ(TextScreen& screen, std::array<std::string, kFittingSlots>& FittingNames,
         std::array<float, kFittingSlots>& FittingCounts,
         std::array<float, kFittingSlots>& FittingLD, float& Result);

}  // namespace torvex
