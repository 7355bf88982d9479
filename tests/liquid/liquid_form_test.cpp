#include "liquid/liquid_form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "liquid/liquid_road.h"
#include "support/expected_screen.h"
#include "support/harness.h"
#include "support/problems.h"

namespace torvex {
namespace {

using testing::Enter;
using testing::Esc;
using testing::ExpectedScreen;
using testing::ExpectScreen;
using testing::F;
using testing::Harness;
using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;
using testing::kYellow;
using testing::PadRow;
using testing::RowWith;

void SetValidProblem(ProblemRecord& p) {
  testing::SetValidLiquidProblem(p);
}

// The form with every label and value, the rule and the identifier's help lines.
TEST(LiquidFormDrawTest, EveryCellOfTheForm) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  p.Identifier = "PUMP LINE 3";
  p.FlowGpm = 250;
  p.SpecificGravity = 0.85f;
  p.Temperature = 68;
  p.Viscosity = 0.5f;
  p.InsideDiameter = 12345678;
  p.Roughness = 0.0018f;
  p.LineLength = 100;
  p.EquivalentDiameters = -1.5f;  // the aid's counts may be negative
  p.PumpEfficiency = 70;
  p.PowerCost = 0.065f;
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);

  ExpectedScreen want;
  for (int r = 1; r <= 19; ++r) want.FillRow(r, ' ', kYellow, kBlue);
  want.FillRow(20, '\xC4', kRed, kBlack);
  for (int r = 21; r <= 25; ++r) want.FillRow(r, ' ', kWhite, kBlack);
  want.Put(19, 10, "ENTER accepts data entry.  ESC accepts screen.", kYellow, kBlue);
  // Labels from column 5; numbers in their standard text with the sign
  // position in column 41, the identifier as it stands from column 41.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Problem identifier", "PUMP LINE 3"},
      {"Flow rate, gpm", " 250"},
      {"Specific gravity", " .85"},
      {"Temperature, deg F", " 68"},
      {"Viscosity, cp", " .5"},
      {"Inside diameter, inches", " 1.234568E+07"},
      {"Absolute roughness, inches", " .0018"},
      {"Line length, feet", " 100"},
      {"Equivalent diameters of fittings", "-1.5"},
      {"Pump efficiency, per cent", " 70"},
      {"Cost of power, $/kwh", " .065"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = 2 + static_cast<int>(i);
    want.Put(row, 5, rows[i].first, kYellow, kBlue);
    want.Put(row, 41, rows[i].second, kYellow, kBlue);
  }
  want.Put(21, 10, "Anything descriptive of your problem.", kGreen, kBlack);
  want.Put(22, 10, "F10 exits from any point in this program.", kGreen, kBlack);
  ExpectScreen(h, want);
  EXPECT_EQ(h.screen.Foreground(), kYellow);
  EXPECT_EQ(h.screen.Background(), kBlue);
}

// Drawn over an aid's leftovers, the form writes its own cells only: the
// labels, the foot, and each number in the 13 cells a number can take.
TEST(LiquidFormDrawTest, DrawsOverWhatTheScreenHolds) {
  Harness h;
  h.AsIfStartedUp();
  h.run->Problem.FlowGpm = 5;
  h.screen.Clear();
  for (int r = 1; r <= 25; ++r) {
    h.screen.Locate(r, 1);
    h.screen.Print(std::string(80, 'X'));
  }
  DrawLiquidFormOverScreen(*h.run);
  EXPECT_EQ(h.Row(1), std::string(80, 'X'));
  EXPECT_EQ(h.Row(3), "XXXXFlow rate, gpm" + std::string(22, 'X') + " 5" + std::string(11, ' ') +
                          std::string(27, 'X'));
  EXPECT_EQ(h.Row(19), std::string(9, 'X') + "ENTER accepts data entry.  ESC accepts screen." +
                           std::string(25, 'X'));
  EXPECT_EQ(h.Row(20), std::string(80, '\xC4'));
  EXPECT_EQ(h.Row(23), PadRow(""));
}

// Enter through every field: the cursor, the help lines, HelpAid and the help
// key at each field, and the loop back to the identifier.
TEST(LiquidFormFlowTest, EnterThroughAllElevenFieldsReturnsToTheIdentifier) {
  struct FieldCase {
    int row;
    AidKind helpAid;  // HelpAid is never cleared: it keeps the last one set
    bool helpEnabled;
    std::vector<std::string> help;  // rows 21, 22, 23 from column 10
  };
  const std::vector<FieldCase> fields = {
      {2,
       AidKind::None,
       false,
       {"Anything descriptive of your problem.", "F10 exits from any point in this program."}},
      {3, AidKind::FlowUnits, true, {"Press F1 for help screen for flow units conversion"}},
      {4, AidKind::LiquidDensity, true, {"Press F1 for help screen for density conversion"}},
      {5, AidKind::LiquidDensity, false, {}},
      {6, AidKind::Viscosity, true, {"Press F1 for viscosity help screen"}},
      {7, AidKind::PipeSize, true, {"Press F1 for diameter help screen."}},
      {8,
       AidKind::PipeSize,
       false,
       {"Sample data:  ", "Commercial steel pipe  0.0018     Drawn tubing 0.00006",
        "Cast iron               .01       Concrete; .01 - .12 "}},
      {9, AidKind::PipeSize, false, {"Length of straight pipe not including valves and fittings"}},
      {10, AidKind::Fittings, true, {"You must press F1 to enter data here."}},
      {11,
       AidKind::Fittings,
       false,
       {"This is optional.  Leave zero if you don't want to", "calculate economics."}},
      {12, AidKind::Fittings, false, {"If you left pump efficiency zero leave this zero also."}},
      {2, AidKind::Fittings, false, {}},  // the second pass: no help of its own
  };
  Harness h;
  h.Key("x");  // title screen
  h.Type("L");
  int checked = 0;
  for (const FieldCase& f : fields) {
    h.Then([&h, &f, &checked] {
      SCOPED_TRACE("field row " + std::to_string(f.row));
      EXPECT_EQ(h.CursorRow(), f.row);
      EXPECT_EQ(h.CursorCol(), 41);
      EXPECT_EQ(h.Text(f.row, 39, 2), "=>");
      EXPECT_EQ(h.run->HelpAid, f.helpAid);
      EXPECT_EQ(h.screen.HelpKeyEnabled(), f.helpEnabled);
      for (int i = 0; i < 3; ++i) {
        const std::string line = i < static_cast<int>(f.help.size()) ? f.help[i] : "";
        EXPECT_EQ(h.Row(21 + i), RowWith(10, line)) << "help row " << 21 + i;
        if (!line.empty()) {
          EXPECT_EQ(h.At(21 + i, 10).Foreground, kGreen);
          EXPECT_EQ(h.At(21 + i, 10).Background, kBlack);
        }
      }
      EXPECT_EQ(h.Row(24), PadRow(""));
      EXPECT_EQ(h.Row(25), PadRow(""));
      // The cursor writes yellow on blue into the field.
      EXPECT_EQ(h.screen.Foreground(), kYellow);
      EXPECT_EQ(h.screen.Background(), kBlue);
      EXPECT_EQ(h.run->Problem.Reynolds, 0);  // nothing calculated
      ++checked;
    });
    h.Key(Enter());
  }
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(checked, static_cast<int>(fields.size()));
  EXPECT_EQ(h.terminal.beeps, 0);
}

// The temperature takes a leading minus; the flow rate keeps refusing it.
TEST(LiquidFormFlowTest, OnlyTheTemperatureTakesAMinus) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);
  h.Key(Enter());     // identifier
  h.Type("-5\r");     // flow rate: the minus beeps
  h.Key(Enter());     // specific gravity
  h.Type("-40\x1b");  // temperature
  h.RunFrom(Step{StepKind::EditForm, kLiquidIdentifier, &kLiquidRoad});
  EXPECT_EQ(h.terminal.beeps, 1);
  EXPECT_EQ(h.run->Problem.FlowGpm, 5);
  EXPECT_EQ(h.run->Problem.Temperature, -40);
}

// A field left untouched keeps its text exactly as it stands: 5 typed into the
// flow rate from column 41 stays there when the flow rate is passed again.
TEST(LiquidFormFlowTest, AnUntouchedFieldKeepsItsTextAsItStands) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);
  h.Key(Enter());                               // identifier
  h.Type("5\r");                                // flow rate
  for (int i = 0; i < 10; ++i) h.Key(Enter());  // round to the flow rate again
  h.Key(Enter());
  h.Then([&] { EXPECT_EQ(h.Text(3, 39, 6), "  5   "); });
  h.Key(Esc());
  h.RunFrom(Step{StepKind::EditForm, kLiquidIdentifier, &kLiquidRoad});
  EXPECT_EQ(h.run->Problem.FlowGpm, 5);
}

// A field emptied with Backspace and left with ENTER keeps its value and shows
// it again, from the column where typing starts.
TEST(LiquidFormFlowTest, AFieldEmptiedWithBackspaceShowsTheValueItKeeps) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.run->Problem.FlowGpm = 1234567890.0f;  // shown as 1.234568E+09, the widest text
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);
  h.Type("AB\b\b\r");  // identifier
  h.Type("5\b\r");     // flow rate
  h.Then([&] {
    EXPECT_EQ(h.Text(2, 39, 11), "  LINE 7   ");
    EXPECT_EQ(h.Text(3, 39, 17), "  1.234568E+09   ");
    EXPECT_EQ(h.CursorRow(), 4);
  });
  h.Key(Esc());  // specific gravity: the form ends
  h.RunFrom(Step{StepKind::EditForm, kLiquidIdentifier, &kLiquidRoad});
  EXPECT_EQ(h.run->Problem.Identifier, "LINE 7");
  EXPECT_EQ(h.run->Problem.FlowGpm, 1234567890);
}

// A short value typed over the widest number text leaves nothing of it: "5"
// over 1.234568E+09 shows 5 alone.
TEST(LiquidFormFlowTest, AShortValueOverALongOneLeavesNothingOfIt) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.run->Problem.FlowGpm = 1234567890.0f;
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);
  h.Key(Enter());  // identifier
  h.Type("5\r");
  h.Then([&] { EXPECT_EQ(h.Text(3, 38, 43), "   5" + std::string(39, ' ')); });
  h.Key(Esc());
  h.RunFrom(Step{StepKind::EditForm, kLiquidIdentifier, &kLiquidRoad});
  EXPECT_EQ(h.run->Problem.FlowGpm, 5);
}

// The identifier takes the 40 columns from 41 to the end of its row: a text of
// 50 characters is kept to 40 with a bell for each beyond, and Ctrl-L, Ctrl-K
// and Ctrl-J, refused with the bell, neither clear the form nor move the
// typing. The flow-rate label under it stays whole, on every redraw.
TEST(LiquidFormFlowTest, TheIdentifierIsKeptToItsRowAndControlKeysAreRefused) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);
  std::string typed;
  for (int i = 0; i < 50; ++i) typed += static_cast<char>('A' + i % 26);
  h.Type("\x0c\x0b\x0a" + typed + "\r");
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 13);
    EXPECT_EQ(h.Text(2, 41, 40), typed.substr(0, 40));
    EXPECT_EQ(h.Text(3, 1, 38), "    Flow rate, gpm" + std::string(20, ' '));
    EXPECT_EQ(h.CursorRow(), 3);
  });
  h.Key(Esc());
  h.RunFrom(Step{StepKind::EditForm, kLiquidIdentifier, &kLiquidRoad});
  EXPECT_EQ(h.run->Problem.Identifier, typed.substr(0, 40));
  // Recalculate draws the form again: the identifier stays on its row.
  h.screen.Clear();
  DrawLiquidFormOverScreen(*h.run);
  EXPECT_EQ(h.Text(2, 41, 40), typed.substr(0, 40));
  EXPECT_EQ(h.Row(3), RowWith(5, "Flow rate, gpm" + std::string(22, ' ') + " 100"));
}

// ESC right after typing: the value is stored before the test, which still
// fails (inside diameter 0); the redrawn form shows it.
TEST(LiquidFormFlowTest, ValueEndedByEscIsStoredBeforeTheTest) {
  Harness h;
  h.Key("x");
  h.Type("L");
  h.Key(Enter());
  h.Type("250");
  h.Key(Esc());
  h.Then([&] { EXPECT_EQ(h.Text(10, 10, 22), "An essential entry has"); });
  h.Key("k");
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.run->Problem.FlowGpm, 250);
  EXPECT_EQ(h.Text(3, 41, 5), " 250 ");
  EXPECT_EQ(h.CursorRow(), 2);
}

// ESC on the fittings field moves on like any key; the form ends on the next.
TEST(LiquidFormFlowTest, EscOnTheFittingsFieldMovesOn) {
  Harness h;
  h.Key("x");
  h.Type("L");
  h.Key(Enter());                                             // identifier
  h.Type("100\r");                                            // flow
  h.Key(Enter());                                             // specific gravity 1
  h.Key(Enter());                                             // temperature
  h.Key(Enter());                                             // viscosity 1
  h.Type("2.067\r");                                          // inside diameter
  h.Key(Enter());                                             // roughness
  h.Key(Enter());                                             // line length 100
  h.Then([&] { h.run->Problem.EquivalentDiameters = 340; });  // as the aid would leave it
  h.Key(Esc());                                               // fittings
  h.Then([&] {
    EXPECT_EQ(h.CursorRow(), 11);
    EXPECT_EQ(h.Text(10, 39, 7), "   340 ");  // arrow erased, value shown
    EXPECT_EQ(h.Row(21), RowWith(10, "This is optional.  Leave zero if you don't want to"));
  });
  h.Key(Esc());  // pump efficiency: the form ends, the results follow
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.Text(1, 1, 17), "CALCULATION DATE:");
  EXPECT_NE(h.run->Problem.Reynolds, 0);
}

// F1 on a field with an aid abandons the field: nothing typed is stored, and
// the help key is off again by the time the dispatch waits for a key.
TEST(LiquidFormFlowTest, F1OnAnAidFieldAbandonsTheField) {
  struct Case {
    int enters;  // ENTERs from the identifier to the field
    std::string typed;
    AidKind helpAid;
    float ProblemRecord::*field;
    float kept;  // what NewLiquidProblem set
  };
  for (const Case& c : {Case{1, "25", AidKind::FlowUnits, &ProblemRecord::FlowGpm, 0},
                        Case{2, ".8", AidKind::LiquidDensity, &ProblemRecord::SpecificGravity, 1},
                        Case{4, "3", AidKind::Viscosity, &ProblemRecord::Viscosity, 1},
                        Case{5, "4", AidKind::PipeSize, &ProblemRecord::InsideDiameter, 0},
                        Case{8, "", AidKind::Fittings, &ProblemRecord::EquivalentDiameters, 0}}) {
    SCOPED_TRACE(c.enters);
    Harness h;
    h.Key("x");
    h.Type("L");
    for (int i = 0; i < c.enters; ++i) h.Key(Enter());
    h.Type(c.typed);
    h.Key(F(1));
    bool reached = false;
    h.Then([&] {
      EXPECT_FALSE(h.screen.HelpKeyEnabled());
      EXPECT_EQ(h.run->HelpAid, c.helpAid);
      EXPECT_EQ(h.run->Problem.*c.field, c.kept);
      reached = true;
    });
    h.Key(testing::F(5));  // whatever the aid makes of it, the script ends here
    EXPECT_FALSE(h.RunProgram());
    EXPECT_TRUE(reached);
  }
}

TEST(LiquidFormTest, NewProblemSetsTheDefaultsAndKeepsIdentifierAndTemperature) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  SetValidProblem(p);
  p.Identifier = "KEEP ME";
  p.Temperature = 77;
  p.Roughness = 0.5f;
  p.EquivalentDiameters = 340;
  p.PumpEfficiency = 70;
  p.PowerCost = 0.1f;
  p.LineLength = 999;
  for (auto& count : h.run->FittingCounts) count = 3;
  h.RunFrom(Step{StepKind::NewProblem, 0, &kLiquidRoad});

  EXPECT_EQ(p.Identifier, "KEEP ME");
  EXPECT_EQ(p.Temperature, 77);
  EXPECT_EQ(p.FlowGpm, 0);
  EXPECT_EQ(p.SpecificGravity, 1);
  EXPECT_EQ(p.Viscosity, 1);
  EXPECT_EQ(p.InsideDiameter, 0);
  EXPECT_EQ(p.Roughness, 0.0018f);
  EXPECT_EQ(p.LineLength, 100);
  EXPECT_EQ(p.EquivalentDiameters, 0);
  EXPECT_EQ(p.PumpEfficiency, 0);
  EXPECT_EQ(p.PowerCost, 0);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(h.run->FittingCounts[i], 0) << "slot " << i;
  // A clean screen with the form, the cursor on the identifier.
  EXPECT_EQ(h.Row(1), PadRow(""));
  EXPECT_EQ(h.Row(2),
            RowWith(5, "Problem identifier").substr(0, 38) + "=>KEEP ME" + std::string(33, ' '));
  EXPECT_EQ(h.Text(5, 41, 4), " 77 ");
  EXPECT_EQ(h.Text(8, 41, 7), " .0018 ");
  EXPECT_EQ(h.Text(9, 41, 5), " 100 ");
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 41);
}

}  // namespace
}  // namespace torvex
