// The control valve road through the program, headless: its form, the table of
// styles on F1, the results screen and its warnings, and the printed report.
// What it shares with every road (the essential check and its refusals, the
// What-next menu) is in tests/program/road_table_test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/road_list.h"
#include "road/road.h"
#include "support/expected_screen.h"
#include "support/harness.h"
#include "support/problems.h"
#include "support/worked_examples.h"

namespace torvex {
namespace {

using testing::Enter;
using testing::Esc;
using testing::F;
using testing::Harness;
using testing::Line;
using testing::PadRow;
using testing::PrintedLine;
using testing::RowWith;

using P = ProblemRecord;

const Road& ValveRoad() {
  for (const Road* road : Roads()) {
    if (std::string_view(road->Name) == "valve") return *road;
  }
  ADD_FAILURE() << "no valve road on the road list";
  return *Roads().front();
}

// A form row: the label from column 5, the value from column 41.
std::string FormRow(const std::string& label, const std::string& value) {
  std::string s = std::string(4, ' ') + label;
  s.resize(40, ' ');
  return PadRow(s + value);
}

// The same with the input arrow before the value: the field being edited.
std::string EditedRow(const std::string& label, const std::string& value) {
  return FormRow(label, value).replace(38, 2, "=>");
}

// The style's row: its number, then the maker's FL, xT and Fd (0, the
// style's) from columns 50, 60 and 70.
std::string StyleRow(const std::string& style) {
  std::string row = FormRow("Valve style; maker's FL, xT, Fd", style);
  for (const std::size_t column : {50u, 60u, 70u}) row.replace(column - 1, 2, " 0");
  return row;
}

// A started harness with the valve's defaults and `set` over them.
void ValveProblem(Harness& h, void (*set)(P& p)) {
  h.AsIfStartedUp();
  ValveRoad().SetDefaults(*h.run);
  set(h.run->Problem);
}

// A number of a results row: the label, and from the column the value within
// `tolerance` (the last figures of seven are a float's rounding).
void ExpectNumberRow(const Harness& h, int row, const std::string& label, int column, double value,
                     double tolerance) {
  EXPECT_EQ(h.Text(row, 1, column - 1), Line(label, column, "").substr(0, column - 1))
      << "row " << row << "\n"
      << h.Dump();
  EXPECT_NEAR(std::stod(h.Text(row, column, 81 - column)), value, tolerance) << h.Row(row);
}

// A fresh form: every label and default value, the liquid's labels on rows
// 11 to 13 (a liquid has no third), the flow in gpm, the cursor on the
// identifier under the opening help.
TEST(ValveFormTest, AFreshFormShowsEveryFieldWithTheLiquidsLabels) {
  Harness h;
  h.Key("x");
  h.Type("v");  // either case
  EXPECT_FALSE(h.RunProgram());
  const std::vector<std::string> rows = {
      PadRow(""),
      FormRow("Problem identifier", "").substr(0, 38) + "=>" + std::string(40, ' '),
      FormRow("Service: 1 liquid, 2 gas", " 1"),
      FormRow("Flow units", " 1"),
      FormRow("Flow rate, gpm", " 0"),
      FormRow("Inlet pressure, psia", " 0"),
      FormRow("Outlet pressure, psia", " 0"),
      FormRow("Temperature, deg F", " 60"),
      FormRow("Viscosity, cp", " 1"),
      FormRow("Specific gravity", " 1"),
      FormRow("Liquid: vapour pressure, psia", " 0"),
      FormRow("Liquid: critical pressure, psia", " 3200.1"),
      PadRow(""),
      StyleRow(" 1"),
      FormRow("Valve size, inches", " 0"),
      FormRow("Pipe upstream, inches", " 0"),
      FormRow("Pipe downstream, inches", " 0"),
      FormRow("Rated Cv of the valve", " 0"),
      RowWith(10, "ENTER accepts data entry.  ESC accepts screen."),
      std::string(80, '\xC4'),
      RowWith(10, "Anything descriptive of your problem."),
      RowWith(10, "F10 exits from any point in this program."),
      PadRow(""),
      PadRow(""),
      PadRow(""),
  };
  testing::ExpectRows(h, rows);
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 41);
  EXPECT_EQ(h.run->Problem.Identifier, "");
}

// Service 2 turns rows 11 to 13 into the gas's, and the liquid's gpm into
// SCFH; gpm (1) is no gas's unit: the bell, and the units asked again until
// they are 2, 3 or 4. The flow's help names the basis of a gas volume.
TEST(ValveFormTest, AGasHasItsOwnLabelsAndFlowUnits) {
  Harness h;
  h.Key("x");
  h.Type("V");
  h.Key(Enter());  // identifier
  h.Type("2\r");   // service: a gas
  h.Then([&] {
    EXPECT_EQ(h.Row(4), EditedRow("Flow units", " 3"));
    EXPECT_EQ(h.Text(5, 5, 17), "Flow rate, SCFH  ");
    EXPECT_EQ(h.Row(11), FormRow("Gas: molecular weight", " 0"));
    EXPECT_EQ(h.Row(12), FormRow("Gas: ratio of specific heats", " 1.4"));
    EXPECT_EQ(h.Row(13), FormRow("Gas: compressibility, Z", " 1"));
    EXPECT_EQ(h.Row(21), RowWith(10, "Enter 2 for lb/hr, 3 for SCFH, 4 for SCFM."));
    EXPECT_EQ(h.Row(22), RowWith(10, "Standard conditions are 60 deg F, 14.696 psia."));
    EXPECT_EQ(h.Row(23), RowWith(10, "You can't exit from this position."));
  });
  h.Type("1\r");  // gpm: refused
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 1);
    EXPECT_EQ(h.CursorRow(), 4);
  });
  h.Type("4");
  h.Key(Esc());  // valid now: ESC moves on to the flow rate
  h.Then([&] {
    EXPECT_EQ(h.CursorRow(), 5);
    EXPECT_EQ(h.Text(5, 5, 17), "Flow rate, SCFM  ");
    EXPECT_EQ(h.Row(22), RowWith(10, "A gas volume at 60 deg F, 14.696 psia."));
  });
  h.Type("2000");
  h.Key(Enter());
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.terminal.beeps, 1);
  EXPECT_EQ(h.run->Problem.ValveService, 2);
  EXPECT_EQ(h.run->Problem.ValveFlowUnits, 4);
  EXPECT_EQ(h.run->Problem.FlowScfm, 2000);
  EXPECT_EQ(h.run->Problem.Reynolds, 0);  // nothing calculated
}

// A service other than 1 or 2 is refused with the bell and asked again; ESC
// does not leave the form there.
TEST(ValveFormTest, TheServiceIsAskedUntilItIsOneOrTwo) {
  Harness h;
  h.Key("x");
  h.Type("V");
  h.Key(Enter());
  h.Type("3\r");
  h.Type("0");
  h.Key(Esc());
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 2);
    EXPECT_EQ(h.CursorRow(), 3);
    EXPECT_EQ(h.Row(21), RowWith(10, "Enter 1 for a liquid, 2 for a gas or vapour."));
  });
  h.Type("1");
  h.Key(Esc());
  h.Then([&] { EXPECT_EQ(h.CursorRow(), 4); });
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.run->Problem.ValveService, 1);
}

// The README's hot water typed in full: the results screen as worked by hand
// (see ExpectValveHotWaterResults), no warning and no bell.
TEST(ValveFormTest, TheHotWaterTypedInFullGivesItsResults) {
  Harness h;
  h.Key("x");
  testing::TypeValveHotWater(h);
  EXPECT_FALSE(h.RunProgram());  // waits on the results screen
  testing::ExpectValveHotWaterResults(h);
  EXPECT_EQ(h.terminal.beeps, 0);
  const P& p = h.run->Problem;
  EXPECT_EQ(p.Identifier, "HOT WATER VALVE");
  EXPECT_NEAR(p.RequiredCv, 190.74965, 2e-4);
  EXPECT_EQ(p.ValveChoked, 0);
  EXPECT_EQ(p.ValveTurbulent, 1);
}

// F1 on the style: the standard's typical styles with their FL, xT and Fd;
// a number typed there is the form's style, ENTER keeps the form's. The form
// comes back on the style field.
TEST(ValveFormTest, F1OnTheStyleShowsTheTableOfStyles) {
  Harness h;
  ValveProblem(h, testing::SetHotWaterValveProblem);
  ValveRoad().DrawForm(*h.run);
  h.Type(std::string(11, '\r'));  // identifier to the style (a liquid has no row 13)
  h.Then([&] {
    EXPECT_EQ(h.CursorRow(), 14);
    EXPECT_EQ(h.Row(21), RowWith(10, "Press F1 for the table of valve styles."));
  });
  h.Key(F(1));
  h.Then([&] {
    EXPECT_EQ(h.Row(1),
              RowWith(5, "VALVE STYLES: TYPICAL FACTORS AT FULL RATED TRAVEL (IEC 60534-2-1)"));
    EXPECT_EQ(h.Row(3),
              RowWith(5, "No.  Style                                      FL     xT     Fd"));
    // The typical values of the standard's table of FL, xT and Fd.
    const struct {
      int row;
      const char* line;
    } styles[] = {
        {4, "  1  Globe, contoured plug, flow to open        0.90   0.72   0.46"},
        {5, "  2  Globe, contoured plug, flow to close       0.80   0.55   1.00"},
        {6, "  3  Globe, characterized cage, flow to open    0.90   0.75   0.41"},
        {7, "  4  Globe, characterized cage, flow to close   0.85   0.70   0.41"},
        {10, "  7  Ball, segmented                            0.60   0.30   0.98"},
        {11, "  8  Ball, full bore (70 degrees open)          0.55   0.15   0.99"},
        {12, "  9  Butterfly, swing-through (70 degrees)      0.62   0.35   0.57"},
        {13, " 10  Butterfly, fluted vane (70 degrees)        0.67   0.38   0.30"},
        {14, " 11  Eccentric spherical plug, flow to open     0.85   0.60   0.42"},
        {15, " 12  Eccentric spherical plug, flow to close    0.68   0.40   0.42"},
    };
    for (const auto& s : styles) EXPECT_EQ(h.Row(s.row), RowWith(5, s.line)) << "row " << s.row;
    EXPECT_EQ(h.Text(8, 5, 23), "  5  Globe, V-port plug");
    EXPECT_EQ(h.Text(9, 5, 40), "  6  Angle, contoured plug, flow to open");
    EXPECT_EQ(h.Row(17), RowWith(5, "Use the valve maker's factors where they differ."));
    EXPECT_EQ(h.Text(19, 5, 38), "Style number (ENTER keeps the form's):");
  });
  h.Type("7\r");  // ball, segmented
  h.Then([&] {
    EXPECT_EQ(h.CursorRow(), 14);
    EXPECT_EQ(h.Row(14), StyleRow(" 7").replace(38, 2, "=>"));
    EXPECT_EQ(h.Row(2), FormRow("Problem identifier", "HOT WATER VALVE"));
    EXPECT_EQ(h.Row(5), FormRow("Flow rate, gpm", " 1585"));
  });
  h.Key(F(1));
  h.Key(Enter());  // the table again: ENTER keeps 7
  h.Key(Esc());    // the style field: the form ends
  h.RunFrom(Step{StepKind::EditForm, ValveRoad().FirstRow, &ValveRoad()});
  EXPECT_EQ(h.run->Problem.ValveStyle, 7);
  EXPECT_EQ(h.Row(6), PadRow("Style 7: Ball, segmented"));
}

// F1 on a liquid's vapour pressure: water's at the form's temperature, with
// water's critical pressure. IAPWS-IF97's saturation line at 212 deg F
// (373.15 K) is 101.418 kPa, 14.7096 psia.
TEST(ValveFormTest, F1OnTheVapourPressureGivesWatersAtTheTemperature) {
  Harness h;
  ValveProblem(h, [](P& p) {
    testing::SetHotWaterValveProblem(p);
    p.Temperature = 212;
    p.CriticalPressure = 1;
  });
  ValveRoad().DrawForm(*h.run);
  h.Type(std::string(9, '\r'));  // identifier to the vapour pressure
  h.Then([&] { EXPECT_EQ(h.Row(22), RowWith(10, "Press F1 for water's, from the temperature.")); });
  h.Key(F(1));
  h.Then([&] { EXPECT_EQ(h.CursorRow(), 11); });
  h.Key(Esc());
  h.RunFrom(Step{StepKind::EditForm, ValveRoad().FirstRow, &ValveRoad()});
  EXPECT_NEAR(h.run->Problem.VapourPressure, 14.7096, 0.0005);
  EXPECT_EQ(h.run->Problem.CriticalPressure, 3200.1f);
  EXPECT_EQ(h.Text(1, 1, 19), "CALCULATION DATE:  ");
}

// The results and their warnings, each case worked by hand from IEC 60534-2-1
// (US units: N1 1, N2 890, N4 17300, N8 19.3), on the hot water's valve.
//
// Choked and flashing: the outlet at 5 psia, below the vapour pressure; the
// drop 93.626 psi is beyond the choked drop 72.11101 psi (as in
// ExpectValveHotWaterResults), so Cv = Q / (N1 FL) sqrt(SG / (p1 - FF pv)) =
// 1585 / 0.9 sqrt(0.9663 / (98.626 - 0.944238 x 10.167)) = 183.4782, Kv =
// 183.4782 / 1.1560992 = 158.7046, 122.3 % of a rated Cv of 150.
//
// Cavitation likely: the outlet at 26.726 psia, a drop of 71.9 psi between
// FL^2 (p1 - pv) = 71.652 (the vena contracta, p1 - dp / FL^2 = 9.861 psia,
// below the vapour pressure) and the choked 72.111: Cv = 1585 sqrt(0.9663 /
// 71.9) = 183.7472, Kv 158.9373.
TEST(ValveResultsTest, WarningsUnderTheResults) {
  struct Case {
    const char* name;
    float outlet, rated;
    const char* outletText;         // as the results show it
    std::vector<std::string> rows;  // rows 10 on, after Cv and Kv
    double cv, kv;
    int beeps;
  };
  const Case cases[] = {
      {"choked and flashing, over the rated Cv",
       5,
       150,
       " 5",
       {
           PadRow("Flow turbulent (FR = 1)"),
           PadRow("Choked; allowable (choked) drop 72.11101 psi"),
           Line("Pressure drop, psi", 36, " 93.626"),
           Line("FF, liquid critical pressure ratio", 37, "0.9442"),
           "",  // the valve Reynolds number
           Line("Per cent of the rated Cv", 37, "  122.3"),
           PadRow("WARNING: choked flow: a larger drop passes no more."),
           PadRow("WARNING: flashing: the outlet is below the vapour pressure."),
           PadRow("WARNING: the required Cv is over the rated Cv."),
       },
       183.4782,
       158.7046,
       1},
      {"cavitation",
       26.726f,
       0,
       " 26.726",
       {
           PadRow("Flow turbulent (FR = 1)"),
           PadRow("Not choked; allowable (choked) drop 72.11101 psi"),
           Line("Pressure drop, psi", 36, " 71.9"),
           Line("FF, liquid critical pressure ratio", 37, "0.9442"),
           "",
           PadRow("WARNING: cavitation likely: vena contracta below vapour pressure."),
       },
       183.7472,
       158.9373,
       1},
      {"none, within the rated Cv",
       31.908f,
       200,
       " 31.908",
       {
           PadRow("Flow turbulent (FR = 1)"),
           PadRow("Not choked; allowable (choked) drop 72.11101 psi"),
           Line("Pressure drop, psi", 36, " 66.718"),
           Line("FF, liquid critical pressure ratio", 37, "0.9442"), "",
           Line("Per cent of the rated Cv", 37, "   95.4"),  // 190.7496 / 200
       },
       190.7496,
       164.9942,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    ValveProblem(h, testing::SetHotWaterValveProblem);
    h.run->Problem.OutletPressure = c.outlet;
    h.run->Problem.RatedCv = c.rated;
    ValveRoad().Calculate(h.run->Problem);
    h.RunFrom(Step{StepKind::ShowResults, 0, &ValveRoad()});
    EXPECT_EQ(h.Row(5), Line("Outlet pressure, psia", 36, c.outletText));
    ExpectNumberRow(h, 8, "Required Cv", 36, c.cv, 2e-4);
    ExpectNumberRow(h, 9, "Required Kv, m3/h at 1 bar", 36, c.kv, 2e-4);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const int row = 10 + static_cast<int>(i);
      if (c.rows[i].empty()) {
        EXPECT_EQ(h.Text(row, 1, 21), "Valve Reynolds number");
      } else {
        EXPECT_EQ(h.Row(row), c.rows[i]) << "row " << row;
      }
    }
    for (int row = 10 + static_cast<int>(c.rows.size()); row <= 25; ++row) {
      EXPECT_EQ(h.Row(row), PadRow("")) << "row " << row;
    }
    EXPECT_EQ(h.terminal.beeps, c.beeps);
  }
}

// Air by mass: 10000 lb/hr from 100 to 80 psia at 60 deg F, k 1.4, Z 1,
// 0.018 cP, its molecular weight 28.9644 from the specific gravity 1, through
// a 2 in contoured globe valve (xT 0.72) in a 2 in line. By hand:
//   x = 20 / 100 = 0.2; Fgamma = 1.4 / 1.4 = 1; choked at Fgamma xT = 0.72
//   Y = 1 - x / (3 Fgamma xT) = 1 - 0.2 / 2.16 = 0.907407
//   Cv = W / (N8 p1 Y) sqrt(T1 Z / (x M))
//      = 10000 / (19.3 x 100 x 0.907407) sqrt(519.67 / (0.2 x 28.9644)) = 54.0825
//   Kv = 54.0825 / 1.1560992 = 46.7802
//   rho1 = 100 x 28.9644 / (10.7316 x 519.67) = 0.519365 lb/ft3; the actual
//   flow 10000 / 0.519365 ft3/h = 2400.54 gpm; nu = 0.018 / (0.519365 /
//   62.428) = 2.16361 cSt; Rev = 17300 x 0.46 x 2400.54 / (2.16361 sqrt(54.0825
//   x 0.9)) (0.81 x 54.0825^2 / (890 x 2^4) + 1)^(1/4) = 1.3152e6: turbulent.
TEST(ValveResultsTest, AGasByMassWithItsExpansionFactor) {
  Harness h;
  h.Key("x");
  h.Type("V");
  h.Type("AIR\r2\r2\r");  // a gas, in lb/hr
  h.Type("10000\r100\r80\r");
  h.Key(Enter());  // 60 deg F
  h.Type(".018\r");
  h.Key(Enter());    // specific gravity 1
  h.Key(Enter());    // molecular weight 0: from the specific gravity
  h.Key(Enter());    // ratio of specific heats 1.4
  h.Key(Enter());    // compressibility 1
  h.Key(Enter());    // style 1
  h.Type("\r\r\r");  // its FL, xT and Fd: the style's
  h.Type("2\r2");
  h.Key(Esc());
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.Row(2), PadRow("*****INPUT DATA*****"));
  EXPECT_EQ(h.Row(3), Line("Flow rate, lb/hr", 36, " 10000"));
  EXPECT_EQ(h.Row(4), Line("Inlet pressure, psia", 36, " 100"));
  EXPECT_EQ(h.Row(5), Line("Outlet pressure, psia", 36, " 80"));
  EXPECT_EQ(h.Row(6), PadRow("Style 1: Globe, contoured plug, flow to open"));
  EXPECT_EQ(h.Row(7), PadRow("*****CALCULATED RESULTS*****"));
  ExpectNumberRow(h, 8, "Required Cv", 36, 54.0825, 1e-3);
  ExpectNumberRow(h, 9, "Required Kv, m3/h at 1 bar", 36, 46.7802, 1e-3);
  EXPECT_EQ(h.Row(10), PadRow("Flow turbulent (FR = 1)"));
  EXPECT_EQ(h.Row(11), PadRow("Not choked; the flow chokes at x = 0.7200"));
  EXPECT_EQ(h.Row(12), Line("x, pressure differential ratio", 37, "0.2000"));
  EXPECT_EQ(h.Row(13), Line("Y, expansion factor", 37, "0.9074"));
  ExpectNumberRow(h, 14, "Valve Reynolds number", 36, 1.3152e6, 1e3);
  for (int row = 15; row <= 25; ++row) EXPECT_EQ(h.Row(row), PadRow("")) << "row " << row;
  EXPECT_EQ(h.terminal.beeps, 0);
}

// The report of the hot water, printed from the What-next menu: the inputs
// with the fluid's and the style's factors, the results as on the screen (a
// number in the standard form, its sign's place before it and a blank after),
// and the form feed; then the menu again.
TEST(ValveReportTest, TheHotWatersReport) {
  Harness h;
  h.Key("x");
  testing::TypeValveHotWater(h);
  h.Key("x");  // results
  h.Key("2");  // print the report
  EXPECT_FALSE(h.RunProgram());
  // The menu again, its five items: a valve is no line, so no line answers.
  std::vector<std::string> menu = testing::WhatNextRows();
  menu[16] = PadRow("");
  testing::ExpectRows(h, menu);
  const std::string& paper = h.printer.paper;
  const std::vector<std::string> lines = {
      PrintedLine("CONTROL VALVE SIZING BY MARNOLEX PROGRAM TORVEX (IEC 60534-2-1)"),
      PrintedLine(""),
      PrintedLine("Problem identifier", 36, "HOT WATER VALVE"),
      PrintedLine("Calculation date", 36, "12-23-2026"),
      PrintedLine("Calculation time", 36, "09:30:00"),
      PrintedLine(""),
      PrintedLine("Input data"),
      PrintedLine(std::string(50, '-')),
      PrintedLine("Flow rate, gpm", 36, " 1585 "),
      PrintedLine("Inlet pressure, psia", 36, " 98.626 "),
      PrintedLine("Outlet pressure, psia", 36, " 31.908 "),
      PrintedLine("Temperature, deg F", 36, " 193.73 "),
      PrintedLine("Specific gravity", 36, " .9663 "),
      PrintedLine("Vapour pressure, psia", 36, " 10.167 "),
      PrintedLine("Critical pressure, psia", 36, " 3208.2 "),
      PrintedLine("Viscosity, cp", 36, " .3147 "),
      PrintedLine("Style 1: Globe, contoured plug, flow to open"),
      PrintedLine("  FL .9   xT .72   Fd .46"),
      PrintedLine("Valve size, inches", 36, " 5.906 "),
      PrintedLine(""),
      PrintedLine("Calculated results"),
      PrintedLine(std::string(50, '-')),
      PrintedLine("Required Cv", 36, " 190.7496 "),
      PrintedLine("Required Kv, m3/h at 1 bar", 36, " 164.9942 "),
      PrintedLine("Flow turbulent (FR = 1)"),
      PrintedLine("Not choked; allowable (choked) drop 72.11101 psi"),
      PrintedLine("Pressure drop, psi", 36, " 66.718 "),
      PrintedLine("FF, liquid critical pressure ratio", 37, "0.9442"),
  };
  std::string head;
  for (const std::string& line : lines) head += line;
  EXPECT_EQ(paper.substr(0, head.size()), head);
  const std::string rest = paper.substr(std::min(head.size(), paper.size()));
  const std::string label = "Valve Reynolds number";
  ASSERT_EQ(rest.substr(0, label.size()), label) << rest;
  EXPECT_NEAR(std::stod(rest.substr(35)), 2972896, 30);
  EXPECT_EQ(rest.substr(rest.find("\r\n")), "\r\n\f\r\n");  // no warning, no pipes
}

// A gas given by its molecular weight is sized with that weight: the report
// gives the specific gravity it stands for, 44.01 / 28.9644 = 1.519451, not
// the form's 1 left untouched beside it.
TEST(ValveReportTest, AGasByMolecularWeightReportsTheGravityItIsSizedWith) {
  Harness h;
  h.Key("x");
  h.Type("V");
  h.Type("CO2\r2\r2\r");  // a gas, in lb/hr
  h.Type("10000\r100\r80\r");
  h.Key(Enter());  // 60 deg F
  h.Type(".015\r");
  h.Key(Enter());     // specific gravity 1, left as it is
  h.Type("44.01\r");  // molecular weight
  h.Type("1.3\r");    // ratio of specific heats
  h.Key(Enter());     // compressibility 1
  h.Key(Enter());     // style 1
  h.Type("\r\r\r");   // its FL, xT and Fd: the style's
  h.Type("2\r2");
  h.Key(Esc());
  h.Key("x");  // results
  h.Key("2");  // print the report
  EXPECT_FALSE(h.RunProgram());
  const std::string& paper = h.printer.paper;
  EXPECT_NE(paper.find(PrintedLine("Specific gravity", 36, " 1.519451 ")), std::string::npos)
      << paper;
  EXPECT_NE(paper.find(PrintedLine("Molecular weight", 36, " 44.01 ")), std::string::npos);
}

}  // namespace
}  // namespace torvex
