#include "answers/line_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "answers/line_table.h"
#include "batch/batch_test_support.h"
#include "core/number_format.h"
#include "flow/nominal_dn.h"
#include "flow/si_units.h"
#include "gas/gas_road.h"
#include "liquid/liquid_road.h"
#include "support/expected_screen.h"
#include "support/harness.h"
#include "support/problems.h"

namespace torvex {
namespace {

using testing::Down;
using testing::Enter;
using testing::Esc;
using testing::F;
using testing::Harness;
using testing::PadRow;
using testing::RowWith;
using testing::Up;

struct RoadCase {
  const Road* road;
  ProblemRecord (*problem)();
  const char* us;  // the problem line in US units
  const char* si;  // and in SI
};

// The SI figures by hand: 100 gpm x 0.22712470704 = 22.71247 m3/h,
// 600 SCFM x 1.69901079552 = 1019.406 m3/h, 100 psia x 6.894757 = 689.4757
// kPa, 60 deg F = 15.55556 deg C, 300 ft = 91.44 m, 500 ft = 152.4 m.
const std::vector<RoadCase>& Cases() {
  static const std::vector<RoadCase> cases = {
      {&kLiquidRoad, testing::ReadmeWater,
       "PUMP LINE 3:  100 gpm  SG 1  1 cP  60 deg F  300 ft  schedule 40",
       "PUMP LINE 3:  22.71247 m3/h  SG 1  1 mPa s  15.55556 deg C  91.44 m  schedule 40"},
      {&kGasRoad, testing::ReadmeGas,
       "FUEL GAS HEADER: 600 SCFM SG .65 .011 cP 100 psia  60 deg F  500 ft  schedule 40",
       // Too long for the row with two blanks between its parts: one, and cut at 80.
       "FUEL GAS HEADER: 1019.406 m3/h SG .65 .011 mPa s 689.4757 kPa abs 15.55556 deg C"},
  };
  return cases;
}

// The problem of the case, calculated as its form's ESC leaves it.
void Calculated(Harness& h, const RoadCase& c) {
  h.AsIfStartedUp();
  h.run->Problem = c.problem();
  ASSERT_EQ(c.road->FirstMissingEssential(h.run->Problem), nullptr);
  c.road->Calculate(h.run->Problem);
}

void OpenScreen(Harness& h, const RoadCase& c) {
  Calculated(h, c);
  h.RunFrom(Step{StepKind::LineAnswers, 0, c.road});
}

// The row of the screen whose size column (from column 4) reads `size`.
int RowOfSize(const Harness& h, const std::string& size) {
  for (int row = 5; row <= 15; ++row) {
    if (h.Text(row, 4, 6) == size + std::string(6 - size.size(), ' ')) return row;
  }
  return 0;
}

// ---- The table against the batch mode --------------------------------------

std::string Cell(float value) {
  return ShortestFloatText(value);
}

// A batch row of the problem at one size of the table, with the screen's
// schedule, limits and climb; in SI the problem's numbers are written in SI.
// `solve` asks the batch mode for the smallest size instead.
std::string BatchInput(const RoadCase& c, const ProblemRecord& p, const LineScreenSettings& s,
                       const SizeLine* size) {
  using flow::UnitQuantity;
  const auto in = [&](UnitQuantity unit, float us) {
    return Cell(s.Si ? flow::ToSi(unit, us) : us);
  };
  const bool gas = c.road == &kGasRoad;
  std::string header =
      "road,identifier,flow_rate,specific_gravity,temperature,viscosity,roughness,"
      "line_length,elevation_change,max_pressure_gradient,max_velocity,"
      "max_pressure_drop";
  std::string row =
      std::string(c.road->Name) + ",x," +
      in(gas ? UnitQuantity::GasVolumeFlow : UnitQuantity::LiquidFlow,
         gas ? p.FlowScfm : p.FlowGpm) +
      "," + Cell(p.SpecificGravity) + "," + in(UnitQuantity::Temperature, p.Temperature) + "," +
      in(UnitQuantity::Viscosity, p.Viscosity) + "," + in(UnitQuantity::SmallLength, p.Roughness) +
      "," + in(UnitQuantity::Length, p.LineLength) + "," +
      in(UnitQuantity::Length, s.ElevationChange) + "," +
      in(UnitQuantity::Gradient, s.MaxGradient) + "," + in(UnitQuantity::Velocity, s.MaxVelocity) +
      "," + in(UnitQuantity::Pressure, s.MaxDrop);
  if (gas) {
    header += ",pressure,compressibility,max_loss_percent,max_sonic_percent,gas_method";
    row += "," + in(UnitQuantity::Pressure, p.Pressure) + "," + Cell(p.Compressibility) + "," +
           Cell(s.MaxLossPercent) + "," + Cell(s.MaxSonicPercent) + ",auto";
  } else {
    header += ",pump_efficiency,power_cost";
    row += "," + Cell(p.PumpEfficiency) + "," + Cell(p.PowerCost);
  }
  const std::string schedule = flow::ScheduleName(ScreenSchedule(s));
  if (size == nullptr) {
    header += ",solve,schedule";
    row += ",diameter," + schedule;
  } else if (size->Nominal) {
    header += ",nominal_size,schedule";
    row += "," + Cell(*size->Nominal) + "," + schedule;
  } else {
    header += ",inside_diameter";
    row += "," + in(UnitQuantity::SmallLength, size->InsideDiameter);
  }
  return header + "\n" + row + "\n";
}

std::map<std::string, std::string> BatchRow(const RoadCase& c, const ProblemRecord& p,
                                            const LineScreenSettings& s, const SizeLine* size) {
  const testing::BatchOutcome out =
      testing::RunBatchOn(BatchInput(c, p, s, size), BatchFormat::Csv, 1 << 20, {},
                          s.Si ? BatchUnits::Si : BatchUnits::Us);
  const auto rows = testing::TableRows(out.Output);
  EXPECT_EQ(rows.size(), 1u) << out.Output << out.Messages;
  return rows.empty() ? std::map<std::string, std::string>{} : rows[0];
}

// Every figure of every size of the table is the batch mode's for that size
// with the same limits and climb, the smallest size marked is the one the
// batch mode's sizing picks, on both roads and in both units. In US units the
// figures are the same floats; in SI the problem goes in through the SI
// factors and back, which may move a figure by a unit of its last place.
TEST(LineTableTest, EveryFigureIsTheBatchModes) {
  struct Settings {
    const char* What;
    LineScreenSettings Liquid;
    LineScreenSettings Gas;
  };
  LineScreenSettings level;
  level.MaxVelocity = 8;  // ft/s
  LineScreenSettings gasLevel;
  gasLevel.MaxLossPercent = 5;
  LineScreenSettings climb = level;
  climb.ElevationChange = 50;
  climb.MaxDrop = 40;
  LineScreenSettings gasClimb = gasLevel;
  gasClimb.ElevationChange = -200;
  gasClimb.Schedule = static_cast<int>(flow::Schedule::S80);  // 2.067 is none of its sizes
  const Settings settings[] = {{"level", level, gasLevel}, {"climbing", climb, gasClimb}};
  for (const RoadCase& c : Cases()) {
    for (const Settings& set : settings) {
      for (const bool si : {false, true}) {
        SCOPED_TRACE(std::string(c.road->Name) + " " + set.What + (si ? " SI" : " US"));
        LineScreenSettings s = c.road == &kGasRoad ? set.Gas : set.Liquid;
        s.Si = si;
        ProblemRecord p = c.problem();
        const LineTable table = WorkOutLineTable(*c.road, p, s, 11);
        ASSERT_EQ(table.Sizes.size(), 11u);
        // Every row fits the screen whole, its three marks included.
        EXPECT_LE(table.Heading.size(), 80u) << table.Heading;
        EXPECT_LE(table.Units.size(), 80u) << table.Units;
        int smallest = 0;
        for (const SizeLine& size : table.Sizes) {
          SCOPED_TRACE(size.Size);
          ASSERT_TRUE(size.Failure.empty()) << size.Failure;
          EXPECT_LE(size.Text.size() + 3, 80u) << size.Text;
          const auto batch = BatchRow(c, p, s, &size);
          ASSERT_FALSE(size.Figures.empty());
          for (const LineFigure& figure : size.Figures) {
            SCOPED_TRACE(figure.Column);
            const std::string cell = batch.at(figure.Column);
            switch (figure.Value.Type) {
              case CellValue::Kind::Number: {
                const float want = std::strtof(cell.c_str(), nullptr);
                if (si) {
                  EXPECT_NEAR(figure.Value.Number, want, 2e-5 * std::abs(want) + 1e-6);
                } else {
                  EXPECT_EQ(figure.Value.Number, want);
                }
                break;
              }
              case CellValue::Kind::Text:
                EXPECT_EQ(std::string(figure.Value.Text), cell);
                break;
              case CellValue::Kind::Empty:
                EXPECT_EQ(cell, "");
                break;
            }
          }
          if (size.Smallest) ++smallest;
        }
        const auto sized = BatchRow(c, p, s, nullptr);
        ASSERT_EQ(sized.at("error"), "");
        EXPECT_EQ(smallest, 1);
        // The batch names the size in inches nominal in either run; the screen
        // in SI names the DN beside it.
        const std::string nominal = sized.at("nominal_size");
        std::string named = nominal + " in";
        for (const SizeLine& size : table.Sizes) {
          if (!size.Smallest) continue;
          if (si) {
            EXPECT_EQ(flow::NominalSizeOfDn("DN" + size.Size), flow::ParseNominalSize(nominal));
            named = "DN" + size.Size;
          } else {
            EXPECT_EQ(size.Size, nominal);
          }
        }
        EXPECT_NE(table.Sentence.find("Smallest meeting the limits: " + named + " schedule " +
                                      sized.at("schedule") + " ("),
                  std::string::npos)
            << table.Sentence;
      }
    }
  }
}

// ---- The screen ------------------------------------------------------------

// The README's water line on the screen, the sizes of schedule 40 around its
// 2 in pipe: from 1/2 in, five below it and five above, the 2 in marked and under the
// cursor. Its figures are the README's, worked out by hand there (and in
// tests/e2e/readme_water_example_test.sh): 9.549 ft/s, 7.4838 psi/100 ft,
// 22.451 psi in all, a pump of 1.87 hp costing $978 a year.
TEST(LineScreenTest, TheReadmeWaterLineAmongItsSizes) {
  Harness h;
  h.Then([&] {
    EXPECT_EQ(h.Row(1), PadRow(Cases()[0].us));
    EXPECT_EQ(h.Text(3, 1, 4), "Size");
    const std::vector<std::string> sizes = {"1/2",   "3/4", "1",     "1 1/4", "1 1/2", "2",
                                            "2 1/2", "3",   "3 1/2", "4",     "5"};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      EXPECT_EQ(RowOfSize(h, sizes[i]), 5 + static_cast<int>(i)) << sizes[i];
    }
    const int two = RowOfSize(h, "2");
    EXPECT_EQ(h.Text(two, 1, 3), ">* ");
    EXPECT_EQ(h.CursorRow(), two);
    for (const char* figure : {" 2.067 ", " 9.55 ", " 7.484 ", " 22.45 ", " 1.87 ", " 978 "}) {
      EXPECT_NE(h.Row(two).find(figure), std::string::npos) << figure << " in " << h.Row(two);
    }
    EXPECT_EQ(h.Text(RowOfSize(h, "2 1/2"), 1, 3), "   ");
    EXPECT_EQ(h.Row(17), PadRow("No limits set: L sets them."));
    EXPECT_EQ(h.Row(18), PadRow("Limits: none"));
  });
  OpenScreen(h, Cases()[0]);
}

// The problem line, the keys in the band, F1's explanation of them, a bell
// for a key the screen does not know, and ESC back to the What-next menu.
TEST(LineScreenTest, TheProblemLineTheKeysAndEscBack) {
  for (const RoadCase& c : Cases()) {
    SCOPED_TRACE(c.road->Name);
    Harness h;
    h.Then([&] {
      EXPECT_EQ(h.Row(1), PadRow(c.us));
      EXPECT_EQ(h.Row(20), std::string(80, '\xC4'));
      EXPECT_EQ(h.Row(21),
                RowWith(2, "S schedule  L limits  E elevation  M gas methods  U US/SI  P print"));
      EXPECT_EQ(h.Row(22),
                RowWith(2, "Up/Down a size  ENTER take it  ESC What next  F1 the keys  F10 leave"));
      EXPECT_TRUE(h.screen.HelpKeyEnabled());
    });
    h.Key(F(1));
    h.Then([&] {
      EXPECT_EQ(h.Text(21, 2, 12), "S schedule, ");
      EXPECT_EQ(h.Row(25), RowWith(2, "F10 leaves the program."));
    });
    h.Key("#");
    h.Then([&] { EXPECT_EQ(h.Text(21, 2, 12), "S schedule  "); });
    h.Key("U");
    h.Then([&] { EXPECT_EQ(h.Row(1), PadRow(c.si)); });
    h.Key(Esc());
    h.Then([&] { testing::ExpectRows(h, testing::WhatNextRows()); });
    OpenScreen(h, c);
    EXPECT_EQ(h.terminal.beeps, 1);
  }
}

// L types the limits at the foot with the forms' number entry; the smallest
// size meeting them is marked and named. 100 gpm at 8 ft/s at most: 2 in
// (2.067 in) gives 9.55 ft/s, 2 1/2 in (2.469 in) 0.408 x 100 / 2.469^2 =
// 6.69 ft/s. For the gas a loss of 5 % at most: 2 in loses 8.26 %.
TEST(LineScreenTest, ALimitMarksTheSmallestSizeMeetingIt) {
  struct Case {
    const RoadCase& Road;
    std::string Keys;  // after L
    std::string Limits;
  };
  const Case cases[] = {
      {Cases()[0], "\r8\x1b", "Limits: velocity 8 ft/s"},
      {Cases()[1], "\r\r\r5\x1b", "Limits: loss 5 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Road.road->Name);
    Harness h;
    h.Key("L");
    h.Then([&] {
      EXPECT_EQ(h.Text(19, 2, 17), "Largest gradient,");
      EXPECT_EQ(h.Text(19, 48, 5), "=> 0 ");
    });
    h.Type(c.Keys);
    h.Then([&] {
      const int row = RowOfSize(h, "2 1/2");
      EXPECT_EQ(h.Text(row, 2, 2), " +");
      EXPECT_EQ(h.Text(RowOfSize(h, "2"), 2, 2), "* ");
      EXPECT_EQ(h.Text(17, 1, 50), "Smallest meeting the limits: 2 1/2 in schedule 40 ");
      EXPECT_EQ(h.Row(18), PadRow(c.Limits));
    });
    OpenScreen(h, c.Road);
    EXPECT_EQ(h.run->LineScreen.Schedule, -1);
  }
}

// U: SI for the whole screen, the sizes and the sentences too. A size is its
// DN (ASME B36.10M: 2 in is DN50, 1/2 in DN15, 5 in DN125), the units row says
// so; the gas methods are headed by the DN of the size; a limit no size
// meets is refused in SI figures (0.01 ft/s x 0.3048 = 0.003048 m/s).
TEST(LineScreenTest, InSiTheSizesAreDnsAndTheFiguresSi) {
  Harness h;
  h.Key("U");
  h.Then([&] {
    EXPECT_EQ(h.Text(4, 1, 9), "   DN    ");
    EXPECT_EQ(RowOfSize(h, "15"), 5);
    EXPECT_EQ(RowOfSize(h, "125"), 15);
    EXPECT_EQ(h.Text(RowOfSize(h, "50"), 1, 3), ">* ");
  });
  h.Key("L");
  h.Type("\r1.2\x1b");  // 2 in gives 2.91 m/s, 3 in (77.93 mm) 1.24 m/s, 3 1/2 in 0.93 m/s
  h.Then([&] {
    EXPECT_EQ(h.Text(17, 1, 47), "Smallest meeting the limits: DN90 schedule 40 (");
    EXPECT_EQ(h.Text(RowOfSize(h, "90"), 1, 3), "  +");
  });
  OpenScreen(h, Cases()[0]);

  Harness gas;
  gas.Key("U");
  gas.Key("M");
  gas.Then([&] { EXPECT_EQ(gas.Text(3, 1, 24), "Gas method at DN50      "); });
  OpenScreen(gas, Cases()[1]);

  LineScreenSettings s;
  s.Si = true;
  s.MaxVelocity = 0.01f;  // ft/s, as the screen holds it
  const LineTable table = WorkOutLineTable(kLiquidRoad, testing::ReadmeWater(), s, 11);
  EXPECT_EQ(table.Sentence.find("No size of schedule 40 meets the limits: "), 0u) << table.Sentence;
  EXPECT_NE(table.Sentence.find(" m/s against 0.003048 m/s."), std::string::npos) << table.Sentence;
  EXPECT_EQ(table.Sentence.find("ft/s"), std::string::npos) << table.Sentence;
}

// A limit no size meets: the sentence saying so names the figures at its end,
// and goes on over two rows from the legend's rather than being cut at 80.
TEST(LineScreenTest, ALongSentenceIsShownWhole) {
  LineScreenSettings s;
  s.MaxVelocity = 0.01f;
  const std::string sentence =
      WorkOutLineTable(kLiquidRoad, testing::ReadmeWater(), s, 11).Sentence;
  ASSERT_GT(sentence.size(), 80u) << sentence;
  Harness h;
  h.Key("L");
  h.Type("\r0.01\x1b");
  h.Then([&] {
    std::string first = h.Row(16);
    std::string second = h.Row(17);
    EXPECT_EQ(first.find("No size of schedule 40 meets the limits: "), 0u) << first;
    EXPECT_NE(second.find(" against 0.01 ft/s."), std::string::npos) << second;
    for (std::string* row : {&first, &second}) row->erase(row->find_last_not_of(' ') + 1);
    EXPECT_EQ(first + " " + second, sentence);
    EXPECT_EQ(h.Row(18), PadRow("Limits: velocity .01 ft/s"));
  });
  OpenScreen(h, Cases()[0]);
}

// E: the climb. The liquid's table gains the friction plus static drop and the
// total head, its pump the climb's; the foot names the static pressure.
// 50 ft of water: 50 x 62.37 / 144 = 21.65 psi, near enough to the core's
// density of water (the batch comparison above pins the figure).
TEST(LineScreenTest, TheClimb) {
  Harness h;
  h.Key("E");
  h.Then([&] { EXPECT_EQ(h.Text(19, 2, 20), "Elevation change, ft"); });
  h.Type("50\r");
  h.Then([&] {
    EXPECT_NE(h.Row(3).find("+Climb"), std::string::npos);
    EXPECT_NE(h.Row(3).find("Head"), std::string::npos);
    EXPECT_EQ(h.Text(19, 1, 56), "Elevation change 50 ft (outlet above inlet): static 21.6");
  });
  OpenScreen(h, Cases()[0]);
  EXPECT_EQ(h.run->LineScreen.ElevationChange, 50);
}

// M on a gas line: each method's outlet, drop, verdict and largest flow at
// the size under the cursor; M again gives the sizes back. A liquid line has
// no gas methods: M sounds the bell.
TEST(LineScreenTest, TheGasMethodsView) {
  Harness h;
  h.Key("M");
  h.Then([&] {
    EXPECT_EQ(h.Text(3, 1, 24), "Gas method at 2 in      ");
    const char* const methods[] = {"Inlet density", "Average density", "Isothermal",
                                   "Weymouth",      "Panhandle A",     "Panhandle B"};
    for (int i = 0; i < 6; ++i) {
      const std::string name = methods[i];
      EXPECT_EQ(h.Text(5 + i, 1, static_cast<int>(name.size()) + 1), name + " ");
    }
    // 8.26 % lost at 2 in: below 10 %, Crane's rule takes the inlet density.
    EXPECT_EQ(h.Text(13, 1, 67),
              "Crane's rule, the table's outlet, takes inlet density at this size.");
  });
  h.Key(Up());
  h.Then([&] { EXPECT_EQ(h.Text(3, 1, 24), "Gas method at 1 1/2 in  "); });
  h.Key("M");
  h.Then([&] { EXPECT_EQ(h.Text(3, 1, 4), "Size"); });
  OpenScreen(h, Cases()[1]);

  Harness liquid;
  liquid.Key("M");
  OpenScreen(liquid, Cases()[0]);
  EXPECT_EQ(liquid.terminal.beeps, 1);
}

// S: another schedule. Schedule 80 has no 2.067 in pipe: the problem's own
// stands in its place, between 2 in (1.939 in) and 2 1/2 in (2.323 in).
TEST(LineScreenTest, ASchedulePlacesTheProblemsOwnPipe) {
  Harness h;
  h.Key("S");
  h.Type("9\r");  // no schedule 9: the bell, and asked again
  h.Type("xs\r");
  h.Then([&] {
    EXPECT_NE(h.Row(1).find("schedule XS"), std::string::npos);
    const int own = RowOfSize(h, "own");
    EXPECT_EQ(RowOfSize(h, "2"), own - 1);
    EXPECT_EQ(RowOfSize(h, "2 1/2"), own + 1);
    EXPECT_EQ(h.Text(own, 1, 3), " * ");
    EXPECT_EQ(h.Text(own - 1, 1, 3), ">  ");  // the cursor stays on its size
  });
  OpenScreen(h, Cases()[0]);
  EXPECT_EQ(h.terminal.beeps, 1);
  EXPECT_EQ(h.run->LineScreen.Schedule, static_cast<int>(flow::Schedule::XS));
}

// Down, ENTER: 2 1/2 in schedule 40 (2.875 - 2 x 0.203 = 2.469 in) goes into
// the problem and its results screen follows.
TEST(LineScreenTest, EnterTakesTheSizeIntoTheProblem) {
  Harness h;
  h.Key(Down());
  h.Key(Enter());
  h.Then([&] { EXPECT_EQ(h.Text(7, 1, 24), "Inside diameter, inches "); });
  h.Key("x");  // the results screen
  h.Then([&] { testing::ExpectRows(h, testing::WhatNextRows()); });
  OpenScreen(h, Cases()[0]);
  EXPECT_EQ(h.run->Problem.InsideDiameter, 2.469f);
}

// P prints the table as a report section and the screen comes back; a printer
// that is off asks to be switched on, and ESC there gives the printing up.
TEST(LineScreenTest, PrintTheTable) {
  {
    Harness h;
    h.Key("P");
    h.Then([&] { EXPECT_EQ(h.Row(1), PadRow(Cases()[0].us)); });
    OpenScreen(h, Cases()[0]);
    const std::string& paper = h.printer.paper;
    EXPECT_EQ(paper.find("LINE SIZING AND ANSWERS\r\n"), 0u);
    EXPECT_NE(paper.find(Cases()[0].us), std::string::npos);
    EXPECT_NE(paper.find("\r\n * 2     "), std::string::npos);
    EXPECT_EQ(paper.substr(paper.size() - 3), "\f\r\n");
  }
  {
    Harness h;
    h.printer.FailAt(1, 5);
    h.Key("P");
    // Keys typed before the printing are taken by its first step; these come
    // once the printer has failed.
    bool failed = false;
    h.printer.beforeSend = [&](int) {
      if (failed) return;
      failed = true;
      h.Then([&] { EXPECT_NE(h.Dump().find("Turn printer on"), std::string::npos); });
      h.Key(Esc());
      h.Then([&] {
        EXPECT_EQ(h.Row(1), PadRow(Cases()[0].us));
        EXPECT_EQ(h.Text(17, 1, 15), "No limits set: ");
      });
    };
    OpenScreen(h, Cases()[0]);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(h.printer.paper.empty());
  }
}

}  // namespace
}  // namespace torvex
