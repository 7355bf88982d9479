#include "liquid/liquid_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "liquid/liquid_form.h"
#include "liquid/liquid_road.h"
#include "support/expected_screen.h"
#include "support/harness.h"
#include "support/worked_examples.h"

namespace torvex {
namespace {

using testing::Enter;
using testing::Esc;
using testing::ExpectRows;
using testing::F;
using testing::Harness;
using testing::Line;
using testing::PadRow;
using testing::RowWith;
using testing::WhatNextRows;

// From start-up to the results of the problem with pump economics (see
// TypeLiquidPumpProblem); the fittings field shows the 340 set for it.
void TypeProblemWithPump(Harness& h) {
  h.Key("x");  // title screen
  testing::TypeLiquidPumpProblem(h, [&h] { EXPECT_EQ(h.Text(10, 41, 5), " 340 "); });
}

TEST(LiquidResultsScreenTest, WholeProblemWithPumpEconomics) {
  Harness h;
  TypeProblemWithPump(h);
  EXPECT_FALSE(h.RunProgram());  // waits on the results screen
  ExpectRows(h, testing::LiquidPumpProblemResultRows());
  // Every decimal point in column 46.
  for (int r : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 18, 19, 20, 21, 22}) {
    EXPECT_EQ(h.Row(r).find('.'), 45u) << "row " << r;
  }
  EXPECT_EQ(h.Row(17)[44], '8');  // the Reynolds number ends in column 45
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(h.At(r, c).Foreground, 14) << r << "," << c;
      ASSERT_EQ(h.At(r, c).Background, 1) << r << "," << c;
    }
  }
  EXPECT_EQ(h.run->Problem.Identifier, "PUMP LINE 3");
  EXPECT_EQ(h.run->Problem.Temperature, 68);
}

// Laminar, no pump economics although a cost of power is entered (worked out
// as above):
//   10 gpm, specific gravity 0.9, 50 cp, 2.067 in, 200 ft, no fittings.
//   Reynolds = 3157.44 / (2.067 x 50) x 10 x 0.9  = 274.958
//   friction factor = 64 / 274.958               = 0.232762
//   gradient = 1.35 / 2.067^5 x 0.9 x 0.232762 x 10^2 = 0.749526
//   velocity = 0.408 / 2.067^2 x 10              = 0.954947
//   total drop = 0.749526 x 200 / 100            = 1.499052
TEST(LiquidResultsScreenTest, WholeProblemWithoutPumpShowsTheLaminarNoteOnLine19) {
  Harness h;
  h.clock.now = LocalTime{2027, 3, 4, 10, 0, 0};
  h.Key("x");
  h.Type("L");
  h.Type("LAMINAR\r10\r.9\r\r50\r2.067\r\r200\r\r\r.1");
  h.Key(Esc());
  EXPECT_FALSE(h.RunProgram());
  const std::vector<std::string> rows = {
      PadRow("CALCULATION DATE:  " + std::string(9, ' ') + "03-04-2027"),
      PadRow(""),
      PadRow("*****INPUT DATA*****"),
      Line("Flow rate, gpm ", 40, "    10.0"),
      Line("Specific gravity", 45, "0.9000"),
      Line("Viscosity, cp ", 41, "   50.00"),
      Line("Inside diameter, inches ", 43, "  2.0670"),
      Line("Absolute roughness, inches ", 45, "0.00180"),
      Line("Length of straight pipe, ft", 40, "   200."),
      Line("Equivalent length of fittings, ft", 41, "    0."),
      Line("Total length, ft ", 40, "   200."),
      PadRow(""),
      PadRow("*****CALCULATED RESULTS*****"),
      Line("Pressure drop, psi/100 ft     ", 43, "  0.7495"),
      Line("Reynolds number          ", 38, "     275"),
      Line("Velocity, ft/sec              ", 43, "  0.955"),
      Line("Friction factor                  ", 46, ".23276"),
      Line("Total pressure drop, psi     ", 42, "   1.499"),
      PadRow("NOTE:  FLOW IS LAMINAR."),
      PadRow(""),
      PadRow(""),
      PadRow(""),
      PadRow(""),
      PadRow(""),
      PadRow(""),
  };
  ExpectRows(h, rows);
  EXPECT_EQ(h.run->Problem.PowerCost, 0.1f);
}

// 44380 gpm, specific gravity 1.1, 33.4 cp through 19.42 ft of 1.099 in pipe,
// roughness .00015 in, worked out in 32-bit storage as above:
//   Reynolds = 3157.44 / (1.099 x 33.4) x 44380 x 1.1     = 4199242
//   friction factor (Colebrook)                          = 0.0130582
//   velocity = 0.408 / 1.099^2 x 44380                   = 14991.7412109375 ft/s
//     (with 0.408 as an exact double it would be 14991.7421875: %14991.742)
//   total drop = 23822892 x 19.42 / 100                  = 4626405.5 psi
// The velocity, the drop and the gradient are wider than their pictures.
TEST(LiquidResultsScreenTest, ValuesOfThe32BitConstants) {
  Harness h;
  h.Key("x");
  h.Type("L");
  h.Type("SHORT\r44380\r1.1\r\r33.4\r1.099\r.00015\r19.42");
  h.Key(Esc());
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.Row(15), Line("Reynolds number          ", 38, " 4199242"));
  EXPECT_EQ(h.Row(16), Line("Velocity, ft/sec              ", 43, "%14991.741"));
  EXPECT_EQ(h.Row(17), Line("Friction factor                  ", 46, ".01306"));
  EXPECT_EQ(h.Row(18), Line("Total pressure drop, psi     ", 42, "%4626405.500"));
}

// The note falls directly under the last result line: line 23 with the pump
// lines, line 19 without.
TEST(LiquidResultsScreenTest, NotePlacement) {
  struct Case {
    float reynolds;
    float efficiency;
    int noteRow;  // 0: no note
    std::string note;
  };
  const Case cases[] = {
      {1500, 70, 23, "NOTE:  FLOW IS LAMINAR."},
      {1500, 0, 19, "NOTE:  FLOW IS LAMINAR."},
      {1999.9f, 0, 19, "NOTE:  FLOW IS LAMINAR."},
      {3000, 70, 23, "NOTE:  FLOW IS IN CRITICAL REGION."},
      {2000.1f, 0, 19, "NOTE:  FLOW IS IN CRITICAL REGION."},
      {2000, 0, 0, ""},
      {4000, 70, 0, ""},
      {100000, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Reynolds " + std::to_string(c.reynolds) + " efficiency " +
                 std::to_string(c.efficiency));
    Harness h;
    h.AsIfStartedUp();
    h.run->Problem.Reynolds = c.reynolds;
    h.run->Problem.PumpEfficiency = c.efficiency;
    h.RunFrom(Step{StepKind::ShowResults, 0, &kLiquidRoad});
    const int lastResult = c.efficiency != 0 ? 22 : 18;
    EXPECT_EQ(h.Text(lastResult, 1, 4), c.efficiency != 0 ? "Year" : "Tota");
    for (int r = lastResult + 1; r <= 25; ++r) {
      EXPECT_EQ(h.Row(r), PadRow(r == c.noteRow ? c.note : "")) << "row " << r;
    }
  }
}

// Each cycle through form, results and menu returns to the run loop: a
// thousand of them leave the stack where one did.
TEST(LiquidWhatNextTest, ThousandRecalculationsDoNotGrowTheStack) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p.FlowGpm = 100;
  p.SpecificGravity = 1;
  p.Viscosity = 1;
  p.InsideDiameter = 2.067f;
  p.Roughness = 0.0018f;
  p.LineLength = 100;
  constexpr int kCycles = 1000;
  for (int i = 0; i < kCycles; ++i) {
    h.Key(Esc());  // identifier: the form ends
    h.Key("x");    // results screen
    h.Key("1");    // recalculate
  }
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);
  h.RunFrom(Step{StepKind::EditForm, kLiquidIdentifier, &kLiquidRoad});
  EXPECT_EQ(h.terminal.keysRead, 3 * kCycles);
  EXPECT_LT(h.terminal.stackHigh - h.terminal.stackLow, 64u * 1024u);
  EXPECT_EQ(h.CursorRow(), 2);  // back on the identifier after the last cycle
  EXPECT_EQ(h.Text(2, 39, 2), "=>");
}

}  // namespace
}  // namespace torvex
