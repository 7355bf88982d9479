#include "flow/si_units.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/arithmetic.h"

namespace torvex::flow {

namespace {

constexpr Quantity kConverted{"value in the other units"};

// One quantity's conversion: si = (us + Offset) x Factor.
struct Conversion {
  const char* Us;
  const char* Si;
  float Factor;
  float Offset;
};

// The factors of NIST SP 811 (2008), appendix B, all exact by definition:
// 1 ft = 0.3048 m, 1 in = 25.4 mm, 1 US gal = 3.785411784 L, 1 lb = 0.45359237 kg,
// 1 lbf = 4.4482216152605 N (so 1 psi = 6.894757293168 kPa), 1 hp (550 ft lbf/s)
// = 0.74569987158227 kW, 1 ft^3 = 0.028316846592 m^3, 1 cP = 1 mPa s,
// deg C = (deg F - 32) / 1.8. A valve's Kv is its Cv with the gallon per
// minute at a psi turned into the cubic metre per hour at a bar:
// Kv = Cv x 0.22712470704 x sqrt(100 / 6.894757293168).
constexpr std::array<Conversion, 15> kConversions{{
    {"", "", 1, 0},
    {"gpm", "m3/h", 0.22712470704f, 0},   // 3.785411784e-3 x 60
    {"SCFM", "m3/h", 1.69901079552f, 0},  // 0.028316846592 x 60
    {"lb/hr", "kg/h", 0.45359237f, 0},
    {"deg F", "deg C", 0.55555555555556f, -32},  // 1 / 1.8
    {"psi", "kPa", 6.894757293168f, 0},
    {"in", "mm", 25.4f, 0},
    {"ft", "m", 0.3048f, 0},
    {"cP", "mPa s", 1, 0},
    {"psi/100 ft", "kPa/100 m", 22.62059479386f, 0},  // 6.894757293168 / 0.3048
    {"ft/s", "m/s", 0.3048f, 0},
    {"hp", "kW", 0.74569987158227f, 0},
    {"lb/ft3", "kg/m3", 16.018463373960f, 0},  // 0.45359237 / 0.028316846592
    {"SCFH", "m3/h", 0.028316846592f, 0},
    {"Cv", "Kv", 0.86497766f, 0},
}};

const Conversion& ConversionOf(UnitQuantity quantity) {
  return kConversions[static_cast<std::size_t>(quantity)];
}

// A unit a cell may be in beyond the quantity's US and SI ones: its names
// (lower case, no blanks; the first as messages write it) and its divisor.
struct OtherUnit {
  UnitQuantity Quantity;
  std::array<const char*, 4> Names;
  float Divisor;
};
// The US and SI units' other spellings, and units of their own (1 L =
// 1e-3 m^3 exactly, 1 bar = 100 kPa, 1 MPa = 1000 kPa).
constexpr OtherUnit kOtherUnits[] = {
    {UnitQuantity::LiquidFlow, {"gpm", "usgpm", "gal/min", "usgal/min"}, 1},
    {UnitQuantity::LiquidFlow, {"m3/h", "m3/hr", "m^3/h", nullptr}, 0.22712470704f},
    {UnitQuantity::LiquidFlow, {"l/min", "lpm", nullptr, nullptr}, 3.785411784f},
    {UnitQuantity::LiquidFlow, {"l/s", nullptr, nullptr, nullptr}, 0.0630901964f},
    {UnitQuantity::GasVolumeFlow, {"scfm", "ft3/min", nullptr, nullptr}, 1},
    {UnitQuantity::GasVolumeFlow, {"m3/h", "sm3/h", "m3/hr", nullptr}, 1.69901079552f},
    {UnitQuantity::MassFlow, {"lb/hr", "lb/h", "lbs/hr", "lbm/hr"}, 1},
    {UnitQuantity::MassFlow, {"kg/h", "kg/hr", nullptr, nullptr}, 0.45359237f},
    {UnitQuantity::Pressure, {"psi", "psia", nullptr, nullptr}, 1},
    {UnitQuantity::Pressure, {"kpa", "kpaa", "kpa(a)", nullptr}, 6.894757293168f},
    {UnitQuantity::Pressure, {"bar", "bara", "bar(a)", nullptr}, 0.06894757293168f},
    {UnitQuantity::Pressure, {"mpa", "mpaa", nullptr, nullptr}, 0.006894757293168f},
    {UnitQuantity::SmallLength, {"in", "inch", "inches", "\""}, 1},
    {UnitQuantity::SmallLength, {"mm", nullptr, nullptr, nullptr}, 25.4f},
    {UnitQuantity::Length, {"ft", "feet", "foot", "'"}, 1},
    {UnitQuantity::Length, {"m", "metres", "meters", nullptr}, 0.3048f},
    {UnitQuantity::Viscosity, {"cp", "cps", "mpas", "mpa.s"}, 1},
    {UnitQuantity::Gradient, {"psi/100ft", nullptr, nullptr, nullptr}, 1},
    {UnitQuantity::Gradient, {"kpa/100m", nullptr, nullptr, nullptr}, 22.62059479386f},
    {UnitQuantity::Velocity, {"ft/s", "fps", "ft/sec", nullptr}, 1},
    {UnitQuantity::Velocity, {"m/s", "m/sec", nullptr, nullptr}, 0.3048f},
    {UnitQuantity::Power, {"hp", nullptr, nullptr, nullptr}, 1},
    {UnitQuantity::Power, {"kw", nullptr, nullptr, nullptr}, 0.74569987158227f},
    {UnitQuantity::Density, {"lb/ft3", "lb/ft^3", "lbm/ft3", nullptr}, 1},
    {UnitQuantity::Density, {"kg/m3", "kg/m^3", nullptr, nullptr}, 16.018463373960f},
    {UnitQuantity::FlowCoefficient, {"cv", nullptr, nullptr, nullptr}, 1},
    {UnitQuantity::FlowCoefficient, {"kv", nullptr, nullptr, nullptr}, 0.86497766f},
};

// The temperature units: their names, how deg F comes from them, and their
// absolute zero.
struct TemperatureUnit {
  std::array<const char*, 4> Names;
  CellUnit Unit;
};
constexpr TemperatureUnit kTemperatureUnits[] = {
    {{"degf", "f",
      "\xf8"
      "f",
      nullptr},
     {1, 0, -459.67f}},
    {{"degc", "c",
      "\xf8"
      "c",
      nullptr},
     {0.55555555555556f, -32, -273.15f}},
};

std::string Key(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c == ' ') continue;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

bool Named(const std::array<const char*, 4>& names, std::string_view key) {
  return std::any_of(names.begin(), names.end(),
                     [key](const char* n) { return n != nullptr && key == n; });
}

}  // namespace

std::optional<CellUnit> CellUnitNamed(UnitQuantity quantity, std::string_view name) {
  const std::string key = Key(name);
  if (quantity == UnitQuantity::Temperature) {
    for (const TemperatureUnit& unit : kTemperatureUnits) {
      if (Named(unit.Names, key)) return unit.Unit;
    }
    return std::nullopt;
  }
  for (const OtherUnit& unit : kOtherUnits) {
    if (unit.Quantity == quantity && Named(unit.Names, key)) return CellUnit{unit.Divisor, 0, 0};
  }
  return std::nullopt;
}

CellUnit SiCellUnit(UnitQuantity quantity) {
  const Conversion& c = ConversionOf(quantity);
  const float zero =
      quantity == UnitQuantity::Temperature ? kTemperatureUnits[1].Unit.AbsoluteZero : 0;
  return CellUnit{c.Factor, c.Offset, zero};
}

float FromCellUnit(const CellUnit& unit, float value) {
  return StoreFloat(D(value) / D(unit.Divisor) - D(unit.Offset), kConverted);
}

std::string CellUnitNames(UnitQuantity quantity) {
  std::vector<std::string> names;
  if (quantity == UnitQuantity::Temperature) {
    names = {"deg F", "deg C"};
  }
  for (const OtherUnit& unit : kOtherUnits) {
    if (unit.Quantity != quantity) continue;
    const Conversion& c = ConversionOf(quantity);
    const std::string first = unit.Names[0];
    // The US and SI units as the tables write them.
    names.push_back(first == Key(c.Us) ? c.Us : first == Key(c.Si) ? c.Si : first);
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

const char* UsUnitName(UnitQuantity quantity) {
  return ConversionOf(quantity).Us;
}

const char* SiUnitName(UnitQuantity quantity) {
  return ConversionOf(quantity).Si;
}

float ToSi(UnitQuantity quantity, float us) {
  const Conversion& c = ConversionOf(quantity);
  return StoreFloat((D(us) + D(c.Offset)) * D(c.Factor), kConverted);
}

float FromSi(UnitQuantity quantity, float si) {
  const Conversion& c = ConversionOf(quantity);
  return StoreFloat(D(si) / D(c.Factor) - D(c.Offset), kConverted);
}

}  // namespace torvex::flow
