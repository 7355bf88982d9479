#include "support/worked_examples.h"

#include <utility>

#include "support/expected_screen.h"

namespace torvex::testing {

void TypeLiquidPumpProblem(Harness& h, std::function<void()> afterFittings) {
  h.Type("L");
  h.Type("PUMP LINE 3\r");
  h.Type("250\r");
  h.Type(".85\r");
  h.Type("68\r");
  h.Type("2.5\r");
  h.Type("3.068\r");
  h.Key(Enter());  // roughness stays 0.0018
  h.Type("500\r");
  h.Then([&h] { h.run->Problem.EquivalentDiameters = 340; });
  h.Key(Enter());  // fittings
  if (afterFittings) h.Then(std::move(afterFittings));
  h.Type("70\r");
  h.Type(".065");
  h.Key(Esc());
}

void TypeGasWorkedExample(Harness& h) {
  h.Type("G");
  h.Type("AIR MAIN\r");
  h.Type("60\r");
  h.Key(Enter());  // pressure 14.696
  h.Key(Enter());  // compressibility 1
  h.Key(Enter());  // specific gravity 1
  h.Key(Enter());  // flow units 1, SCFM
  h.Type("1000\r");
  h.Key(Enter());  // viscosity 0.02
  h.Type("3\r");
  h.Type("100\r");
  h.Key(Enter());  // fittings
  h.Key(Esc());    // roughness: the form ends
}

void TypeValveHotWater(Harness& h) {
  h.Type("V");
  h.Type("HOT WATER VALVE\r");
  h.Key(Enter());  // service 1, a liquid
  h.Key(Enter());  // flow units 1, gpm
  h.Type("1585\r98.626\r31.908\r193.73\r.3147\r.9663\r");
  h.Type("10.167\r3208.2\r");  // a liquid's vapour and critical pressures
  h.Key(Enter());              // style 1
  h.Key(Enter());              // its FL, xT and Fd: the style's
  h.Key(Enter());
  h.Key(Enter());
  h.Type("5.906");
  h.Key(Enter());
  h.Key(Esc());  // upstream pipe: the form ends
}

// Worked out independently in double with the constants as 32-bit values, each
// result rounded to a float as the calculation stores it:
//   Reynolds = 3157.44 / (3.068 x 2.5) x 250 x 0.85           = 87477.97
//   friction factor, the Colebrook root for e/D = 0.0018/3.068 = 0.0210281
//   equivalent length = 340 x 3.068 / 12                       = 86.927 ft
//   total length = 500 + 86.927                                = 586.927 ft
//   gradient = 1.35 / 3.068^5 x 0.85 x 0.0210281 x 250^2       = 5.54826 psi/100 ft
//   velocity = 0.408 / 3.068^2 x 250                           = 10.8365 ft/s
//   total drop = 5.54826 x 586.927 / 100                       = 32.5642 psi
//   horsepower = 250 x 5.54826 x 586.927 / (1714 x 70)         = 6.78534
//   yearly cost = 6.78534 x 0.7457 x 8760 x 0.065              = 2881.07 $
// Turbulent: no note.
const std::vector<std::string>& LiquidPumpProblemResultRows() {
  static const std::vector<std::string> rows = {
      PadRow("CALCULATION DATE:  " + std::string(9, ' ') + "12-23-2026"),
      PadRow(""),
      PadRow("*****INPUT DATA*****"),
      Line("Flow rate, gpm ", 40, "   250.0"),
      Line("Specific gravity", 45, "0.8500"),
      Line("Viscosity, cp ", 41, "    2.50"),
      Line("Inside diameter, inches ", 43, "  3.0680"),
      Line("Absolute roughness, inches ", 45, "0.00180"),
      Line("Length of straight pipe, ft", 40, "   500."),
      Line("Equivalent length of fittings, ft", 41, "   87."),
      Line("Total length, ft ", 40, "   587."),
      Line("Pump efficiency, per cent", 44, "70.000"),
      Line("Cost of power, $/kwh ", 46, ".06500"),
      PadRow(""),
      PadRow("*****CALCULATED RESULTS*****"),
      Line("Pressure drop, psi/100 ft     ", 43, "  5.5483"),
      Line("Reynolds number          ", 38, "   87478"),
      Line("Velocity, ft/sec              ", 43, " 10.837"),
      Line("Friction factor                  ", 46, ".02103"),
      Line("Total pressure drop, psi     ", 42, "  32.564"),
      Line("Pump horsepower             ", 41, "    6.79"),
      Line("Yearly cost, $            ", 39, "   2881."),
      PadRow(""),
      PadRow(""),
      PadRow(""),
  };
  return rows;
}

// Worked out independently, each step rounded to a float:
//   flow area   A   = 3.14159 x 3^2 / 576                         = 0.0490873 ft^2
//   line flow   Qa  = 519.67 / (60 x 519.67 x 14.696) x 1000 x 14.696 = 16.66667 ft^3/s
//   velocity        = Qa / A                                       = 339.5308 ft/s
//   density     rho = 519.67 / (519.67 x 379.46 x 14.696) x 28.9644 x 14.696 = 0.0763306
//   mass flow       = 1000 x 1737.864 / 379.46                    = 4579.834 lb/hr
//   Reynolds        = 22700 / (3 x 0.02) x Qa x rho                = 481306.7
//   friction factor, the Colebrook root for e/D = 0.0006           = 0.0182873
//   gradient        = 43.5 / 3^5 x f x 100 x rho x Qa^2            = 6.941093 psi/100 ft
//   loss            = 6.941093 x 100 / 100 = 6.941 psi, 47.23117 % of 14.696
//   sonic velocity  = sqrt((60 x 69457.23 + 31927404) / 28.9644)   = 1116.324 ft/s
//   per cent of sonic = 339.5308 x 100 / 1116.324                  = 30.415: near sonic
std::vector<std::string> GasWorkedExampleResultRows() {
  std::vector<std::string> rows = {
      PadRow("*****INPUT DATA*****"),
      Line("Flow rate, SCFM ", 35, "  1000.00"),
      Line("Flow rate, lbs/hr", 34, "   4580."),
      Line("Temperature, deg F  ", 37, "  60.00"),
      Line("Pressure, psia", 36, "   14.70"),
      Line("Specific gravity  ", 40, "1.000"),
      Line("Compressibility ", 40, " 1 "),
      Line("Viscosity, centipoise  ", 40, "0.02000"),
      Line("Diameter, inches   ", 38, "  3.0000"),
      Line("Roughness, inches  ", 40, "0.00180"),
      Line("Length of straight pipe, ft ", 35, "   100."),
      Line("Equivalent length of fittings, ft", 36, "    0."),
      Line("Total length, ft ", 35, "   100."),
      PadRow(""),
      PadRow("*****CALCULATED RESULTS*****"),
      Line("Pressure gradient, psi/100 feet", 38, "  6.9411"),
      Line("Gradient times total length, psi", 37, "   6.941"),
      Line("Pressure loss, % of inlet", 39, "47.231"),
      Line("Reynolds number                ", 33, "  481307"),
      Line("Velocity, ft/sec                   ", 37, " 339.53"),
      Line("Friction factor                       ", 40, "0.01829"),
      PadRow(kGasLossLine1),
      PadRow(kGasLossLine2),
      PadRow(""),
      PadRow(""),
  };
  OverlayNearSonic(rows, "  30.  ");
  return rows;
}

// Worked out by hand from IEC 60534-2-1 (US units, N1 1, N2 890, N4 17300),
// each step a float as the program stores it:
//   dp = 98.626 - 31.908                                     = 66.718 psi
//   FF = 0.96 - 0.28 sqrt(10.167 / 3208.2)                    = 0.944238
//   choked drop = FL^2 (p1 - FF pv) = 0.81 (98.626 - 0.944238 x 10.167)
//                                                              = 72.11101 psi
//   above the 66.718 psi taken: not choked
//   Cv = Q / N1 sqrt(SG / dp) = 1585 sqrt(0.9663 / 66.718)    = 190.7496
//   Kv = Cv / 1.1560992                                        = 164.9942
//   nu = 0.3147 cP / (0.9663 x 62.366 / 62.428) g/cm3          = 0.325999 cSt
//   Rev = N4 Fd Q / (nu sqrt(Cv FL)) (FL^2 Cv^2 / (N2 D^4) + 1)^(1/4)
//       = 17300 x 0.46 x 1585 / (0.325999 sqrt(190.7496 x 0.9))
//         x (0.81 x 190.7496^2 / (890 x 5.906^4) + 1)^(1/4)    = 2972896: turbulent
// No warning.
void ExpectValveHotWaterResults(const Harness& h) {
  constexpr int kReynoldsRow = 14;
  const std::vector<std::string> rows = {
      PadRow("CALCULATION DATE:  " + std::string(9, ' ') + "12-23-2026"),
      PadRow("*****INPUT DATA*****"),
      Line("Flow rate, gpm", 36, " 1585"),
      Line("Inlet pressure, psia", 36, " 98.626"),
      Line("Outlet pressure, psia", 36, " 31.908"),
      PadRow("Style 1: Globe, contoured plug, flow to open"),
      PadRow("*****CALCULATED RESULTS*****"),
      Line("Required Cv", 36, " 190.7496"),
      Line("Required Kv, m3/h at 1 bar", 36, " 164.9942"),
      PadRow("Flow turbulent (FR = 1)"),
      PadRow("Not choked; allowable (choked) drop 72.11101 psi"),
      Line("Pressure drop, psi", 36, " 66.718"),
      Line("FF, liquid critical pressure ratio", 37, "0.9442"),
      Line("Valve Reynolds number", 36, ""),
  };
  for (int r = 1; r <= 25; ++r) {
    const std::string want = r <= static_cast<int>(rows.size()) ? rows[r - 1] : PadRow("");
    if (r == kReynoldsRow) {
      EXPECT_EQ(h.Text(r, 1, 35), want.substr(0, 35)) << h.Dump();
      EXPECT_NEAR(std::stod(h.Text(r, 36, 45)), 2972896, 30) << h.Row(r);
    } else {
      EXPECT_EQ(h.Row(r), want) << "row " << r << "\n" << h.Dump();
    }
  }
}

std::string Over(std::string row, int col, const std::string& text) {
  row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row;
}

void OverlayNearSonic(std::vector<std::string>& rows, const std::string& percent) {
  rows[0] = Over(rows[0], kGasWarningColumn, "**********WARNING**********");
  rows[2] = Over(rows[2], kGasWarningColumn, "Gas velocity is" + percent + "percent");
  rows[3] = Over(rows[3], kGasWarningColumn, "of sonic. significant losses");
  rows[4] = Over(rows[4], kGasWarningColumn, "due to velocity head may");
  rows[5] = Over(rows[5], kGasWarningColumn, "be present.");
}

}  // namespace torvex::testing
