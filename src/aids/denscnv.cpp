#include "aids/denscnv.h"

#include <array>
#include <string>

#include "aids/unit_menu.h"
#include "core/arithmetic.h"
#include "core/wait_choice.h"
#include "entry/form_frame.h"

namespace torvex {

namespace {

constexpr const char* kDensityConversion = "density conversion";

constexpr float kWaterDensity = 62.4f;  // lbm/ft^3
constexpr float kApiNumerator = 141.5f;
constexpr float kApiOffset = 131.5f;
constexpr float kBaumeLightNumerator = 140;
constexpr float kBaumeLightOffset = 130;
constexpr float kBaumeHeavy = 145;  // numerator and offset of the heavy scale

constexpr std::array<const char*, 4> kEntries = {"1  lbm/ft^3", "2  Degrees API",
                                                 "3  Degrees Baume", "9  Escape back to program"};

constexpr float kAskColumn = 10;
constexpr float kAskRow = 15;
constexpr float kLastScrollRow = 24;

// Numerator and divisor of the chosen formula for the number x.
struct Fraction {
  double Numerator;
  double Divisor;
};

Fraction ApiFraction(float x) {
  return {D(kApiNumerator), D(x) + D(kApiOffset)};
}

// Asks whether the liquid is lighter than water over the prompt line; only
// y, Y, n and N answer, any other key beeps.
Fraction BaumeFraction(TextScreen& screen, float x) {
  screen.PrintAt(kAskRow, kAskColumn, "Is the liquid lighter than water (Y or N)?");
  if (WaitForChoice(screen, "yYnN", OtherKeys::Beep) < 2) {
    return {D(kBaumeLightNumerator), D(x) + D(kBaumeLightOffset)};
  }
  return {D(kBaumeHeavy), D(kBaumeHeavy) - D(x)};
}

// Blanks what an ask wrote from its row down, before asking again.
void BlankAskRows(TextScreen& screen) {
  for (float row = kAskRow; row <= kLastScrollRow; ++row) {
    screen.PrintAt(row, 1, std::string(80, ' '));
  }
}

}  // namespace

void DENSCNV(TextScreen& screen, float& SpecificGravity) {
  DrawUnitMenu(screen, "These are the units of density available for conversion:", kEntries,
               kAskColumn, 13, "Which are your units of density?");
  const char key = WaitUnitKey(screen, "1239");
  if (key == '9') return;

  for (;;) {
    screen.Locate(kAskRow, kAskColumn);
    const float x = screen.InputNumber("Enter density in your units ", true);
    if (key == '1') {
      SpecificGravity = StoreFloat(D(x) / D(kWaterDensity), kDensityConversion);
      return;
    }
    const Fraction f = key == '2' ? ApiFraction(x) : BaumeFraction(screen, x);
    if (f.Divisor != 0) {
      SpecificGravity = StoreFloat(f.Numerator / f.Divisor, kDensityConversion);
      return;
    }
    // The formula has no value here: the number is refused and asked again.
    screen.Beep();
    BlankAskRows(screen);
  }
}

}  // namespace torvex
