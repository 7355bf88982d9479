#include "gas/gas_report.h"

#include <gtest/gtest.h>

#include <string>

#include "gas/gas_calc.h"
#include "gas/gas_road.h"
#include "support/harness.h"
#include "support/problems.h"

namespace torvex {
namespace {

using testing::Harness;
using testing::PrintedLine;

const std::string kDashes(50, '-');

std::string Heading(const std::string& identifier) {
  return PrintedLine("GAS PRESSURE DROP CALCULATED BY MARNOLEX PROGRAM TORVEX") + PrintedLine("") +
         PrintedLine(identifier) + PrintedLine("Calculation date    12-23-2026") +
         PrintedLine("Calculation time    09:30:00") + PrintedLine("") + PrintedLine("Input data") +
         PrintedLine(kDashes);
}

// The printed values of the result lines, in their order.
struct Results {
  std::string gradient, lossPercent, totalLoss, reynolds, velocity, friction;
};

std::string ResultLines(const Results& r) {
  return PrintedLine("") + PrintedLine("Calculated results") + PrintedLine(kDashes) +
         PrintedLine("Pressure gradient, psi/100 feet ", 38, r.gradient) +
         PrintedLine("Pressure loss, % of inlet", 38, r.lossPercent) +
         PrintedLine("Total feet times gradient, psi", 38, r.totalLoss) +
         PrintedLine("Reynolds number           ", 33, r.reynolds) +
         PrintedLine("Velocity, ft/sec              ", 37, r.velocity) +
         PrintedLine("Friction factor                  ", 40, r.friction) + PrintedLine("");
}

const std::string kLossWarning = PrintedLine("Pressure loss exceeds 10% of inlet pressure.") +
                                 PrintedLine("Shorten the pipe run and recalculate.");
const std::string kFormFeed = PrintedLine("\f");

// The worked example of the gas calculation: 1000 SCFM of air at 60 deg F,
// 14.696 psia, Z = 1, 0.02 cp, 3 in, roughness 0.0018 in, 100 ft, no
// fittings. Worked out independently, each step rounded to a float:
//   lb/hr = 1000 x 1737.864 / 379.46        = 4579.834
//   velocity                                = 339.5308 ft/s
//   Reynolds number                         = 481306.7
//   friction factor (Colebrook)             = 0.0182873
//   gradient                                = 6.941093 psi/100 ft
//   loss = 6.941093 x 100 / 14.696          = 47.23117 % of the inlet: warning
//   total loss = 6.941093 x 100 / 100       = 6.941093 psi
//   sonic velocity                          = 1116.324 ft/s
//   velocity in per cent of sonic           = 30.41507: near sonic
TEST(GasReportTest, WorkedExampleNearSonicWithTheLossWarning) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p = testing::AirInThreeInchPipe();
  p.Identifier = "AIR MAIN";
  ComputeGasResults(p);
  PrintGasReport(*h.run);
  EXPECT_EQ(h.printer.paper,
            Heading("AIR MAIN") + PrintedLine("Flow rate, SCFM ", 35, "  1000.00") +
                PrintedLine("Flow rate, lbs/hr", 34, "   4580.") +
                PrintedLine("Temperature, deg F ", 37, "  60.00") +
                PrintedLine("Pressure, psia ", 36, "   14.70") +
                PrintedLine("Specific gravity ", 40, "1.000") +
                PrintedLine("Compressibility ", 40, " 1 ") +
                PrintedLine("Viscosity, centipoise ", 40, "0.02000") +
                PrintedLine("Diameter, inches ", 38, "  3.0000") +
                PrintedLine("Roughness, inches ", 40, "0.00180") +
                PrintedLine("Length of straight pipe, ft", 35, "   100.") +
                PrintedLine("Equivalent length of fittings", 37, "   0.00") +
                PrintedLine("Total equivalent feet, ft", 35, "   100.") +
                ResultLines({"  6.9411", "47.231", "  6.94", "  481307", " 339.53", "0.01829"}) +
                kLossWarning + PrintedLine("") + PrintedLine("*************WARNING*************") +
                PrintedLine("Gas velocity is  30.  percent of sonic. Significant losses") +
                PrintedLine("due to velocity head may be present.") + kFormFeed);
}

// One set of inputs, with results set as a calculation would leave them:
//   12.5 SCFM, 57.25 lb/hr, 70.5 deg F, 50 psia, specific gravity 0.65,
//   Z = 0.98, 0.0125 cp, 0.5 in, roughness 0.00006 in, 20 ft; one globe valve
//   60 degree Y (slot 3, L/D 175) and two foot valves with poppet disc
//   (slot 17, L/D 420): 1015 x 0.5 / 12 = 42.29167 ft, total 62.29167 ft.
void SmallLine(Harness& h) {
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p.Identifier = "FLARE HEADER 2";
  p.FlowScfm = 12.5f;
  p.FlowLbHr = 57.25f;
  p.Temperature = 70.5f;
  p.Pressure = 50;
  p.SpecificGravity = 0.65f;
  p.Compressibility = 0.98f;
  p.Viscosity = 0.0125f;
  p.InsideDiameter = 0.5f;
  p.Roughness = 0.00006f;
  p.LineLength = 20;
  p.EquivalentDiameters = 1015;
  p.EquivalentLength = 42.29167f;
  p.TotalLength = 62.29167f;
  h.run->FittingNames[3] = "Globe valve, 60 degree Y pattern ";
  h.run->FittingNames[17] = "Foot valve w/strainer, poppet lift-type disc ";
  h.run->FittingCounts[3] = 1;
  h.run->FittingCounts[17] = 2;
}

std::string SmallLineInputs() {
  return Heading("FLARE HEADER 2") + PrintedLine("Flow rate, SCFM ", 35, "    12.50") +
         PrintedLine("Flow rate, lbs/hr", 34, "     57.") +
         PrintedLine("Temperature, deg F ", 37, "  70.50") +
         PrintedLine("Pressure, psia ", 36, "   50.00") +
         PrintedLine("Specific gravity ", 40, "0.650") +
         PrintedLine("Compressibility ", 40, " .98 ") +
         PrintedLine("Viscosity, centipoise ", 40, "0.01250") +
         PrintedLine("Diameter, inches ", 38, "  0.5000") +
         PrintedLine("Roughness, inches ", 40, "0.00006") +
         PrintedLine("Length of straight pipe, ft", 35, "    20.") +
         PrintedLine("Equivalent length of fittings", 37, "  42.29") +
         PrintedLine("Total equivalent feet, ft", 35, "    62.");
}

const std::string kFittings =
    PrintedLine("Valves and fittings used in this problem:") + PrintedLine("") +
    PrintedLine("Globe valve, 60 degree Y pattern ", 52, " 1 ") +
    PrintedLine("Foot valve w/strainer, poppet lift-type disc ", 52, " 2 ");

// The closing block on paper: a flow-regime note wins over the sonic warning.
//   loss = gradient x 62.29167 / 50, total loss = gradient x 62.29167 / 100,
//   loss fraction = gradient / 5000 x 62.29167 (warning above 0.1).
TEST(GasReportTest, ClosingBlocks) {
  struct Case {
    const char* what;
    float gradient, reynolds, velocity, sonic, friction;
    Results printed;
    std::string closing;
  } cases[] = {
      {"critical region at half the sonic velocity: the note, no sonic warning",
       0.4f,
       3000,
       600,
       1200,
       0.0443f,
       {"  0.4000", " 0.498", "  0.25", "    3000", " 600.00", "0.04430"},
       PrintedLine("") + PrintedLine("NOTE:  FLOW IS IN CRITICAL REGION.")},
      {"laminar, above sonic: the note",
       0.4f,
       1500,
       1300,
       1200,
       0.0427f,
       {"  0.4000", " 0.498", "  0.25", "    1500", "1300.00", "0.04270"},
       PrintedLine("") + PrintedLine("NOTE:  FLOW IS LAMINAR.")},
      {"at or above sonic with a Reynolds number of 4000 or more",
       0.4f,
       250000,
       1300,
       1200,
       0.0221f,
       {"  0.4000", " 0.498", "  0.25", "  250000", "1300.00", "0.02210"},
       PrintedLine("") + PrintedLine("**********WARNING**********") +
           PrintedLine("Velocity exceeds sonic.") + PrintedLine("THESE RESULTS ARE INVALID.")},
      {"the loss warning only: Reynolds 4000, 25 per cent of sonic, 12.458 per cent loss",
       10,
       4000,
       300,
       1200,
       0.0399f,
       {" 10.0000", "12.458", "  6.23", "    4000", " 300.00", "0.03990"},
       kLossWarning},
  };
  for (const Case& c : cases) {
    Harness h;
    SmallLine(h);
    ProblemRecord& p = h.run->Problem;
    p.PressureGradient = c.gradient;
    p.Reynolds = c.reynolds;
    p.Velocity = c.velocity;
    p.SonicVelocity = c.sonic;
    p.FrictionFactor = c.friction;
    PrintGasReport(*h.run);
    EXPECT_EQ(h.printer.paper,
              SmallLineInputs() + ResultLines(c.printed) + kFittings + c.closing + kFormFeed)
        << c.what;
  }
}

// A drop that reaches the inlet pressure: the report keeps its figures and says,
// in place of the 10 % lines, that the line cannot carry the flow (1,500 SCFM
// through 500 ft of 1.049 in pipe at 100 psia, see the results screen's test).
TEST(GasReportTest, ADropOverTheInletPressureIsNoResult) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p = testing::AirThroughTooSmallAPipe();
  ComputeGasResults(p);
  PrintGasReport(*h.run);
  const std::string& paper = h.printer.paper;
  EXPECT_NE(paper.find("Pressure loss, % of inlet"), std::string::npos);
  EXPECT_NE(
      paper.find(
          PrintedLine("Pressure drop exceeds inlet pressure: the line cannot carry this flow.") +
          PrintedLine("Use a larger pipe or a lower flow, and recalculate.")),
      std::string::npos)
      << paper;
  EXPECT_EQ(paper.find("10% of inlet"), std::string::npos);
  EXPECT_EQ(paper.find("Shorten"), std::string::npos);
}

}  // namespace
}  // namespace torvex
