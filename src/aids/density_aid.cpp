#include "aids/density_aid.h"

#include <array>
#include <string>

#include "aids/number_ask.h"
#include "aids/unit_menu.h"
#include "core/wait_choice.h"
#include "entry/form_frame.h"
#include "flow/density.h"

namespace torvex {

namespace {

constexpr std::array<const char*, 4> kEntries = {"1  lbm/ft^3", "2  Degrees API",
                                                 "3  Degrees Baume", "9  Escape back to program"};

constexpr int kAskColumn = 10;
constexpr int kAskRow = 15;

// Asks whether the liquid is lighter than water over the prompt line; only
// y, Y, n and N answer, any other key beeps.
flow::DensityScale BaumeScale(TextScreen& screen) {
  screen.PrintAt(kAskRow, kAskColumn, "Is the liquid lighter than water (Y or N)?");
  return WaitForChoice(screen, "yYnN", OtherKeys::Beep) < 2 ? flow::DensityScale::BaumeLighter
                                                            : flow::DensityScale::BaumeHeavier;
}

}  // namespace

void DensityAid(TextScreen& screen, float& specificGravity) {
  DrawUnitMenu(screen, "These are the units of density available for conversion:", kEntries,
               kAskColumn, 13, "Which are your units of density?");
  const char key = WaitUnitKey(screen, "1239");
  if (key == '9') return;

  // A number for which the formula has no value (a zero divisor) or gives a
  // negative specific gravity (a negative density) is refused and asked again.
  specificGravity = AskConvertedNumber(
      screen, kAskRow, kAskColumn, "Enter density in your units ", true, [&screen, key](float x) {
        const flow::DensityScale scale = key == '1'   ? flow::DensityScale::PoundsPerCubicFoot
                                         : key == '2' ? flow::DensityScale::DegreesApi
                                                      : BaumeScale(screen);
        return flow::SpecificGravityFromDensity(x, scale);
      });
}

}  // namespace torvex
