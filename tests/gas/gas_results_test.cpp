#include "gas/gas_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gas/gas_form.h"
#include "gas/gas_road.h"
#include "support/expected_screen.h"
#include "support/harness.h"
#include "support/problems.h"
#include "support/worked_examples.h"

namespace torvex {
namespace {

using namespace testing;

constexpr int kWarningColumn = kGasWarningColumn;
const std::string kLossLine1 = kGasLossLine1;
const std::string kLossLine2 = kGasLossLine2;
const std::string kInletLine1 =
    "Pressure drop exceeds inlet pressure: the line cannot carry this flow.";
const std::string kInletLine2 = "Use a larger pipe or a lower flow, and recalculate.";

void ExpectYellowOnBlue(const Harness& h) {
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(h.At(r, c).Foreground, kYellow) << r << "," << c;
      ASSERT_EQ(h.At(r, c).Background, kBlue) << r << "," << c;
    }
  }
}

// From start-up to the results of the worked example (see
// TypeGasWorkedExample).
void TypeWorkedExample(Harness& h) {
  h.Key("x");  // title screen
  testing::TypeGasWorkedExample(h);
}

TEST(GasResultsScreenTest, WorkedExampleWithTheLossAndNearSonicWarnings) {
  Harness h;
  TypeWorkedExample(h);
  EXPECT_FALSE(h.RunProgram());  // waits on the results screen
  ExpectRows(h, GasWorkedExampleResultRows());
  EXPECT_EQ(h.terminal.beeps, 1);
  ExpectYellowOnBlue(h);
  // Every decimal point in column 41; the Reynolds number ends in column 40,
  // the compressibility has its sign position there.
  for (int r : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 16, 17, 18, 20, 21}) {
    EXPECT_EQ(h.Row(r).find('.'), 40u) << "row " << r;
  }
  EXPECT_EQ(h.Text(19, 40, 2), "7 ");
  EXPECT_EQ(h.Text(7, 40, 2), " 1");
  EXPECT_EQ(h.run->Problem.Identifier, "AIR MAIN");
  EXPECT_EQ(h.CursorRow(), 6);  // after "be present."
}

// A laminar problem with the loss warning: the note goes on row 24 and its
// new line scrolls rows 1 to 24 up by one; the near-sonic texts are then
// written over the scrolled screen.
//   1.3 SCFM of air at 60 deg F, 14.696 psia, Z 1, 0.25 cp, 0.1 in, 1 ft.
//   A = 3.14159 x 0.01 / 576 = 5.45415E-05 ft^2;  Qa = 1.3 / 60 = 0.02166667 ft^3/s
//   velocity = 397.2511 ft/s;  rho = 0.0763306;  mass flow 5.953785 lb/hr
//   Reynolds = 22700 / (0.1 x 0.25) x Qa x rho = 1501.677: laminar
//   friction factor = 64 / 1501.677 = 0.0426190
//   gradient = 43.5 / 0.1^5 x f x 100 x rho x Qa^2 = 664.3171 psi/100 ft
//   loss = 6.643171 psi = 45.20394 % of the inlet;  35.586 % of sonic
TEST(GasResultsScreenTest, LaminarNoteOnRow24ScrollsTheScreen) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p.Temperature = 60;
  p.Pressure = 14.696f;
  p.Compressibility = 1;
  p.SpecificGravity = 1;
  p.GasFlowUnits = 1;
  p.FlowScfm = 1.3f;
  p.Viscosity = 0.25f;
  p.InsideDiameter = 0.1f;
  p.LineLength = 1;
  p.Roughness = 0.0018f;
  h.Key(Esc());  // the identifier: the form ends
  h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  // Rows 2 to 24 as drawn, now on rows 1 to 23; row 24 blanked by the scroll.
  std::vector<std::string> rows = {
      Line("Flow rate, SCFM ", 35, "     1.30"),
      Line("Flow rate, lbs/hr", 34, "      6."),
      Line("Temperature, deg F  ", 37, "  60.00"),
      Line("Pressure, psia", 36, "   14.70"),
      Line("Specific gravity  ", 40, "1.000"),
      Line("Compressibility ", 40, " 1 "),
      Line("Viscosity, centipoise  ", 40, "0.25000"),
      Line("Diameter, inches   ", 38, "  0.1000"),
      Line("Roughness, inches  ", 40, "0.00180"),
      Line("Length of straight pipe, ft ", 35, "     1."),
      Line("Equivalent length of fittings, ft", 36, "    0."),
      Line("Total length, ft ", 35, "     1."),
      PadRow(""),
      PadRow("*****CALCULATED RESULTS*****"),
      Line("Pressure gradient, psi/100 feet", 38, "664.3171"),
      Line("Gradient times total length, psi", 37, "   6.643"),
      Line("Pressure loss, % of inlet", 39, "45.204"),
      Line("Reynolds number                ", 33, "    1502"),
      Line("Velocity, ft/sec                   ", 37, " 397.25"),
      Line("Friction factor                       ", 40, "0.04262"),
      PadRow(kLossLine1),
      PadRow(kLossLine2),
      PadRow("NOTE:  FLOW IS LAMINAR."),
      PadRow(""),
      PadRow(""),
  };
  OverlayNearSonic(rows, "  36.  ");
  ExpectRows(h, rows);
  EXPECT_EQ(h.terminal.beeps, 1);
  ExpectYellowOnBlue(h);
}

// The same with no sonic warning: a natural gas, laminar, the loss just over
// 10 %, and 340 equivalent diameters of fittings.
//   0.5 SCFM, 100 deg F, 14.696 psia, Z 0.95, specific gravity 0.65,
//   0.011 cp, 0.622 in, 20000 ft.
//   Qa = 559.67 / (60 x 519.67 x 14.696) x 0.5 x 14.696 x 0.95 = 0.008526027 ft^3/s
//   velocity = Qa / 0.002110123 = 4.040536 ft/s
//   rho = 519.67 / (559.67 x 379.46 x 14.696 x 0.95) x 0.65 x 28.9644 x 14.696 = 0.04849354
//   mass flow = 0.5 x 0.65 x 1737.864 / 379.46 = 1.488446 lb/hr
//   Reynolds = 22700 / (0.622 x 0.011) x Qa x rho = 1371.745: laminar
//   friction factor = 64 / 1371.745 = 0.0466559
//   gradient = 43.5 / 0.622^5 x f x 100 x rho x Qa^2 = 0.0076846 psi/100 ft
//   equivalent length = 340 x 0.622 / 12 = 17.62333 ft; total 20017.62 ft
//   loss = 1.538274 psi = 10.4673 % of the inlet
//   sonic velocity = sqrt((100 x 69457.23 + 31927404) / (0.65 x 28.9644)) = 1436.931 ft/s
TEST(GasResultsScreenTest, LossWarningAndLaminarNoteWithoutSonicWarning) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p.Temperature = 100;
  p.Pressure = 14.696f;
  p.Compressibility = 0.95f;
  p.SpecificGravity = 0.65f;
  p.GasFlowUnits = 1;
  p.FlowScfm = 0.5f;
  p.Viscosity = 0.011f;
  p.InsideDiameter = 0.622f;
  p.LineLength = 20000;
  p.EquivalentDiameters = 340;
  p.Roughness = 0.0018f;
  h.Key(Esc());
  h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  const std::vector<std::string> rows = {
      Line("Flow rate, SCFM ", 35, "     0.50"),
      Line("Flow rate, lbs/hr", 34, "      1."),
      Line("Temperature, deg F  ", 37, " 100.00"),
      Line("Pressure, psia", 36, "   14.70"),
      Line("Specific gravity  ", 40, "0.650"),
      Line("Compressibility ", 40, " .95 "),
      Line("Viscosity, centipoise  ", 40, "0.01100"),
      Line("Diameter, inches   ", 38, "  0.6220"),
      Line("Roughness, inches  ", 40, "0.00180"),
      Line("Length of straight pipe, ft ", 35, " 20000."),
      Line("Equivalent length of fittings, ft", 36, "   18."),
      Line("Total length, ft ", 35, " 20018."),
      PadRow(""),
      PadRow("*****CALCULATED RESULTS*****"),
      Line("Pressure gradient, psi/100 feet", 38, "  0.0077"),
      Line("Gradient times total length, psi", 37, "   1.538"),
      Line("Pressure loss, % of inlet", 39, "10.467"),
      Line("Reynolds number                ", 33, "    1372"),
      Line("Velocity, ft/sec                   ", 37, "   4.04"),
      Line("Friction factor                       ", 40, "0.04666"),
      PadRow(kLossLine1),
      PadRow(kLossLine2),
      PadRow("NOTE:  FLOW IS LAMINAR."),
      PadRow(""),
      PadRow(""),
  };
  ExpectRows(h, rows);
  EXPECT_EQ(h.terminal.beeps, 0);
  EXPECT_EQ(h.CursorRow(), 24);
  EXPECT_EQ(h.CursorCol(), 1);
}

// 1,500 SCFM of air at 60 deg F through 500 ft of 1.049 in pipe at 100 psia:
// by the inlet density the drop is many times the inlet pressure. By hand:
// Qa = 519.67 / (60 x 519.67 x 100) x 1500 x 14.696 = 3.674 ft^3/s; rho =
// 0.0763306 x 100 / 14.696 = 0.51940 lb/ft^3; Re = 22700 / (1.049 x 0.02) x
// Qa x rho = 2.065E+06, Colebrook f = 0.0226 (e/D 0.00172); gradient = 43.5 /
// 1.049^5 x f x 100 x rho x Qa^2 = 542.5 psi/100 ft: 2,713 psi over 500 ft
// against 100 psia. The figures stay; the two lines under them say the line
// cannot carry the flow instead of advising a shorter run.
TEST(GasResultsScreenTest, ADropOverTheInletPressureIsNoResult) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p = AirThroughTooSmallAPipe();
  h.Key(Esc());
  h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  EXPECT_NEAR(p.PressureGradient, 542.5f, 1.0f);
  EXPECT_GT(p.PressureGradient * p.TotalLength / 100, 10 * p.Pressure);
  EXPECT_EQ(h.Text(18, 1, 25), "Pressure loss, % of inlet");
  EXPECT_EQ(h.Text(16, 1, 31), "Pressure gradient, psi/100 feet");
  EXPECT_EQ(h.Row(22), PadRow(kInletLine1));
  EXPECT_EQ(h.Row(23), PadRow(kInletLine2));
}

// Without the loss warning the note is on row 22; the sonic texts stand at
// column 50 of rows 1 and 3. Results set directly: gradient x total length /
// (pressure x 100) is the loss as a fraction of the inlet.
TEST(GasResultsScreenTest, WhereTheIndicationsGo) {
  struct Case {
    const char* name;
    float reynolds, gradient, velocity;
    std::string row22;
    std::vector<std::pair<int, std::string>> column50;  // rows 1 to 6 from column 50
    int beeps;
  };
  const std::string blank;
  const std::vector<Case> cases = {
      {"nothing to say", 100000, 1, 100, "", {}, 0},
      {"loss of exactly 10 %", 4000, 10, 100, "", {}, 0},
      {"loss just under 100 %", 100000, 99.99f, 100, kLossLine1, {}, 0},
      {"loss of exactly 100 %", 100000, 100, 100, kInletLine1, {}, 0},
      {"loss of 1500 %", 100000, 1500, 100, kInletLine1, {}, 0},
      {"critical, below sonic", 3000, 1, 299, "NOTE:  FLOW IS IN CRITICAL REGION.", {}, 0},
      {"laminar", 1500, 1, 100, "NOTE:  FLOW IS LAMINAR.", {}, 0},
      {"Reynolds 2000: no note", 2000, 1, 100, "", {}, 0},
      {"exactly 30 % of sonic",
       100000,
       1,
       300,
       "",
       {{1, "**********WARNING**********"},
        {3, "Gas velocity is  30.  percent"},
        {4, "of sonic. significant losses"},
        {5, "due to velocity head may"},
        {6, "be present."}},
       1},
      {"exactly sonic",
       1500,
       1,
       1000,
       "NOTE:  FLOW IS LAMINAR.",
       {{1, "Velocity exceeds sonic."}, {3, "These results are invalid."}},
       1},
      {"above sonic, loss over 10 %",
       100000,
       10.5f,
       2500,
       kLossLine1,
       {{1, "Velocity exceeds sonic."}, {3, "These results are invalid."}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.AsIfStartedUp();
    ProblemRecord& p = h.run->Problem;
    p.Pressure = 100;
    p.TotalLength = 100;
    p.PressureGradient = c.gradient;
    p.Reynolds = c.reynolds;
    p.Velocity = c.velocity;
    p.SonicVelocity = 1000;
    h.RunFrom(Step{StepKind::ShowResults, 0, &kGasRoad});
    EXPECT_EQ(h.Text(21, 1, 15), "Friction factor");  // the table is there in every case
    EXPECT_EQ(h.Row(22), PadRow(c.row22));
    if (c.row22 == kLossLine1) {
      EXPECT_EQ(h.Row(23), PadRow(kLossLine2));
    } else if (c.row22 == kInletLine1) {
      EXPECT_EQ(h.Row(23), PadRow(kInletLine2));
    } else {
      for (int r = 23; r <= 25; ++r) EXPECT_EQ(h.Row(r), PadRow("")) << "row " << r;
    }
    for (int r = 1; r <= 6; ++r) {
      std::string want;
      for (const auto& [row, text] : c.column50) {
        if (row == r) want = text;
      }
      want.resize(31, ' ');
      EXPECT_EQ(h.Text(r, kWarningColumn, 31), want) << "row " << r;
    }
    EXPECT_EQ(h.terminal.beeps, c.beeps);
  }
}

}  // namespace
}  // namespace torvex
