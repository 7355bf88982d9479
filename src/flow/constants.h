#pragma once

namespace torvex::flow {

// The standard conditions and physical constants that more than one
// calculation or aid needs. Each is a 32-bit value and enters the double
// evaluation of a formula as that value.
inline constexpr float kStandardTemperature = 60;    // deg F of the standard cubic foot
inline constexpr float kStandardPressure = 14.696f;  // psia of the standard cubic foot
inline constexpr float kRankineOffset = 459.67f;     // deg F plus this gives deg R

// A temperature (deg F) at or below absolute zero, -459.67 deg F: no gas is there.
constexpr bool AtOrBelowAbsoluteZero(float fahrenheit) {
  return fahrenheit <= -kRankineOffset;
}
inline constexpr float kMolarVolume = 379.46f;  // ft^3 of one pound-mole at standard conditions
inline constexpr float kAirMolecularWeight = 28.9644f;  // lb per pound-mole
inline constexpr float kGravitational = 32.17405f;      // lbm ft / (lbf s^2), g_c

// The units' own factors, exact.
inline constexpr float kInchesPerFoot = 12;
inline constexpr float kSquareInchesPerFoot = 144;
inline constexpr float kSecondsPerMinute = 60;
inline constexpr float kSecondsPerHour = 3600;
inline constexpr float kMinutesPerHour = 60;
inline constexpr float kMinutesPerDay = 1440;
inline constexpr float kPercent = 100;  // per cent of a fraction

}  // namespace torvex::flow
