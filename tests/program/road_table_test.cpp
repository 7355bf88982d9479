// What every road of the road list does alike, over one table of cases keyed
// by road: the essential-entry check and its refusals on the form, and the
// What-next menu and what its choices do. Each test walks the road list, so a
// road added to the list gets them all, and fails them until it has its row.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
using testing::ExpectRows;
using testing::F;
using testing::Harness;
using testing::kBlue;
using testing::kYellow;
using testing::PadRow;
using testing::RowWith;
using testing::WhatNextRows;

using P = ProblemRecord;

// A number the problem holds.
struct Held {
  float P::*Field;
  float Value;
};

// Text at a place of the screen.
struct Shown {
  int Row, Col;
  std::string Text;
};

// An entry of the form set to zero: whether the essential check lets it pass.
struct Essential {
  const char* Name;
  float P::*Field;
  bool Passes;
};

// An entry that is there but cannot be, typed on the form over the road's
// valid problem: refused at the essential check with a message naming it.
struct Refusal {
  const char* Name;
  void (*Prepare)(P& p);  // over the valid problem first; null: nothing
  std::string Keys;       // from the identifier field, ending with ESC
  Held Typed;
  Shown OnForm;         // the typed value on the form drawn again
  const char* Message;  // at row 10, column 10
};

// One row of the table: what a road's screens show, from its description.
struct RoadCase {
  const char* Road;  // the road's name: the key of the table
  char MenuKey;      // chooses it at the starting menu

  // The form.
  const char* IdentifierLabel;  // row 2 from column 5
  int ValueColumn;
  Shown FreshFormLabel;     // a label of the form besides the identifier's
  const char* OpeningHelp;  // row 21 of the form just drawn
  const char* MissingEntryMessage;
  int MissingEntryBeeps;
  void (*SetValidProblem)(P& p);  // over the road's defaults
  std::vector<Essential> Essentials;
  std::vector<Refusal> Refusals;
  bool HasFittings;  // its new problem empties the fitting counts

  // The What-next menu.
  bool OffersLineAnswers;  // item 6, the line sizing and answers
  const char* ReportHeading;
  bool NewProblemForgetsIdentifierAndTemperature;

  // A whole problem typed from the title screen to the ESC that ends the form,
  // and its results screen.
  void (*TypeProblem)(Harness& h);
  void (*ExpectResults)(const Harness& h);
  int ResultBeeps;
  const char* Identifier;
  std::vector<Held> Kept;           // through "1  Recalculate"
  std::vector<Shown> Recalculated;  // on its form
  std::vector<Held> Renewed;        // after "3  New problem"
  std::vector<Shown> RenewedForm;
  Held Flow;          // kept through "4  Return to starting menu"
  float Temperature;  // kept too, and by the liquid form then chosen
  const char* TemperatureOnLiquidForm;
  int QuitHour, QuitMinute, QuitSecond;  // "5  Quit" at this time (start-up at 9:30:00)
  const char* LogLine;
};

// The forms' valid problems, with fittings, and a pump on the liquid, so that
// a zero there is a zero the check sees.
void ValidLiquidProblem(P& p) {
  testing::SetValidLiquidProblem(p);
  p.EquivalentDiameters = 10;
  p.PumpEfficiency = 70;
  p.PowerCost = 0.1f;
}

void ValidGasProblem(P& p) {
  testing::SetValidGasProblem(p);
  p.EquivalentDiameters = 10;
}

// Air through the valve instead: service 2, 50000 SCFH (flow units 3) from 100
// to 80 psia at 60 deg F, its molecular weight from the specific gravity.
void AirThroughTheValve(P& p) {
  p.ValveService = 2;
  p.ValveFlowUnits = 3;
  p.FlowScfh = 50000;
  p.Pressure = 100;
  p.OutletPressure = 80;
  p.Temperature = 60;
  p.Viscosity = 0.018f;
  p.SpecificGravity = 1;
  p.MolecularWeight = 0;
  p.SpecificHeatRatio = 1.4f;
  p.Compressibility = 1;
}

// ENTER n times, from the identifier field on.
std::string Enters(int n) {
  return std::string(static_cast<std::size_t>(n), '\r');
}

const std::vector<RoadCase>& Table() {
  static const std::vector<RoadCase> table = {
      {
          .Road = "liquid",
          .MenuKey = 'L',
          .IdentifierLabel = "Problem identifier",
          .ValueColumn = 41,
          .FreshFormLabel = {3, 5, "Flow rate, gpm"},
          .OpeningHelp = "Anything descriptive of your problem.",
          .MissingEntryMessage = "An essential entry has been not been made.  Press any key.",
          .MissingEntryBeeps = 0,
          .SetValidProblem = ValidLiquidProblem,
          .Essentials =
              {
                  {"flow rate", &P::FlowGpm, false},
                  {"specific gravity", &P::SpecificGravity, false},
                  {"viscosity", &P::Viscosity, false},
                  {"inside diameter", &P::InsideDiameter, false},
                  {"line length", &P::LineLength, false},
                  {"temperature", &P::Temperature, true},
                  {"roughness", &P::Roughness, true},
                  {"fittings", &P::EquivalentDiameters, true},
                  {"pump efficiency", &P::PumpEfficiency, true},
                  {"cost of power", &P::PowerCost, true},
              },
          .Refusals = {},  // every entry can be
          .HasFittings = true,
          .OffersLineAnswers = true,
          .ReportHeading = "PRESSURE DROP CALCULATION",
          .NewProblemForgetsIdentifierAndTemperature = true,
          .TypeProblem =
              [](Harness& h) {
                h.Key("x");  // title screen
                testing::TypeLiquidPumpProblem(h, [&h] { EXPECT_EQ(h.Text(10, 41, 5), " 340 "); });
              },
          .ExpectResults =
              [](const Harness& h) { ExpectRows(h, testing::LiquidPumpProblemResultRows()); },
          .ResultBeeps = 0,
          .Identifier = "PUMP LINE 3",
          .Kept =
              {
                  {&P::FlowGpm, 250},
                  {&P::SpecificGravity, 0.85f},
                  {&P::Temperature, 68},
                  {&P::Viscosity, 2.5f},
                  {&P::InsideDiameter, 3.068f},
                  {&P::Roughness, 0.0018f},
                  {&P::LineLength, 500},
                  {&P::EquivalentDiameters, 340},
                  {&P::PumpEfficiency, 70},
                  {&P::PowerCost, 0.065f},
              },
          .Recalculated =
              {
                  {3, 41, " 250 "},
                  {5, 41, " 68 "},
                  {10, 41, " 340 "},
                  {12, 41, " .065 "},
                  {14, 1, std::string(80, ' ')},
              },
          .Renewed =
              {
                  {&P::Temperature, 0},
                  {&P::FlowGpm, 0},
                  {&P::Viscosity, 1},
                  {&P::LineLength, 100},
                  {&P::EquivalentDiameters, 0},
              },
          .RenewedForm = {{5, 41, " 0 "}},
          .Flow = {&P::FlowGpm, 250},
          .Temperature = 68,
          .TemperatureOnLiquidForm = " 68 ",
          .QuitHour = 9,
          .QuitMinute = 32,
          .QuitSecond = 30,
          .LogLine = "\"12-23-2026\",\"PUMP LINE 3\",2.5\r\n",
      },
      {
          .Road = "gas",
          .MenuKey = 'G',
          .IdentifierLabel = "Problem Identifier",
          .ValueColumn = 40,
          .FreshFormLabel = {4, 5, "Pressure, psia"},
          .OpeningHelp = "Anything descriptive of your problem.",
          .MissingEntryMessage = "An essential entry has not been made.  Press any key.",
          .MissingEntryBeeps = 1,
          .SetValidProblem = ValidGasProblem,
          .Essentials =
              {
                  {"flow rate", &P::FlowScfm, false},
                  {"inside diameter", &P::InsideDiameter, false},
                  {"viscosity", &P::Viscosity, false},
                  {"pressure", &P::Pressure, false},
                  {"compressibility", &P::Compressibility, false},
                  {"specific gravity", &P::SpecificGravity, false},
                  {"roughness", &P::Roughness, false},
                  {"temperature", &P::Temperature, true},
                  {"line length", &P::LineLength, true},
                  {"fittings", &P::EquivalentDiameters, true},
              },
          .Refusals =
              {
                  {"temperature below absolute zero",
                   nullptr,
                   "\r-460\x1b",
                   {&P::Temperature, -460},
                   {3, 40, "-460 "},
                   "The temperature is at or below absolute zero, -459.67 deg F.  Press any key."},
              },
          .HasFittings = true,
          .OffersLineAnswers = true,
          .ReportHeading = "GAS PRESSURE DROP",
          .NewProblemForgetsIdentifierAndTemperature = false,
          .TypeProblem =
              [](Harness& h) {
                h.Key("x");
                testing::TypeGasWorkedExample(h);
              },
          .ExpectResults =
              [](const Harness& h) { ExpectRows(h, testing::GasWorkedExampleResultRows()); },
          .ResultBeeps = 1,  // near sonic
          .Identifier = "AIR MAIN",
          .Kept = {{&P::FlowScfm, 1000}, {&P::InsideDiameter, 3}, {&P::LineLength, 100}},
          .Recalculated =
              {
                  {8, 40, " 1000 "},
                  {8, 14, "      "},  // no unit text after a redraw
                  {10, 40, " 3 "},
              },
          .Renewed =
              {
                  {&P::Temperature, 0},
                  {&P::FlowScfm, 0},
                  {&P::InsideDiameter, 0},
                  {&P::LineLength, 0},
              },
          .RenewedForm = {{3, 40, " 0 "}},
          .Flow = {&P::FlowScfm, 1000},
          .Temperature = 60,
          .TemperatureOnLiquidForm = " 60 ",
          .QuitHour = 9,
          .QuitMinute = 31,
          .QuitSecond = 0,
          .LogLine = "\"12-23-2026\",\"AIR MAIN\",1\r\n",
      },
      {
          .Road = "valve",
          .MenuKey = 'V',
          .IdentifierLabel = "Problem identifier",
          .ValueColumn = 41,
          .FreshFormLabel = {3, 5, "Service: 1 liquid, 2 gas"},
          .OpeningHelp = "Anything descriptive of your problem.",
          .MissingEntryMessage = "An essential entry has not been made.  Press any key.",
          .MissingEntryBeeps = 1,
          .SetValidProblem = testing::SetHotWaterValveProblem,
          .Essentials =
              {
                  {"flow rate", &P::FlowGpm, false},
                  {"inlet pressure", &P::Pressure, false},
                  {"viscosity", &P::Viscosity, false},
                  {"specific gravity", &P::SpecificGravity, false},
                  {"critical pressure", &P::CriticalPressure, false},
                  {"valve style", &P::ValveStyle, false},
                  {"valve size", &P::ValveSize, false},
                  {"temperature", &P::Temperature, true},
                  {"vapour pressure", &P::VapourPressure, true},
                  {"pipe upstream", &P::UpstreamPipe, true},
                  {"pipe downstream", &P::DownstreamPipe, true},
                  {"rated Cv", &P::RatedCv, true},
              },
          // Rows 2 to 12 one field each; a liquid has no row 13, so ENTER on
          // row 12 goes on to the style (row 14).
          .Refusals =
              {
                  {"outlet at the inlet pressure",
                   nullptr,
                   Enters(5) + "98.626\x1b",
                   {&P::OutletPressure, 98.626f},
                   {7, 41, " 98.626 "},
                   "The outlet pressure is at or above the inlet pressure.  Press any key."},
                  {"outlet above the inlet pressure",
                   nullptr,
                   Enters(5) + "120\x1b",
                   {&P::OutletPressure, 120},
                   {7, 41, " 120 "},
                   "The outlet pressure is at or above the inlet pressure.  Press any key."},
                  {"outlet at 0 psia",
                   nullptr,
                   Enters(5) + "0\x1b",
                   {&P::OutletPressure, 0},
                   {7, 41, " 0 "},
                   "The outlet pressure must be above 0 psia.  Press any key."},
                  {"vapour pressure above the inlet",
                   nullptr,
                   Enters(9) + "100\x1b",
                   {&P::VapourPressure, 100},
                   {11, 41, " 100 "},
                   "The vapour pressure is above the inlet pressure.  Press any key."},
                  {"critical pressure below the vapour pressure",
                   nullptr,
                   Enters(10) + "10\x1b",
                   {&P::CriticalPressure, 10},
                   {12, 41, " 10 "},
                   "The critical pressure is below the vapour pressure.  Press any key."},
                  {"ratio of specific heats at 1",
                   AirThroughTheValve,
                   Enters(10) + "1\x1b",
                   {&P::SpecificHeatRatio, 1},
                   {12, 41, " 1 "},
                   "The ratio of specific heats must be above 1.  Press any key."},
                  {"ratio of specific heats below 1",
                   AirThroughTheValve,
                   Enters(10) + ".9\x1b",
                   {&P::SpecificHeatRatio, 0.9f},
                   {12, 41, " .9 "},
                   "The ratio of specific heats must be above 1.  Press any key."},
                  {"maker's FL above 1",
                   nullptr,
                   Enters(12) + "1.5\x1b",
                   {&P::ValveFL, 1.5f},
                   {14, 50, " 1.5 "},
                   "The valve's FL must be 0.1 to 1 (0: the style's).  Press any key."},
                  {"valve larger than its upstream pipe",
                   nullptr,
                   Enters(16) + "4\x1b",
                   {&P::UpstreamPipe, 4},
                   {16, 41, " 4 "},
                   "The valve is larger than its upstream pipe.  Press any key."},
                  {"valve larger than its downstream pipe",
                   nullptr,
                   Enters(17) + "4\x1b",
                   {&P::DownstreamPipe, 4},
                   {17, 41, " 4 "},
                   "The valve is larger than its downstream pipe.  Press any key."},
              },
          .HasFittings = false,
          .OffersLineAnswers = false,  // a valve, not a line of pipe
          .ReportHeading = "CONTROL VALVE SIZING",
          .NewProblemForgetsIdentifierAndTemperature = false,  // its new problem sets all
          .TypeProblem =
              [](Harness& h) {
                h.Key("x");
                testing::TypeValveHotWater(h);
              },
          .ExpectResults = testing::ExpectValveHotWaterResults,
          .ResultBeeps = 0,
          .Identifier = "HOT WATER VALVE",
          .Kept =
              {
                  {&P::FlowGpm, 1585},
                  {&P::Pressure, 98.626f},
                  {&P::OutletPressure, 31.908f},
                  {&P::Temperature, 193.73f},
                  {&P::Viscosity, 0.3147f},
                  {&P::SpecificGravity, 0.9663f},
                  {&P::VapourPressure, 10.167f},
                  {&P::CriticalPressure, 3208.2f},
                  {&P::ValveStyle, 1},
                  {&P::ValveSize, 5.906f},
              },
          .Recalculated =
              {
                  {5, 41, " 1585 "},
                  {7, 41, " 31.908 "},
                  {11, 5, "Liquid: vapour pressure, psia"},
                  {11, 41, " 10.167 "},
                  {15, 41, " 5.906 "},
              },
          .Renewed =
              {
                  {&P::ValveService, 1},
                  {&P::ValveFlowUnits, 1},
                  {&P::FlowGpm, 0},
                  {&P::Pressure, 0},
                  {&P::OutletPressure, 0},
                  {&P::ValveSize, 0},
              },
          .RenewedForm = {{5, 41, " 0 "}, {7, 41, " 0 "}, {15, 41, " 0 "}},
          .Flow = {&P::FlowGpm, 1585},
          .Temperature = 193.73f,
          .TemperatureOnLiquidForm = " 193.73 ",
          .QuitHour = 9,
          .QuitMinute = 33,
          .QuitSecond = 0,
          .LogLine = "\"12-23-2026\",\"HOT WATER VALVE\",3\r\n",
      },
  };
  return table;
}

const RoadCase* CaseOf(const Road& road) {
  for (const RoadCase& c : Table()) {
    if (std::string_view(c.Road) == road.Name) return &c;
  }
  return nullptr;
}

// Runs `check` on every road of the list with its row; a road without one
// fails.
template <class Check>
void ForEachRoad(Check check) {
  for (const Road* road : Roads()) {
    SCOPED_TRACE(road->Name);
    const RoadCase* c = CaseOf(*road);
    if (c == nullptr) {
      ADD_FAILURE() << "the road " << road->Name << " has no row in the table";
      continue;
    }
    check(*road, *c);
  }
}

// The road's valid problem over its defaults, on a started harness.
void ValidProblem(Harness& h, const Road& road, const RoadCase& c) {
  h.AsIfStartedUp();
  road.SetDefaults(*h.run);
  c.SetValidProblem(h.run->Problem);
}

// The same, calculated: the What-next menu's problem.
void CalculatedProblem(Harness& h, const Road& road, const RoadCase& c) {
  ValidProblem(h, road, c);
  ASSERT_EQ(road.FirstMissingEssential(h.run->Problem), nullptr);
  ASSERT_EQ(road.RefuseEntry(h.run->Problem).Field, nullptr);
  road.Calculate(h.run->Problem);
}

std::vector<std::string> MenuRows(const RoadCase& c) {
  std::vector<std::string> rows = WhatNextRows();
  if (!c.OffersLineAnswers) rows[16] = PadRow("");
  return rows;
}

void ExpectShown(const Harness& h, const std::vector<Shown>& shown) {
  for (const Shown& s : shown) {
    EXPECT_EQ(h.Text(s.Row, s.Col, static_cast<int>(s.Text.size())), s.Text)
        << "row " << s.Row << ", column " << s.Col;
  }
}

void ExpectHeld(const ProblemRecord& p, const std::vector<Held>& held) {
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(p.*held[i].Field, held[i].Value) << "value " << i + 1 << " of its list";
  }
}

// The form's identifier row with the input arrow and nothing typed after it.
std::string EmptyIdentifierRow(const RoadCase& c) {
  const auto arrow = static_cast<std::size_t>(c.ValueColumn - 3);
  return RowWith(5, c.IdentifierLabel).substr(0, arrow) + "=>" +
         std::string(static_cast<std::size_t>(81 - c.ValueColumn), ' ');
}

TEST(RoadTableTest, EveryRoadOfTheListHasItsRowAndEveryRowItsRoad) {
  ForEachRoad([](const Road&, const RoadCase&) {});
  for (const RoadCase& c : Table()) {
    bool listed = false;
    for (const Road* road : Roads()) listed = listed || std::string_view(c.Road) == road->Name;
    EXPECT_TRUE(listed) << "the table's road " << c.Road << " is not on the road list";
  }
}

// A zero in each essential entry is missing, and names that entry; the others
// pass at zero. Only an exact zero is missing, and the identifier never is.
TEST(RoadTableTest, EssentialEntries) {
  ForEachRoad([](const Road& road, const RoadCase& c) {
    for (const Essential& e : c.Essentials) {
      SCOPED_TRACE(e.Name);
      Harness h;
      ValidProblem(h, road, c);
      ProblemRecord& p = h.run->Problem;
      EXPECT_EQ(road.FirstMissingEssential(p), nullptr);
      p.*e.Field = 0;
      EXPECT_EQ(road.FirstMissingEssential(p), e.Passes ? nullptr : e.Field);
      if (!e.Passes) {
        p.*e.Field = 1e-30f;
        EXPECT_EQ(road.FirstMissingEssential(p), nullptr);
      }
    }
    Harness h;
    ValidProblem(h, road, c);
    h.run->Problem.Identifier.clear();
    EXPECT_EQ(road.FirstMissingEssential(h.run->Problem), nullptr);
  });
}

// ESC on the identifier of a fresh form goes straight to the check, which
// fails (no flow): the message on a clean screen, and after any key, ESC too,
// the form afresh with the cursor on the identifier.
TEST(RoadTableTest, EscOnAFreshFormShowsTheMissingEntryMessageAndComesBack) {
  ForEachRoad([](const Road&, const RoadCase& c) {
    Harness h;
    h.Key("x");
    h.Type(std::string(1, c.MenuKey));
    h.Key(Esc());
    bool shown = false;
    h.Then([&] {
      for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(h.Row(r), r == 10 ? RowWith(10, c.MissingEntryMessage) : PadRow(""))
            << "row " << r;
      }
      EXPECT_EQ(h.At(10, 10).Foreground, kYellow);
      EXPECT_EQ(h.At(25, 80).Background, kBlue);
      EXPECT_EQ(h.terminal.beeps, c.MissingEntryBeeps);
      shown = true;
    });
    h.Key(Esc());
    bool back = false;
    h.Then([&] {
      EXPECT_EQ(h.Row(1), PadRow(""));
      EXPECT_EQ(h.Row(2), EmptyIdentifierRow(c));
      ExpectShown(h, {c.FreshFormLabel});
      EXPECT_EQ(h.Row(20), std::string(80, '\xC4'));
      EXPECT_EQ(h.Row(21), RowWith(10, c.OpeningHelp));
      EXPECT_EQ(h.CursorRow(), 2);
      EXPECT_EQ(h.CursorCol(), c.ValueColumn);
      back = true;
    });
    EXPECT_FALSE(h.RunProgram());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(back);
    EXPECT_EQ(h.terminal.beeps, c.MissingEntryBeeps);
  });
}

// An entry that cannot be is refused at the check by a message naming it,
// with the missing entry's bell; any key brings the form back with the value
// typed and the rest of the problem as they were, and nothing calculated.
TEST(RoadTableTest, RefusedEntriesAreNamedAndNothingTypedIsLost) {
  ForEachRoad([](const Road& road, const RoadCase& c) {
    for (const Refusal& r : c.Refusals) {
      SCOPED_TRACE(r.Name);
      Harness h;
      ValidProblem(h, road, c);
      if (r.Prepare != nullptr) r.Prepare(h.run->Problem);
      const ProblemRecord before = h.run->Problem;
      h.screen.Clear();
      road.DrawForm(*h.run);
      h.Type(r.Keys);
      bool shown = false;
      h.Then([&] {
        EXPECT_EQ(h.Row(10), RowWith(10, r.Message));
        EXPECT_EQ(h.terminal.beeps, c.MissingEntryBeeps);
        EXPECT_EQ(road.RefuseEntry(h.run->Problem).Field, r.Typed.Field);
        shown = true;
      });
      h.Key("x");
      h.RunFrom(Step{StepKind::EditForm, road.FirstRow, &road});
      EXPECT_TRUE(shown);
      const ProblemRecord& p = h.run->Problem;
      EXPECT_EQ(p.*r.Typed.Field, r.Typed.Value);
      ProblemRecord typed = before;
      typed.*r.Typed.Field = r.Typed.Value;
      for (const Held& kept : c.Kept) {
        EXPECT_EQ(p.*kept.Field, typed.*kept.Field);
      }
      EXPECT_EQ(p.Identifier, before.Identifier);
      ExpectShown(h, {r.OnForm});
      EXPECT_EQ(h.Text(2, c.ValueColumn - 2, 2), "=>");
      EXPECT_EQ(h.CursorRow(), 2);
      EXPECT_EQ(p.Reynolds, 0);
      EXPECT_EQ(p.RequiredCv, 0);
    }
  });
}

// Keys that are no choice leave the menu as drawn, without a sound; 6 is one
// of them where the road's problem is no line.
TEST(RoadTableTest, KeysThatAreNoChoiceLeaveTheMenuAsDrawn) {
  ForEachRoad([](const Road& road, const RoadCase& c) {
    Harness h;
    h.AsIfStartedUp();
    std::vector<std::string> ignored = {"A", Enter(), Esc(), F(1), F(5),         "0",
                                        "7", "9",     " ",   "q",  testing::Up()};
    if (!c.OffersLineAnswers) ignored.emplace_back("6");
    int waits = 0;
    for (const std::string& key : ignored) {
      h.Then([&] {
        ExpectRows(h, MenuRows(c));
        ++waits;
      });
      h.Key(key);
    }
    h.Then([&] { ++waits; });
    h.Key("4");
    h.RunFrom(Step{StepKind::WhatNext, 0, &road});
    EXPECT_EQ(waits, static_cast<int>(ignored.size()) + 1);
    EXPECT_EQ(h.terminal.beeps, 0);
    EXPECT_EQ(h.Row(10), RowWith(10, "LIQUID OR GAS FLOW (L OR G) "));  // the starting menu
  });
}

// Each choice names the step that follows, on the menu's road.
TEST(RoadTableTest, EachChoiceNamesItsStep) {
  ForEachRoad([](const Road& road, const RoadCase& c) {
    std::vector<std::pair<const char*, Step>> choices = {
        {"1", Step{StepKind::EditForm, road.FirstRow, &road}},
        {"2", Step{StepKind::WhatNext, 0, &road}},
        {"3", Step{StepKind::NewProblem, 0, &road}},
        {"4", Step{StepKind::StartingMenu}},
        {"5", Step{StepKind::Leave}},
    };
    if (c.OffersLineAnswers) choices.emplace_back("6", Step{StepKind::LineAnswers, 0, &road});
    for (const auto& [key, next] : choices) {
      SCOPED_TRACE(key);
      Harness h;
      CalculatedProblem(h, road, c);
      h.Type(key);
      EXPECT_EQ(WhatNext(*h.run, road), next);
      EXPECT_TRUE(h.terminal.script.empty());
    }
  });
}

// A road whose problem is no line of the engineering answers has the five
// items of every road, and its menu ignores 6 as any other key (a road of the
// list made so, whichever it is).
TEST(RoadTableTest, ARoadWithoutALineHasTheFiveItems) {
  Road road = *Roads().front();
  road.Line = nullptr;
  const RoadCase& c = *CaseOf(*Roads().front());
  Harness h;
  CalculatedProblem(h, road, c);
  std::vector<std::string> five = WhatNextRows();
  five[16] = PadRow("");
  h.Then([&] { ExpectRows(h, five); });
  h.Type("6");
  h.Then([&] { ExpectRows(h, five); });
  h.Type("4");
  EXPECT_EQ(WhatNext(*h.run, road), Step{StepKind::StartingMenu});
  EXPECT_EQ(h.terminal.beeps, 0);
}

// 1 draws the road's form on a cleared screen, 2 prints the road's report; 3
// forgets what the road's new problem keeps otherwise: the liquid road its
// identifier and temperature, the others nothing (their new problems set all).
TEST(RoadTableTest, TheChoicesActOnTheMenusRoad) {
  ForEachRoad([](const Road& road, const RoadCase& c) {
    {
      Harness h;
      h.AsIfStartedUp();
      h.Type("1");
      WhatNext(*h.run, road);
      EXPECT_EQ(h.Text(2, 5, static_cast<int>(std::string_view(c.IdentifierLabel).size())),
                c.IdentifierLabel);
      EXPECT_EQ(h.Row(1), RowWith(1, ""));
      EXPECT_TRUE(h.printer.paper.empty());
    }
    {
      Harness h;
      CalculatedProblem(h, road, c);
      h.Type("2");
      WhatNext(*h.run, road);
      EXPECT_EQ(h.printer.paper.find(c.ReportHeading), 0u);
      EXPECT_EQ(h.printer.paper.substr(h.printer.paper.size() - 3), "\f\r\n");
    }
    {
      Harness h;
      h.AsIfStartedUp();
      h.run->Problem.Identifier = "KEPT?";
      h.run->Problem.Temperature = 77;
      h.Type("3");
      WhatNext(*h.run, road);
      const bool forgets = c.NewProblemForgetsIdentifierAndTemperature;
      EXPECT_EQ(h.run->Problem.Identifier, forgets ? "" : "KEPT?");
      EXPECT_EQ(h.run->Problem.Temperature, forgets ? 0 : 77);
    }
  });
}

// 2 prints the road's report and brings the menu back; a second report is the
// first again but for its time.
TEST(RoadTableTest, TheReportPrintedTwiceFromTheMenu) {
  ForEachRoad([](const Road& road, const RoadCase& c) {
    Harness h;
    CalculatedProblem(h, road, c);
    h.printer.beforeSend = [&](int) {
      if (h.printer.paper.find('\f') != std::string::npos) h.clock.SetTime(23, 59, 59);
    };
    h.Type("22");
    h.RunFrom(Step{StepKind::WhatNext, 0, &road});
    const std::string& paper = h.printer.paper;
    const std::string first = paper.substr(0, paper.size() / 2);
    EXPECT_EQ(first.find(c.ReportHeading), 0u);
    EXPECT_EQ(first.substr(first.size() - 3), "\f\r\n");
    std::string again = first;
    const std::size_t at = again.find("09:30:00");  // the time of start-up
    ASSERT_NE(at, std::string::npos) << first;
    again.replace(at, 8, "23:59:59");
    EXPECT_EQ(paper.substr(first.size()), again);
    ExpectRows(h, MenuRows(c));
  });
}

// Recalculate keeps every value and the fitting counts, on the form drawn on a
// clean screen from the identifier; ESC at once shows the same results again.
TEST(RoadTableTest, RecalculateKeepsEverythingAndShowsTheSameResults) {
  ForEachRoad([](const Road&, const RoadCase& c) {
    Harness h;
    c.TypeProblem(h);
    h.Then([&] { h.run->FittingCounts[3] = 2; });  // as the fittings aid would leave them
    h.Key("x");                                    // results screen
    h.Key("1");                                    // recalculate
    h.Then([&] {
      const ProblemRecord& p = h.run->Problem;
      EXPECT_EQ(p.Identifier, c.Identifier);
      ExpectHeld(p, c.Kept);
      EXPECT_EQ(h.run->FittingCounts[3], 2);
      EXPECT_EQ(h.Row(1), PadRow(""));
      EXPECT_EQ(
          h.Text(2, c.ValueColumn - 2, 2 + static_cast<int>(std::string_view(c.Identifier).size())),
          std::string("=>") + c.Identifier);
      ExpectShown(h, c.Recalculated);
      EXPECT_EQ(h.CursorRow(), 2);
    });
    h.Key(Esc());  // straight back to the results
    EXPECT_FALSE(h.RunProgram());
    c.ExpectResults(h);
    EXPECT_EQ(h.terminal.beeps, 2 * c.ResultBeeps);
    EXPECT_EQ(h.run->FittingCounts[3], 2);
  });
}

// New problem: the road's defaults, the identifier emptied, the fitting
// counts too where the road has fittings; the fresh form from the identifier.
TEST(RoadTableTest, NewProblemSetsTheDefaultsAndEmptiesTheIdentifier) {
  ForEachRoad([](const Road&, const RoadCase& c) {
    Harness h;
    c.TypeProblem(h);
    h.Then([&] { h.run->FittingCounts[3] = 2; });
    h.Key("x");
    h.Key("3");
    EXPECT_FALSE(h.RunProgram());  // waits on the fresh form's identifier
    const ProblemRecord& p = h.run->Problem;
    EXPECT_EQ(p.Identifier, "");
    ExpectHeld(p, c.Renewed);
    if (c.HasFittings) {
      EXPECT_EQ(h.run->FittingCounts[3], 0);
    }
    EXPECT_EQ(h.Text(2, c.ValueColumn - 2, 4), "=>  ");
    ExpectShown(h, c.RenewedForm);
    EXPECT_EQ(h.CursorRow(), 2);
    EXPECT_EQ(h.CursorCol(), c.ValueColumn);
  });
}

// The starting menu keeps the problem; its liquid choice then keeps the
// identifier and the temperature and sets the liquid defaults for the rest.
TEST(RoadTableTest, TheStartingMenuKeepsTheProblemAndTheLiquidChoiceItsIdentifier) {
  ForEachRoad([](const Road&, const RoadCase& c) {
    Harness h;
    c.TypeProblem(h);
    h.Key("x");
    h.Key("4");
    h.Then([&] {
      EXPECT_EQ(h.Row(10), RowWith(10, "LIQUID OR GAS FLOW (L OR G) "));
      EXPECT_EQ(h.run->Problem.*c.Flow.Field, c.Flow.Value);
    });
    h.Key("l");
    EXPECT_FALSE(h.RunProgram());
    const ProblemRecord& p = h.run->Problem;
    EXPECT_EQ(p.Identifier, c.Identifier);
    EXPECT_EQ(p.Temperature, c.Temperature);
    EXPECT_EQ(p.FlowGpm, 0);
    EXPECT_EQ(p.SpecificGravity, 1);
    EXPECT_EQ(p.InsideDiameter, 0);
    EXPECT_EQ(p.PumpEfficiency, 0);
    EXPECT_EQ(h.Text(2, 39, 2 + static_cast<int>(std::string_view(c.Identifier).size())),
              std::string("=>") + c.Identifier);
    ExpectShown(h, {{5, 41, c.TemperatureOnLiquidForm}});
  });
}

TEST(RoadTableTest, QuitLeavesThroughTheTimeLog) {
  ForEachRoad([](const Road&, const RoadCase& c) {
    Harness h;
    c.TypeProblem(h);
    h.Key("x");  // results screen
    h.Then([&] { h.clock.SetTime(c.QuitHour, c.QuitMinute, c.QuitSecond); });
    h.Key("5");
    EXPECT_TRUE(h.RunProgram());
    EXPECT_EQ(h.LogContents(), c.LogLine);
    EXPECT_EQ(h.Text(16, 1, 26), "TIME SPENT IN THIS PROGRAM");
  });
}

}  // namespace
}  // namespace torvex
