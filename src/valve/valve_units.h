#pragma once

namespace torvex::valve {

// The numerical constants of the control-valve sizing equations of
// IEC 60534-2-1:2011 (its table 1) in one system of units, with the few
// physical constants the same equations need in that system. The program
// works in US customary units (Cv); the SI set (Kv) is the one the
// standard's own reference calculations are worked in.
struct ValveUnits {
  const char* Coefficient;  // "Cv" or "Kv"

  // The standard's table 1, for the units named beside each.
  float N1;   // liquid volume flow: gpm, psi | m3/h, kPa
  float N2;   // piping factor FP: in | mm
  float N4;   // valve Reynolds number: gpm, cSt, in | m3/h, m2/s, mm
  float N5;   // piping factor xTP: in | mm
  float N8;   // gas mass flow: lb/h, psia, deg R | kg/h, kPa, K
  float N9;   // gas standard volume flow: scfh at 60 deg F | normal m3/h at 0 deg C
  float N18;  // full-size or reduced trim, C / d^2: in | mm
  float N27;  // non-turbulent gas mass flow: lb/h, psia, deg R | kg/h, kPa, K
  float N32;  // reduced-trim Reynolds factor: in | mm

  // Physical constants in the same units.
  float WaterDensity;          // rho0, water at 60 deg F: lb/ft3 | kg/m3
  float GasConstant;           // psia ft3 / (lbmol deg R) | kPa m3 / (kmol K)
  float StandardMolarVolume;   // a mole's volume at the flow basis: ft3/lbmol | m3/kmol
  float HourlyVolumeToN1Flow;  // ft3/h to gpm | m3/h to m3/h
  float KinematicFromDensity;  // cP over lb/ft3 to cSt | cP over kg/m3 to m2/s
};

// Cv, gpm, lb/h, psia, inches, deg R, centistokes. The gas volume basis is the
// program's standard cubic foot (60 deg F, 14.696 psia: 379.46 ft3/lbmol).
// N4, N8, N9 and N27 are the table's US values; N2, N5, N18 and N32 its Cv values
// in mm turned to inches (x 25.4^4, 25.4^4, 25.4^2 and / 25.4^(4/3)).
inline constexpr ValveUnits kUsUnits{
    .Coefficient = "Cv",
    .N1 = 1.00f,
    .N2 = 890,
    .N4 = 17300,
    .N5 = 1000,
    .N8 = 19.3f,
    .N9 = 7320,
    .N18 = 645,
    .N27 = 13.7f,
    .N32 = 1.70f,
    .WaterDensity = 62.366f,  // as the liquid road takes water at 60 deg F
    .GasConstant = 10.7316f,
    .StandardMolarVolume = 379.46f,
    .HourlyVolumeToN1Flow = 0.12467532f,  // 7.4805195 gal/ft3 / 60 min/h
    .KinematicFromDensity = 62.427961f,   // cSt = cP / (lb/ft3 / 62.427961)
};

// Kv, m3/h, kg/h, kPa, mm, K, m2/s. The gas volume basis is the standard's
// normal cubic metre (0 deg C, 101.325 kPa: 22.414 m3/kmol).
inline constexpr ValveUnits kSiUnits{
    .Coefficient = "Kv",
    .N1 = 0.1f,
    .N2 = 0.0016f,
    .N4 = 0.0707f,
    .N5 = 0.0018f,
    .N8 = 1.10f,
    .N9 = 24.6f,
    .N18 = 0.865f,
    .N27 = 0.775f,
    .N32 = 140,
    .WaterDensity = 999.1f,
    .GasConstant = 8.31446f,
    .StandardMolarVolume = 22.414f,
    .HourlyVolumeToN1Flow = 1,
    .KinematicFromDensity = 0.001f,  // m2/s = Pa s / (kg/m3), 1 cP = 0.001 Pa s
};

// Cv per Kv: the gallon per minute at a psi against the cubic metre per hour
// at a bar, 1 / (0.22712470704 x sqrt(100 / 6.894757293168)).
inline constexpr float kCvPerKv = 1.1560992f;

}  // namespace torvex::valve
