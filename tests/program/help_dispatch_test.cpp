#include "program/help_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/road_list.h"
#include "gas/gas_form.h"
#include "gas/gas_road.h"
#include "liquid/liquid_form.h"
#include "liquid/liquid_road.h"
#include "support/harness.h"

namespace torvex {
namespace {

using testing::Enter;
using testing::Esc;
using testing::F;
using testing::Harness;
using testing::PadRow;
using testing::RowWith;

// Past the title screen, liquid flow, and ENTER through the fields before the
// given one.
void OpenLiquidFormAt(Harness& h, int row) {
  h.Key(Enter());
  h.Type("L");
  for (int r = kLiquidIdentifier; r < row; ++r) h.Key(Enter());
}

// Past the title screen, gas flow, and ENTER through the fields before the
// given one.
void OpenGasFormAt(Harness& h, int row) {
  h.Key(Enter());
  h.Type("G");
  for (int r = kGasIdentifier; r < row; ++r) h.Key(Enter());
}

// F1 on a fittings field, then in the aid 2 of slot 1 on page 1 and 4 of
// slot 23 on page 2: 2 x 340 + 4 x 30 = 800 equivalent diameters.
void FittingsAidWithTwoFittings(Harness& h) {
  h.Key(F(1));
  h.Then([&] {
    EXPECT_EQ(h.Text(1, 1, 16), "Valve or fitting");
    EXPECT_FALSE(h.screen.HelpKeyEnabled());
  });
  h.Type("2");  // slot 1
  h.Key(Enter());
  h.Key(Esc());
  for (int i = 0; i < 6; ++i) h.Key(Enter());  // slots 17 to 22
  h.Type("4");                                 // slot 23
  h.Key(Esc());
}

// The liquid form with 250 gpm typed, once round every field and back on the
// identifier, then ENTER to the flow rate again.
void OpenLiquidFlowSecondPass(Harness& h) {
  OpenLiquidFormAt(h, kLiquidFlow);
  h.Type("250\r");
  for (int r = kLiquidGravity; r <= kLiquidPowerCost; ++r) h.Key(Enter());
  h.Key(Enter());  // identifier, second pass
}

// F1 on the flow rate, and the flow units aid's keys.
void FlowUnitsAid(Harness& h, const char* keys) {
  h.Key(F(1));
  h.Then([&h] {
    EXPECT_EQ(h.Text(18, 15, 29), "Which are your units of flow?");
    EXPECT_FALSE(h.screen.HelpKeyEnabled());
  });
  h.Type(keys);
}

// The liquid form drawn on a cleared screen.
void ExpectLiquidFormOnACleanScreen(Harness& h) {
  EXPECT_EQ(h.Row(14), std::string(80, ' '));
  EXPECT_EQ(h.Text(3, 5, 14), "Flow rate, gpm");
}

// After every liquid aid, whatever was chosen in it, the form shows every
// line it draws: the labels, the foot and its rule, and under the resumed
// field's help line (which replaces the identifier's whole: no "em." of
// "problem." after a shorter line) the form's "F10 exits" line on row 22.
TEST(HelpDispatchTest, TheFormAfterAnAidShowsEveryLineItDraws) {
  struct Case {
    int Row;
    std::string AidKeys;  // the aid's keys up to its end
    const char* Help;
  };
  const std::vector<Case> cases = {
      {kLiquidFlow, "9", "Press F1 for help screen for flow units conversion"},
      {kLiquidFlow, "11440\r", "Press F1 for help screen for flow units conversion"},
      {kLiquidGravity, "9", "Press F1 for help screen for density conversion"},
      {kLiquidGravity, "162.4\r", "Press F1 for help screen for density conversion"},
      {kLiquidViscosity, "10\r60\r2\r200\r100\x1bx", "Press F1 for viscosity help screen"},
      {kLiquidDiameter, "4a", "Press F1 for diameter help screen."},
      {kLiquidFittings, "\x1b\x1b", "You must press F1 to enter data here."},
  };
  const char* const labels[] = {
      "Problem identifier",         "Flow rate, gpm",      "Specific gravity",
      "Temperature, deg F",         "Viscosity, cp",       "Inside diameter, inches",
      "Absolute roughness, inches", "Line length, feet",   "Equivalent diameters of fittings",
      "Pump efficiency, per cent",  "Cost of power, $/kwh"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Help) + " after " + c.AidKeys);
    Harness h;
    OpenLiquidFormAt(h, c.Row);
    h.Key(F(1));
    h.Type(c.AidKeys);
    h.Then([&] {
      EXPECT_EQ(h.CursorRow(), c.Row);
      for (int row = 2; row <= 12; ++row) {
        const std::string label = labels[row - 2];
        EXPECT_EQ(h.Text(row, 5, static_cast<int>(label.size())), label) << "row " << row;
      }
      EXPECT_EQ(h.Row(19), RowWith(10, "ENTER accepts data entry.  ESC accepts screen."));
      EXPECT_EQ(h.Row(20), std::string(80, '\xC4'));
      EXPECT_EQ(h.Row(21), RowWith(10, c.Help));
      EXPECT_EQ(h.Row(22), RowWith(10, "F10 exits from any point in this program."));
      for (int row = 23; row <= 25; ++row) EXPECT_EQ(h.Row(row), PadRow("")) << "row " << row;
    });
    EXPECT_FALSE(h.RunProgram());
    EXPECT_TRUE(h.terminal.script.empty());
  }
}

// Each aid fills its field, and the form of the road comes back, drawn
// afresh, waiting on that field again with the aid's answer shown; ENTER keeps
// the answer and moves on.
TEST(HelpDispatchTest, EachAidFillsItsFieldAndEditingResumesThere) {
  struct Case {
    const char* What;
    const Road* OnRoad;
    void (*OpenForm)(Harness& h);  // up to the field, before F1
    void (*UseAid)(Harness& h);    // F1 and the aid's keys, with checks inside the aid
    float ProblemRecord::*Field;
    float Value;
    float Tolerance;
    int Row;
    std::string Shown;              // after the arrow, from the column after it
    std::vector<std::string> Help;  // rows 21 and on, from column 10
    AidKind Aid;
    int NextRow;               // after ENTER
    bool NextHasAid;           // F1 is live again there
    void (*Also)(Harness& h);  // what else the form shows, or null
  };
  const std::vector<Case> cases = {
      {"liquid fittings",
       &kLiquidRoad,
       [](Harness& h) { OpenLiquidFormAt(h, kLiquidFittings); },
       FittingsAidWithTwoFittings,
       &ProblemRecord::EquivalentDiameters,
       800,
       0,
       kLiquidFittings,
       " 800 ",
       {"You must press F1 to enter data here."},
       AidKind::Fittings,
       kLiquidEfficiency,
       false,
       [](Harness& h) {
         EXPECT_EQ(h.run->FittingCounts[1], 2.0f);
         EXPECT_EQ(h.run->FittingCounts[23], 4.0f);
         EXPECT_EQ(h.Text(10, 5, 32), "Equivalent diameters of fittings");
         EXPECT_EQ(h.Row(14), std::string(80, ' '));
       }},
      {"liquid diameter",
       &kLiquidRoad,
       [](Harness& h) { OpenLiquidFormAt(h, kLiquidDiameter); },
       [](Harness& h) {
         h.Key(F(1));
         h.Then([&h] {
           EXPECT_EQ(h.Text(1, 50, 25), "SELECT PIPE SCHEDULE     ");
           EXPECT_FALSE(h.screen.HelpKeyEnabled());
         });
         h.Type("4a");
       },
       &ProblemRecord::InsideDiameter,
       0.622f,
       0,
       kLiquidDiameter,
       " .622 ",
       {"Press F1 for diameter help screen."},
       AidKind::PipeSize,
       kLiquidRoughness,
       false,
       [](Harness& h) {
         EXPECT_EQ(h.Text(7, 5, 23), "Inside diameter, inches");
         // The selector's panel was blanked and the form drawn over it (the
         // form itself reaches column 50 only from row 19 down).
         for (int row = 1; row <= 18; ++row) {
           EXPECT_EQ(h.Text(row, 50, 25), std::string(25, ' ')) << "row " << row;
         }
       }},
      {"liquid flow units, escape back: the flow is kept",
       &kLiquidRoad,
       OpenLiquidFlowSecondPass,
       [](Harness& h) { FlowUnitsAid(h, "9"); },
       &ProblemRecord::FlowGpm,
       250,
       0,
       kLiquidFlow,
       " 250 ",
       {"Press F1 for help screen for flow units conversion"},
       AidKind::FlowUnits,
       kLiquidGravity,
       true,
       ExpectLiquidFormOnACleanScreen},
      {"liquid flow units, cubic meters per hour",
       &kLiquidRoad,
       OpenLiquidFlowSecondPass,
       [](Harness& h) { FlowUnitsAid(h, "760\r"); },
       &ProblemRecord::FlowGpm,
       264.2f,
       0,
       kLiquidFlow,
       " 264.2 ",
       {"Press F1 for help screen for flow units conversion"},
       AidKind::FlowUnits,
       kLiquidGravity,
       true,
       ExpectLiquidFormOnACleanScreen},
      {"liquid density",
       &kLiquidRoad,
       [](Harness& h) { OpenLiquidFormAt(h, kLiquidGravity); },
       [](Harness& h) {
         h.Key(F(1));
         h.Then([&h] { EXPECT_EQ(h.Text(13, 10, 32), "Which are your units of density?"); });
         h.Type("131.2\r");  // lbm/ft^3: half as dense as water
       },
       &ProblemRecord::SpecificGravity,
       0.5f,
       0,
       kLiquidGravity,
       " .5 ",
       {"Press F1 for help screen for density conversion"},
       AidKind::LiquidDensity,
       kLiquidTemperature,
       false,
       [](Harness& h) {
         ExpectLiquidFormOnACleanScreen(h);
         EXPECT_EQ(h.Text(15, 10, 6), std::string(6, ' '));  // the aid's prompt is gone
       }},
      // 10 cp at 60 deg F and 2 cp at 200 deg F give 5.815827 cp at 100 deg F.
      {"liquid viscosity",
       &kLiquidRoad,
       [](Harness& h) { OpenLiquidFormAt(h, kLiquidViscosity); },
       [](Harness& h) {
         h.Key(F(1));
         h.Then([&h] {
           EXPECT_EQ(h.Text(6, 1, 29), "Viscosity at first temp, cp: ");
           EXPECT_FALSE(h.screen.HelpKeyEnabled());
         });
         h.Type("10\r60\r2\r200\r100\x1b");
         h.Then([&h] { EXPECT_EQ(h.Text(23, 25, 22), "Press any key to exit."); });
         h.Key("x");
       },
       &ProblemRecord::Viscosity,
       5.815827f,
       1e-6f,
       kLiquidViscosity,
       " 5.815827 ",
       {"Press F1 for viscosity help screen"},
       AidKind::Viscosity,
       kLiquidDiameter,
       true,
       [](Harness& h) {
         ExpectLiquidFormOnACleanScreen(h);
         EXPECT_EQ(h.Text(15, 1, 13), std::string(13, ' '));  // the result line is gone
       }},
      // The pipe-size selector draws its panel over the gas form; the form is
      // then drawn on a cleared screen.
      {"gas diameter",
       &kGasRoad,
       [](Harness& h) { OpenGasFormAt(h, kGasDiameter); },
       [](Harness& h) {
         h.Key(F(1));
         h.Then([&h] {
           EXPECT_EQ(h.Text(1, 50, 25), "SELECT PIPE SCHEDULE     ");
           EXPECT_EQ(h.Text(10, 5, 28), "Line inside diameter, inches");  // the form beside it
           EXPECT_FALSE(h.screen.HelpKeyEnabled());
         });
         h.Type("4a");
       },
       &ProblemRecord::InsideDiameter,
       0.622f,
       0,
       kGasDiameter,
       " .622 ",
       {"Print F1 for diameter help screen."},
       AidKind::PipeSize,
       kGasLength,
       false,
       [](Harness& h) {
         for (int row = 1; row <= 25; ++row) {
           if (row != 19 && row != 20) {
             EXPECT_EQ(h.Text(row, 50, 31), std::string(31, ' ')) << "row " << row;
           }
         }
       }},
      // At 60 deg F, 14.696 psia and Z 1, 0.1 lb/ft^3 x 379.46 / 28.9644 =
      // 1.310091.
      {"gas density",
       &kGasRoad,
       [](Harness& h) {
         h.Key(Enter());
         h.Type("G\r60\r\r\r");  // identifier, temperature 60, pressure, compressibility
       },
       [](Harness& h) {
         h.Key(F(1));
         h.Then([&h] {
           EXPECT_EQ(h.Row(1), RowWith(1, "Enter gas density, lb/ft^3 "));
           EXPECT_EQ(h.Row(6), RowWith(1, ""));  // on a clean screen
           EXPECT_FALSE(h.screen.HelpKeyEnabled());
         });
         h.Type(".1\r");
       },
       &ProblemRecord::SpecificGravity,
       1.310091f,
       0,
       kGasGravity,
       " 1.310091 ",
       {"Press F1 to input density in lb/ft^3.", "Make sure pressure is non-zero."},
       AidKind::GasDensity,
       kGasFlowUnits,
       false,
       [](Harness& h) { EXPECT_EQ(h.Text(7, 5, 26), "Flow units:  SCFM or lb/hr"); }},
      {"gas fittings",
       &kGasRoad,
       [](Harness& h) {
         OpenGasFormAt(h, kGasFittings);
         h.Then([&h] { EXPECT_EQ(h.Text(12, 38, 5), "=> 0 "); });
       },
       FittingsAidWithTwoFittings,
       &ProblemRecord::EquivalentDiameters,
       800,
       0,
       kGasFittings,
       " 800 ",
       {"You must press F1 to enter data here."},
       AidKind::Fittings,
       kGasRoughness,
       false,
       [](Harness& h) {
         EXPECT_EQ(h.run->FittingCounts[23], 4.0f);
         EXPECT_EQ(h.Text(12, 5, 32), "Equivalent diameters of fittings");
         EXPECT_EQ(h.Row(15), std::string(80, ' '));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Harness h;
    c.OpenForm(h);
    c.UseAid(h);
    const int arrow = c.OnRoad == &kLiquidRoad ? 39 : 38;  // two columns left of the values
    const auto width = static_cast<int>(c.Shown.size()) + 2;
    int reached = 0;
    h.Then([&] {
      ++reached;
      EXPECT_NEAR(h.run->Problem.*c.Field, c.Value, c.Tolerance);
      EXPECT_EQ(h.Text(c.Row, arrow, width), "=>" + c.Shown);
      EXPECT_EQ(h.CursorRow(), c.Row);
      EXPECT_EQ(h.CursorCol(), arrow + 2);
      EXPECT_EQ(h.Row(1), std::string(80, ' '));
      for (std::size_t i = 0; i < c.Help.size(); ++i) {
        EXPECT_EQ(h.Row(21 + static_cast<int>(i)), RowWith(10, c.Help[i]));
      }
      EXPECT_TRUE(h.screen.HelpKeyEnabled());
      EXPECT_EQ(h.run->HelpAid, c.Aid);
      if (c.Also != nullptr) c.Also(h);
    });
    h.Key(Enter());
    h.Then([&] {
      ++reached;
      EXPECT_EQ(h.Text(c.Row, arrow, width), "  " + c.Shown);  // the answer kept
      EXPECT_EQ(h.CursorRow(), c.NextRow);
      EXPECT_EQ(h.Text(c.NextRow, arrow, 2), "=>");
      EXPECT_EQ(h.screen.HelpKeyEnabled(), c.NextHasAid);
      EXPECT_NEAR(h.run->Problem.*c.Field, c.Value, c.Tolerance);
    });
    EXPECT_FALSE(h.RunProgram());
    EXPECT_TRUE(h.terminal.script.empty());
    EXPECT_NEAR(h.run->Problem.*c.Field, c.Value, c.Tolerance);
    EXPECT_EQ(h.terminal.beeps, 0);
    EXPECT_EQ(reached, 2);
  }
}

// F10 from any point inside either aid leaves the program with its log line.
TEST(HelpDispatchTest, F10LeavesFromInsideEachAid) {
  struct Case {
    const char* What;
    int Field;
    std::vector<std::string> Keys;  // after F1
  };
  const std::vector<Case> cases = {
      {"size selector, schedule menu", kLiquidDiameter, {}},
      {"size selector, size prompt", kLiquidDiameter, {"6"}},
      {"fittings, page 1 mid-entry", kLiquidFittings, {"1"}},
      {"fittings, page 2", kLiquidFittings, {Esc(), Enter()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Harness h;
    h.run->Problem.Identifier = "unused";
    OpenLiquidFormAt(h, c.Field);
    h.Key(F(1));
    for (const std::string& key : c.Keys) h.Key(key);
    h.Key(F(10));
    EXPECT_TRUE(h.RunProgram());
    EXPECT_EQ(h.Text(16, 1, 27), "TIME SPENT IN THIS PROGRAM ");
    EXPECT_FALSE(h.LogContents().empty());
    EXPECT_EQ(h.run->Problem.InsideDiameter, 0.0f);
    EXPECT_EQ(h.run->Problem.EquivalentDiameters, 0.0f);
  }
}

TEST(HelpDispatchTest, F1InsideTheSizeSelectorIsAnOrdinaryKey) {
  Harness h;
  OpenLiquidFormAt(h, kLiquidDiameter);
  h.Key(F(1));
  long bells = 0;
  h.Then([&] { bells = h.screen.BellCount(); });
  h.Key(F(1));  // at the schedule menu
  h.Type("4");
  h.Key(F(1));  // at the size prompt
  h.Type("a");
  h.Then([&] {
    EXPECT_EQ(h.screen.BellCount(), bells + 2);
    EXPECT_EQ(h.run->Problem.InsideDiameter, 0.622f);
    EXPECT_EQ(h.CursorRow(), 7);
  });
  EXPECT_FALSE(h.RunProgram());
  EXPECT_TRUE(h.terminal.script.empty());
}

// A longer diameter typed first, then the selector's shorter one (schedule 20,
// 30 inch: 29): the field shows 29 alone, nothing of 19.624 after it, while it
// is edited again and after ENTER; the liquid form is drawn over the screen,
// the gas form on a cleared one.
TEST(HelpDispatchTest, TheSelectorsDiameterStandsAloneInTheField) {
  struct Case {
    const char* What;
    void (*OpenForm)(Harness& h, int row);
    int Row;
    int FirstRow;
    int LastRow;
    int ValueColumn;
  };
  const Case cases[] = {
      {"liquid", OpenLiquidFormAt, kLiquidDiameter, kLiquidIdentifier, kLiquidPowerCost, 41},
      {"gas", OpenGasFormAt, kGasDiameter, kGasIdentifier, kGasRoughness, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Harness h;
    c.OpenForm(h, c.Row);
    h.Type("19.624\r");
    // Round the form to the diameter again.
    for (int r = c.Row + 1; r <= c.LastRow; ++r) h.Key(Enter());
    for (int r = c.FirstRow; r < c.Row; ++r) h.Key(Enter());
    h.Then([&] {
      EXPECT_EQ(h.CursorRow(), c.Row);
      EXPECT_EQ(h.Text(c.Row, c.ValueColumn, 7), "19.624 ");  // as typed
    });
    h.Key(F(1));
    h.Type("2I");
    const std::string alone = " 29" + std::string(10, ' ');
    h.Then([&] {
      EXPECT_EQ(h.Text(c.Row, c.ValueColumn - 2, 2), "=>");
      EXPECT_EQ(h.Text(c.Row, c.ValueColumn, 13), alone);
    });
    h.Key(Enter());
    h.Then([&] {
      EXPECT_EQ(h.Text(c.Row, c.ValueColumn - 2, 15), "  " + alone);
      EXPECT_EQ(h.run->Problem.InsideDiameter, 29.0f);
    });
    EXPECT_FALSE(h.RunProgram());
    EXPECT_TRUE(h.terminal.script.empty());
  }
}

TEST(HelpDispatchTest, F1InsideTheFittingsAidIsRefusedByTheCountField) {
  Harness h;
  OpenLiquidFormAt(h, kLiquidFittings);
  h.Key(F(1));
  long bells = 0;
  h.Then([&] { bells = h.screen.BellCount(); });
  h.Key(F(1));  // slot 1, before typing
  h.Type("3");
  h.Key(F(1));  // slot 1, after typing
  h.Key(Esc());
  h.Key(F(1));  // slot 17
  h.Key(Esc());
  h.Then([&] {
    EXPECT_EQ(h.screen.BellCount(), bells + 3);
    EXPECT_EQ(h.run->FittingCounts[1], 3.0f);
    EXPECT_EQ(h.run->Problem.EquivalentDiameters, 3 * 340.0f);
    EXPECT_EQ(h.Text(10, 39, 8), "=> 1020 ");
  });
  EXPECT_FALSE(h.RunProgram());
  EXPECT_TRUE(h.terminal.script.empty());
}

// With the pressure 0 no density can be asked for: the bell, the specific
// gravity kept, and the form back at the specific gravity.
TEST(HelpDispatchTest, GasDensityAidWithZeroPressureKeepsTheSpecificGravity) {
  Harness h;
  h.Key(Enter());
  h.Type("G\r\r0\r\r");  // identifier, temperature, pressure 0, compressibility
  h.Key(F(1));
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 1);
    EXPECT_EQ(h.run->Problem.SpecificGravity, 1);
    EXPECT_EQ(h.Text(4, 40, 3), " 0 ");
    EXPECT_EQ(h.Text(6, 38, 5), "=> 1 ");
    EXPECT_EQ(h.CursorRow(), 6);
    EXPECT_TRUE(h.screen.HelpKeyEnabled());
  });
  EXPECT_FALSE(h.RunProgram());
  EXPECT_TRUE(h.terminal.script.empty());
}

// F1 is trapped only on the gas form's three aid fields: elsewhere, and on
// the flow rate in particular, the numeric editor refuses it like any key.
TEST(HelpDispatchTest, F1IsAnOrdinaryKeyOnTheOtherGasFields) {
  for (int row : {kGasTemperature, kGasPressure, kGasCompressibility, kGasFlowUnits, kGasFlow,
                  kGasViscosity, kGasLength, kGasRoughness}) {
    SCOPED_TRACE("row " + std::to_string(row));
    Harness h;
    OpenGasFormAt(h, row);
    h.Key(F(1));
    h.Then([&] {
      EXPECT_EQ(h.terminal.beeps, 1);
      EXPECT_EQ(h.CursorRow(), row);
      EXPECT_EQ(h.Text(row, 38, 2), "=>");
    });
    EXPECT_FALSE(h.RunProgram());
    EXPECT_TRUE(h.terminal.script.empty());
  }
}

// A field that names no aid: nothing runs, nothing is drawn, and the form
// of the step's road resumes at its identifier.
TEST(HelpDispatchTest, NoAidResumesAtTheIdentifier) {
  for (const Road* road : Roads()) {
    SCOPED_TRACE(road->Name);
    Harness h;
    h.screen.Locate(5, 7);
    h.screen.Print("what the screen showed");
    const ScreenBuffer before = h.screen.Buffer();
    h.run->HelpAid = AidKind::None;
    h.screen.EnableHelpKey(true);
    EXPECT_EQ(HelpDispatch(*h.run, Step{StepKind::HelpDispatch, 7, road}),
              (Step{StepKind::EditForm, road->FirstRow, road}));
    EXPECT_EQ(h.screen.Buffer().Cells, before.Cells);
    EXPECT_EQ(h.CursorRow(), before.CursorRow);
    EXPECT_EQ(h.CursorCol(), before.CursorCol);
    EXPECT_EQ(h.terminal.keysRead, 0);
    EXPECT_FALSE(h.screen.HelpKeyEnabled());
  }
}

// F10 from inside the flow, density and viscosity aids leaves the program;
// only the viscosity aid, once its result is shown, has written its field.
TEST(HelpDispatchTest, F10LeavesFromInsideTheLiquidUnitAids) {
  struct Case {
    const char* What;
    int Field;
    std::vector<std::string> Keys;  // after F1
    float Viscosity;
  };
  const std::vector<Case> cases = {
      {"flow units menu", kLiquidFlow, {}, 1},
      {"flow rate prompt", kLiquidFlow, {"3", "1"}, 1},
      {"density menu", kLiquidGravity, {}, 1},
      {"density prompt", kLiquidGravity, {"2", "9"}, 1},
      {"lighter than water?", kLiquidGravity, {"3", "9", Enter()}, 1},
      {"viscosity entry", kLiquidViscosity, {"5", Enter(), "7"}, 1},
      // 5 cp at 0 deg F and 2 cp at 9 deg F, wanted at 0 deg F.
      {"viscosity result", kLiquidViscosity, {"5", Enter(), Enter(), "2", Enter(), "9", Esc()}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Harness h;
    OpenLiquidFormAt(h, c.Field);
    h.Key(F(1));
    for (const std::string& key : c.Keys) h.Key(key);
    h.Key(F(10));
    EXPECT_TRUE(h.RunProgram());
    EXPECT_EQ(h.Text(16, 1, 27), "TIME SPENT IN THIS PROGRAM ");
    EXPECT_FALSE(h.LogContents().empty());
    EXPECT_EQ(h.run->Problem.FlowGpm, 0.0f);
    EXPECT_EQ(h.run->Problem.SpecificGravity, 1.0f);
    EXPECT_NEAR(h.run->Problem.Viscosity, c.Viscosity, 1e-5f);
  }
}

}  // namespace
}  // namespace torvex
