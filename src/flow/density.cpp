#include "flow/density.h"

#include "core/arithmetic.h"
#include "flow/constants.h"

namespace torvex::flow {

namespace {

constexpr const char* kDensityConversion = "density conversion";
constexpr const char* kGasDensity = "gas density conversion";

constexpr float kWaterDensity = 62.4f;  // lbm/ft^3
constexpr float kApiNumerator = 141.5f;
constexpr float kApiOffset = 131.5f;
constexpr float kBaumeLightNumerator = 140;
constexpr float kBaumeLightOffset = 130;
constexpr float kBaumeHeavy = 145;  // numerator and offset of the heavy scale

// Numerator and divisor of the scale's formula for the number x.
struct Fraction {
  double Numerator;
  double Divisor;
};

Fraction FractionOf(float x, DensityScale scale) {
  switch (scale) {
    case DensityScale::PoundsPerCubicFoot:
      return {D(x), D(kWaterDensity)};
    case DensityScale::DegreesApi:
      return {D(kApiNumerator), D(x) + D(kApiOffset)};
    case DensityScale::BaumeLighter:
      return {D(kBaumeLightNumerator), D(x) + D(kBaumeLightOffset)};
    case DensityScale::BaumeHeavier:
      break;
  }
  return {D(kBaumeHeavy), D(kBaumeHeavy) - D(x)};
}

}  // namespace

std::optional<float> SpecificGravityFromDensity(float x, DensityScale scale) {
  const Fraction f = FractionOf(x, scale);
  if (f.Divisor == 0) return std::nullopt;
  const float gravity = StoreFloat(f.Numerator / f.Divisor, kDensityConversion);
  if (gravity < 0) return std::nullopt;
  return gravity;
}

float GasSpecificGravityFromDensity(float temperature, float pressure, float compressibility,
                                    float density) {
  // Ft^3 per pound-mole at line conditions over the molecular weight of air,
  // in the same order of operations as the gas density of the calculation.
  const float lineVolume = StoreFloat((D(temperature) + kRankineOffset) /
                                          ((D(kRankineOffset) + kStandardTemperature) * pressure) *
                                          kMolarVolume * kStandardPressure * compressibility,
                                      kGasDensity);
  return StoreFloat(D(lineVolume) * density / D(kAirMolecularWeight), kGasDensity);
}

}  // namespace torvex::flow
