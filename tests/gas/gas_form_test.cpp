#include "gas/gas_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gas/gas_road.h"
#include "support/expected_screen.h"
#include "support/harness.h"
#include "support/problems.h"

namespace torvex {
namespace {

using namespace testing;

void SetValidProblem(ProblemRecord& p) {
  SetValidGasProblem(p);
}

// The form rows: label from column 5, value from column 40.
std::string FormRow(const std::string& label, const std::string& value) {
  std::string s(4, ' ');
  s += label;
  s.resize(39, ' ');
  return PadRow(s + value);
}

// From the title screen to a fresh gas form.
void OpenGasForm(Harness& h) {
  h.Key("x");
  h.Type("G");
}

// Every label and value, the rule, the band and the identifier's help line;
// drawn over a full screen, which the form clears first. With flow units 2 the
// flow rate shown is the lb/hr one, and no unit text is drawn.
TEST(GasFormDrawTest, EveryCellOfTheForm) {
  Harness h;
  h.AsIfStartedUp();
  for (int r = 1; r <= 25; ++r) {
    h.screen.Locate(r, 1);
    h.screen.Print(std::string(80, 'X'));
  }
  ProblemRecord& p = h.run->Problem;
  p.Identifier = "NATURAL GAS 2";
  p.Temperature = 68;
  p.Pressure = 114.7f;
  p.Compressibility = 0.95f;
  p.SpecificGravity = 0.65f;
  p.GasFlowUnits = 2;
  p.FlowScfm = 1000;
  p.FlowLbHr = 12345678;
  p.Viscosity = 0.011f;
  p.InsideDiameter = 6.065f;
  p.LineLength = 0;
  p.EquivalentDiameters = -1.5f;  // the aid's counts may be negative
  p.Roughness = 0.0018f;
  ClearAndDrawGasForm(*h.run);

  ExpectedScreen want;
  for (int r = 1; r <= 19; ++r) want.FillRow(r, ' ', kYellow, kBlue);
  want.FillRow(20, '\xC4', kRed, kBlack);
  for (int r = 21; r <= 25; ++r) want.FillRow(r, ' ', kWhite, kBlack);
  want.Put(19, 10, "ENTER accepts data entry.  ESC accepts screen.", kYellow, kBlue);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Problem Identifier", "NATURAL GAS 2"},
      {"Temperature, deg F", " 68 "},
      {"Pressure, psia", " 114.7 "},
      {"Compressibility, Z", " .95 "},
      {"Specific gravity", " .65 "},
      {"Flow units:  SCFM or lb/hr", " 2 "},
      {"Flow rate", " 1.234568E+07 "},
      {"Viscosity, cp", " .011 "},
      {"Line inside diameter, inches", " 6.065 "},
      {"Line length, ft", " 0 "},
      {"Equivalent diameters of fittings", "-1.5 "},
      {"Inside roughness, inches", " .0018 "},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = 2 + static_cast<int>(i);
    want.Put(row, 5, rows[i].first, kYellow, kBlue);
    want.Put(row, 40, rows[i].second, kYellow, kBlue);
  }
  want.Put(21, 10, "Anything descriptive of your problem.", kGreen, kBlack);
  ExpectScreen(h, want);
  EXPECT_EQ(h.screen.Foreground(), kYellow);
  EXPECT_EQ(h.screen.Background(), kBlue);
}

// ENTER through every field: the cursor, the help lines, HelpAid and the help
// key at each field, the unit text and the fittings arrow, and the loop back
// to the identifier with no help shown there the second time.
TEST(GasFormFlowTest, EnterThroughAllTwelveFieldsReturnsToTheIdentifier) {
  struct FieldCase {
    int row;
    AidKind helpAid;  // HelpAid is never cleared: it keeps the last one set
    bool helpEnabled;
    std::vector<std::string> help;  // rows 21, 22, 23 from column 10
  };
  const std::vector<FieldCase> fields = {
      {2, AidKind::None, false, {"Anything descriptive of your problem."}},
      {3, AidKind::None, false, {}},
      {4, AidKind::None, false, {"Pressure units pounds per square inch, absolute"}},
      {5,
       AidKind::None,
       false,
       {"Compressibility factor Z is 1.0 for perfect gases.",
        "Make this correction if your gas is non-ideal."}},
      {6,
       AidKind::GasDensity,
       true,
       {"Press F1 to input density in lb/ft^3.", "Make sure pressure is non-zero."}},
      {7,
       AidKind::GasDensity,
       false,
       {"Enter 1 for SCFM, 2 for lbs/hr.", "Standard conditions are 60 deg F, 14.696 psia.",
        "You can't exit from this position."}},
      {8, AidKind::GasDensity, false, {}},
      {9, AidKind::GasDensity, false, {}},
      {10, AidKind::PipeSize, true, {"Print F1 for diameter help screen."}},
      {11, AidKind::PipeSize, false, {"Length of straight pipe not including valves and fittings"}},
      {12, AidKind::Fittings, true, {"You must press F1 to enter data here."}},
      {13, AidKind::Fittings, false, {"Commercial steel pipe 0.0018"}},
      {2, AidKind::Fittings, false, {}},
  };
  Harness h;
  OpenGasForm(h);
  int checked = 0;
  for (const FieldCase& f : fields) {
    h.Then([&h, &f, &checked] {
      SCOPED_TRACE("field row " + std::to_string(f.row));
      EXPECT_EQ(h.CursorRow(), f.row);
      EXPECT_EQ(h.CursorCol(), 40);
      EXPECT_EQ(h.Text(f.row, 38, 2), "=>");  // the fittings arrow too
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
      EXPECT_EQ(h.screen.Foreground(), kYellow);
      EXPECT_EQ(h.screen.Background(), kBlue);
      // The unit text is drawn by the flow-rate field (the seventh), not by
      // the form.
      EXPECT_EQ(h.Text(8, 5, 15), checked >= 6 ? "Flow rate  SCFM" : "Flow rate      ");
      EXPECT_EQ(h.run->Problem.Reynolds, 0);  // nothing calculated
      ++checked;
    });
    h.Key(Enter());
  }
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(checked, static_cast<int>(fields.size()));
  EXPECT_EQ(h.terminal.beeps, 0);
  // The fittings field: the arrow erased and the value written at column 40.
  EXPECT_EQ(h.Text(12, 38, 5), "   0 ");
}

// Units 3 are refused with the bell and asked again; ESC on the units field
// does not end the form but moves on to the flow rate once the units hold.
TEST(GasFormFlowTest, FlowUnitsAreAskedUntilTheyAreOneOrTwo) {
  Harness h;
  OpenGasForm(h);
  for (int i = 0; i < 5; ++i) h.Key(Enter());  // identifier to specific gravity
  h.Type("3\r");
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 1);
    EXPECT_EQ(h.run->Problem.GasFlowUnits, 3);
    EXPECT_EQ(h.CursorRow(), 7);
    EXPECT_EQ(h.Text(7, 38, 5), "=>3  ");  // typed values stand from column 40
    EXPECT_EQ(h.Row(21), RowWith(10, "Enter 1 for SCFM, 2 for lbs/hr."));
    EXPECT_EQ(h.Row(23), RowWith(10, "You can't exit from this position."));
  });
  h.Key(Esc());  // nothing typed: still 3, asked again
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 2);
    EXPECT_EQ(h.CursorRow(), 7);
  });
  h.Type("0");
  h.Key(Esc());
  h.Then([&] { EXPECT_EQ(h.terminal.beeps, 3); });
  h.Type("2");
  h.Key(Esc());  // valid now: ESC moves on to the flow rate
  h.Then([&] {
    EXPECT_EQ(h.run->Problem.GasFlowUnits, 2);
    EXPECT_EQ(h.CursorRow(), 8);
    EXPECT_EQ(h.Text(8, 16, 6), "lbs/hr");
    EXPECT_EQ(h.Text(8, 38, 2), "=>");
  });
  h.Type("7250");
  h.Key(Esc());  // the form ends: converted at the test, which fails (diameter 0)
  h.Then([&] {
    EXPECT_EQ(h.Text(10, 10, 53), "An essential entry has not been made.  Press any key.");
  });
  h.Key("x");
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.terminal.beeps, 4);  // three refused units and the failed test
  EXPECT_EQ(h.run->Problem.FlowLbHr, 7250);
  // 7250 / (1737.864 x 1) x 379.46, stored as a float.
  EXPECT_EQ(h.run->Problem.FlowScfm, 1583.0266f);
  EXPECT_EQ(h.CursorRow(), 2);  // the redrawn form, from the identifier
  EXPECT_EQ(h.Text(8, 40, 6), " 7250 ");
}

// The units changed from 1 to 2 and ENTER on the untouched flow rate: the
// bell, and the number on the form is kept and read as lb/hr; the test turns
// it into SCFM before the calculation.
TEST(GasFormFlowTest, UnitsChangedWithoutANewFlowKeepTheNumberInTheNewUnits) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.run->Problem.FlowLbHr = 5;  // left over from an earlier problem
  ClearAndDrawGasForm(*h.run);
  for (int i = 0; i < 5; ++i) h.Key(Enter());  // identifier to specific gravity
  h.Type("2\r");
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 0);
    EXPECT_EQ(h.Text(8, 5, 17), "Flow rate  lbs/hr");
    EXPECT_EQ(h.Text(8, 38, 8), "=> 1000 ");
  });
  h.Key(Enter());
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 1);
    EXPECT_EQ(h.run->Problem.FlowLbHr, 1000);
    EXPECT_EQ(h.run->Problem.FlowScfm, 1000);  // not converted yet
    EXPECT_EQ(h.Text(8, 38, 8), "   1000 ");
    EXPECT_EQ(h.CursorRow(), 9);
  });
  h.Key(Esc());  // viscosity: the form ends and the test passes
  h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  EXPECT_EQ(h.Row(1).substr(0, 20), "*****INPUT DATA*****");
  // 1000 / (1737.864 x 1) x 379.46, and back: 218.3485 x 1 x 1737.864 / 379.46.
  EXPECT_EQ(h.run->Problem.FlowScfm, 218.34850f);
  EXPECT_EQ(h.run->Problem.FlowLbHr, 1000);

  // Back to SCFM the same way: the lb/hr number is read as SCFM again.
  Harness k;
  k.AsIfStartedUp();
  SetValidProblem(k.run->Problem);
  k.run->Problem.GasFlowUnits = 2;
  k.run->Problem.FlowLbHr = 640;
  ClearAndDrawGasForm(*k.run);
  for (int i = 0; i < 5; ++i) k.Key(Enter());
  k.Type("1\r\r");
  k.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  EXPECT_EQ(k.terminal.beeps, 1);
  EXPECT_EQ(k.run->Problem.FlowScfm, 640);
  // No "hr" is left over from the pounds per hour.
  EXPECT_EQ(k.Text(8, 5, 17), "Flow rate  SCFM  ");
  EXPECT_EQ(k.CursorRow(), 9);
}

// A field left untouched keeps its text as it stands (5 typed from column 40
// stays there); one emptied with Backspace shows the number it keeps from
// column 40, after a change of units the number that stood on the form.
TEST(GasFormFlowTest, UntouchedAndEmptiedFieldsShowWhatTheyKeep) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.run->Problem.FlowLbHr = 5;  // left over from an earlier problem
  ClearAndDrawGasForm(*h.run);
  h.Key(Enter());                               // identifier
  h.Type("5\r");                                // temperature
  for (int i = 0; i < 11; ++i) h.Key(Enter());  // round to the temperature again
  h.Key(Enter());
  h.Then([&] { EXPECT_EQ(h.Text(3, 38, 6), "  5   "); });
  h.Key(Enter());   // pressure
  h.Key(Enter());   // compressibility
  h.Key(Enter());   // specific gravity
  h.Type("2\r");    // pounds per hour
  h.Type("7\b\r");  // the flow rate emptied
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 1);  // the units changed and no flow was typed
    EXPECT_EQ(h.Text(8, 38, 8), "  1000  ");
    EXPECT_EQ(h.run->Problem.FlowLbHr, 1000);
  });
  h.Key(Esc());
  h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  EXPECT_EQ(h.run->Problem.Temperature, 5);
}

// A winter gas line: the temperature field takes a leading minus, and -20 deg
// F is kept and calculated; a temperature at or below absolute zero (-459.67
// deg F) is refused where the essential entries are tested, with the bell and
// a message naming it, and the form comes back. The pressure keeps refusing
// the minus: "-5" there beeps and gives 5.
TEST(GasFormFlowTest, NegativeTemperatures) {
  struct Case {
    const char* Typed;
    float Stored;
    bool Refused;
  };
  const Case cases[] = {
      {"-20", -20, false},
      {"-459.6", -459.6f, false},
      {"-459.67", -459.67f, true},
      {"-460", -460, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    Harness h;
    h.AsIfStartedUp();
    SetValidProblem(h.run->Problem);
    ClearAndDrawGasForm(*h.run);
    h.Key(Enter());  // identifier
    h.Type(std::string(c.Typed) + "\r");
    h.Type("-5\x1b");  // pressure
    if (c.Refused) {
      h.Then([&] {
        EXPECT_EQ(h.terminal.beeps, 2);  // the minus on the pressure, the refusal
        EXPECT_EQ(h.Text(10, 10, 60),
                  "The temperature is at or below absolute zero, -459.67 deg F.");
        EXPECT_EQ(h.run->Problem.Reynolds, 0);  // nothing calculated
      });
      h.Key("x");
      h.Then([&] { EXPECT_EQ(h.Text(3, 5, 18), "Temperature, deg F"); });
      h.Key(Enter());
      h.Type("60\x1b");
    }
    h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
    EXPECT_EQ(h.run->Problem.Pressure, 5);
    EXPECT_EQ(h.run->Problem.Temperature, c.Refused ? 60 : c.Stored);
    EXPECT_NE(h.run->Problem.Reynolds, 0);  // calculated
    EXPECT_EQ(h.Text(1, 1, 20), "*****INPUT DATA*****");
  }
}

// A refused flow-units value never counts as the previous units: after 3
// (refused) and 1, the units are those they were, and ENTER on the flow keeps
// the SCFM typed. Whatever the lb/hr field held (the 4579.83 of a calculation
// of 1000 SCFM, or nothing) is not read as SCFM.
TEST(GasFormFlowTest, ARefusedUnitsValueIsNotThePreviousUnits) {
  for (const float leftLbHr : {4579.83f, 0.0f}) {
    SCOPED_TRACE(leftLbHr);
    Harness h;
    h.AsIfStartedUp();
    SetValidProblem(h.run->Problem);
    h.run->Problem.FlowLbHr = leftLbHr;
    ClearAndDrawGasForm(*h.run);
    for (int i = 0; i < 5; ++i) h.Key(Enter());  // identifier to specific gravity
    h.Type("3\r1\r");
    h.Key(Enter());  // the flow rate, untouched
    h.Then([&] {
      EXPECT_EQ(h.terminal.beeps, 1);  // the refused units only
      EXPECT_EQ(h.run->Problem.FlowScfm, 1000);
    });
    h.Key(Esc());  // viscosity: the form ends
    h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
    EXPECT_EQ(h.Row(1).substr(0, 20), "*****INPUT DATA*****");
    EXPECT_EQ(h.run->Problem.FlowScfm, 1000);
  }
}

// Typing the same units again, or a new flow after a change of units, makes
// no sound and copies nothing.
TEST(GasFormFlowTest, NoCopyWhenTheUnitsStayOrAFlowIsTyped) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.run->Problem.FlowLbHr = 5;
  ClearAndDrawGasForm(*h.run);
  for (int i = 0; i < 5; ++i) h.Key(Enter());
  h.Type("1\r\r");  // units 1 again, flow untouched
  h.Then([&] {
    EXPECT_EQ(h.run->Problem.FlowScfm, 1000);
    EXPECT_EQ(h.run->Problem.FlowLbHr, 5);
  });
  for (int i = 0; i < 10; ++i) h.Key(Enter());  // viscosity round to the gravity
  h.Type("2\r300\r");
  h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  EXPECT_EQ(h.terminal.beeps, 0);
  EXPECT_EQ(h.run->Problem.FlowScfm, 1000);
  EXPECT_EQ(h.run->Problem.FlowLbHr, 300);
}

// ESC on the fittings field moves on to the roughness like any other key.
TEST(GasFormFlowTest, EscOnTheFittingsFieldMovesOn) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  h.run->Problem.EquivalentDiameters = 340;  // as the aid would leave it
  ClearAndDrawGasForm(*h.run);
  h.Then([&] {
    EXPECT_EQ(h.Text(12, 38, 7), "=> 340 ");
    EXPECT_TRUE(h.screen.HelpKeyEnabled());
  });
  h.Key(Esc());
  h.Then([&] {
    EXPECT_EQ(h.CursorRow(), 13);
    EXPECT_EQ(h.Text(12, 38, 7), "   340 ");
    EXPECT_FALSE(h.screen.HelpKeyEnabled());
    EXPECT_EQ(h.Row(21), RowWith(10, "Commercial steel pipe 0.0018"));
  });
  h.Key(Esc());  // roughness: the form ends, the results follow
  h.RunFrom(Step{StepKind::EditForm, kGasFittings, &kGasRoad});
  EXPECT_EQ(h.Row(1).substr(0, 20), "*****INPUT DATA*****");
  EXPECT_EQ(h.run->Problem.EquivalentLength, 85);  // 340 x 3 / 12
}

// A zero roughness fails the test on the gas form: the bell, the message on a
// clean screen, and after any key the form drawn afresh at the identifier.
TEST(GasFormFlowTest, ZeroRoughnessFailsTheEssentialTest) {
  Harness h;
  h.AsIfStartedUp();
  SetValidProblem(h.run->Problem);
  ClearAndDrawGasForm(*h.run);
  for (int i = 0; i < 11; ++i) h.Key(Enter());  // identifier to fittings
  h.Type("0");
  h.Key(Esc());
  bool shown = false;
  h.Then([&] {
    EXPECT_EQ(h.terminal.beeps, 1);
    for (int r = 1; r <= 25; ++r) {
      const std::string want =
          r == 10 ? RowWith(10, "An essential entry has not been made.  Press any key.")
                  : PadRow("");
      EXPECT_EQ(h.Row(r), want) << "row " << r;
    }
    EXPECT_EQ(h.At(10, 10).Foreground, kYellow);
    EXPECT_EQ(h.At(25, 80).Background, kBlue);
    shown = true;
  });
  h.Key(Esc());  // any key, ESC too
  h.RunFrom(Step{StepKind::EditForm, kGasIdentifier, &kGasRoad});
  EXPECT_TRUE(shown);
  EXPECT_EQ(h.run->Problem.Roughness, 0);
  EXPECT_EQ(h.run->Problem.Reynolds, 0);
  EXPECT_EQ(h.Row(13), FormRow("Inside roughness, inches", " 0"));
  EXPECT_EQ(h.Text(2, 38, 10), "=>AIR MAIN");
  EXPECT_EQ(h.Row(21), RowWith(10, "Anything descriptive of your problem."));
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 40);
}

// The flow fields are brought into agreement before the test.
TEST(GasFormTest, EssentialTestConvertsTheFlow) {
  struct Case {
    float units, scfm, lbHr, gravity;
    float wantScfm, wantLbHr;
    bool passes;
  };
  const Case cases[] = {
      // SCFM: the lb/hr follow, 1000 x 0.5 x 1737.864 / 379.46.
      {1, 1000, 7, 0.5f, 1000, 2289.9172f, true},
      // lb/hr: the SCFM follow, 1000 / (1737.864 x 0.5) x 379.46.
      {2, 7, 1000, 0.5f, 436.69699f, 1000, true},
      // A zero rate in lb/hr fails through the SCFM.
      {2, 7, 0, 1, 0, 0, false},
      // Specific gravity 0 with lb/hr: nothing to divide by, no conversion.
      {2, 7, 1000, 0, 7, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("units " + std::to_string(c.units) + " gravity " + std::to_string(c.gravity));
    Harness h;
    ProblemRecord& p = h.run->Problem;
    SetValidProblem(p);
    p.GasFlowUnits = c.units;
    p.FlowScfm = c.scfm;
    p.FlowLbHr = c.lbHr;
    p.SpecificGravity = c.gravity;
    EXPECT_EQ(ReconcileGasFlowsAndCheckEssentials(*h.run), c.passes);
    EXPECT_EQ(p.FlowScfm, c.wantScfm);
    EXPECT_EQ(p.FlowLbHr, c.wantLbHr);
  }
}

// The gas defaults over whatever the problem held, the identifier included;
// the liquid-only inputs and the lb/hr flow are left alone.
TEST(GasFormTest, NewProblemSetsEveryGasDefault) {
  Harness h;
  h.AsIfStartedUp();
  ProblemRecord& p = h.run->Problem;
  SetValidProblem(p);
  p.Identifier = "OLD LINE";
  p.Temperature = 77;
  p.GasFlowUnits = 2;
  p.FlowLbHr = 123;
  p.EquivalentDiameters = 340;
  p.FlowGpm = 250;
  p.PumpEfficiency = 70;
  p.PowerCost = 0.1f;
  for (auto& count : h.run->FittingCounts) count = 3;
  h.RunFrom(Step{StepKind::NewProblem, 0, &kGasRoad});

  EXPECT_EQ(p.Identifier, "");
  EXPECT_EQ(p.Temperature, 0);
  EXPECT_EQ(p.Pressure, 14.696f);
  EXPECT_EQ(p.Compressibility, 1);
  EXPECT_EQ(p.SpecificGravity, 1);
  EXPECT_EQ(p.GasFlowUnits, 1);
  EXPECT_EQ(p.FlowScfm, 0);
  EXPECT_EQ(p.Viscosity, 0.02f);
  EXPECT_EQ(p.InsideDiameter, 0);
  EXPECT_EQ(p.LineLength, 0);
  EXPECT_EQ(p.EquivalentDiameters, 0);
  EXPECT_EQ(p.Roughness, 0.0018f);
  EXPECT_EQ(p.FlowLbHr, 123);
  EXPECT_EQ(p.FlowGpm, 250);
  EXPECT_EQ(p.PumpEfficiency, 70);
  EXPECT_EQ(p.PowerCost, 0.1f);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(h.run->FittingCounts[i], 0) << "slot " << i;
  EXPECT_EQ(h.run->FittingCounts[0], 3);
  EXPECT_EQ(h.Row(1), PadRow(""));
  EXPECT_EQ(h.Row(2),
            FormRow("Problem Identifier", "").substr(0, 37) + "=>" + std::string(41, ' '));
  EXPECT_EQ(h.Row(4), FormRow("Pressure, psia", " 14.696"));
  EXPECT_EQ(h.Row(8), FormRow("Flow rate", " 0"));
  EXPECT_EQ(h.Row(9), FormRow("Viscosity, cp", " .02"));
  EXPECT_EQ(h.Row(13), FormRow("Inside roughness, inches", " .0018"));
  EXPECT_EQ(h.CursorRow(), 2);
  EXPECT_EQ(h.CursorCol(), 40);
}

// An identifier typed on the liquid form is gone when gas is chosen at the
// starting menu, and the gas defaults replace the liquid ones.
TEST(GasFormTest, TheMenusGasChoiceEmptiesTheIdentifier) {
  Harness h;
  h.Key("x");
  h.Type("L");
  h.Type("WATER MAIN\r100\r\r\r5\r2.067");  // identifier, flow, gravity, temperature,
  h.Key(Esc());                             // viscosity 5, diameter: the results
  h.Key("x");
  h.Key("4");  // back to the starting menu
  h.Type("G");
  EXPECT_FALSE(h.RunProgram());
  EXPECT_EQ(h.run->Problem.Identifier, "");
  EXPECT_EQ(h.run->Problem.Viscosity, 0.02f);
  EXPECT_EQ(h.run->Problem.InsideDiameter, 0);
  EXPECT_EQ(h.Row(2),
            FormRow("Problem Identifier", "").substr(0, 37) + "=>" + std::string(41, ' '));
  EXPECT_EQ(h.Row(9), FormRow("Viscosity, cp", " .02"));
}

}  // namespace
}  // namespace torvex
