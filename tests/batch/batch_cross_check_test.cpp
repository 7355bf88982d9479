// The same problems typed into the headless interactive program and run
// through the batch mode: every figure of the table is the 32-bit value the
// results screen was computed from, and the report is the same bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "batch/batch_run.h"
#include "batch/batch_test_support.h"
#include "core/number_format.h"
#include "gas/gas_calc.h"
#include "liquid/liquid_calc.h"
#include "support/harness.h"

namespace torvex {
namespace {

using testing::Enter;
using testing::Esc;
using testing::F;
using testing::Harness;
using testing::RunBatchOn;
using testing::TableRows;

struct Problem {
  const char* Name;
  std::function<void(Harness&)> Type;  // from the starting menu to the ESC that ends the form
  const char* Header;
  const char* Row;
  bool Gas;
};

// The valves-and-fittings aid from the fittings field: the counts of page 1,
// then of page 2, each slot a text or "" (ENTER keeps it); ESC after the last.
void TypeFittings(Harness& h, const std::vector<std::string>& page1,
                  const std::vector<std::string>& page2) {
  h.Key(F(1));
  for (const auto* page : {&page1, &page2}) {
    for (std::size_t i = 0; i < page->size(); ++i) {
      h.Type((*page)[i]);
      if (i + 1 < page->size()) h.Key(Enter());
    }
    h.Key(Esc());
  }
  h.Key(Enter());  // the fittings field again, after the aid: move on
}

const Problem kProblems[] = {
    {"liquid with a pump and fittings",
     [](Harness& h) {
       h.Type("L");
       h.Type("PUMP LINE 3\r250\r.85\r68\r2.5\r3.068\r");
       h.Key(Enter());  // roughness 0.0018
       h.Type("500\r");
       TypeFittings(h, {"2"}, {"", "", "", "", "", "", "4"});  // slot 1: 2, slot 23: 4
       h.Type("70\r.065");
       h.Key(Esc());
     },
     "road,identifier,flow_rate,specific_gravity,temperature,viscosity,inside_diameter,"
     "line_length,fittings,pump_efficiency,power_cost",
     "liquid,PUMP LINE 3,250,.85,68,2.5,3.068,500,1:2 23:4,70,.065", false},
    {"laminar liquid, no pump",
     [](Harness& h) {
       h.Type("L");
       h.Type("THICK OIL\r10\r");
       h.Key(Enter());  // specific gravity 1
       h.Key(Enter());  // temperature
       h.Type("50\r2\r.01\r300");
       h.Key(Esc());
     },
     "Viscosity,IDENTIFIER,Road,Inside_Diameter,Flow_Rate,Line_Length,Roughness",
     "50,THICK OIL,liquid,2,10,300,.01", false},
    {"the worked gas example",
     [](Harness& h) {
       h.Type("G");
       h.Type("AIR MAIN\r60\r");
       for (int i = 0; i < 4; ++i) h.Key(Enter());  // pressure, Z, gravity, units 1
       h.Type("1000\r");
       h.Key(Enter());  // viscosity 0.02
       h.Type("3\r100\r");
       h.Key(Enter());  // fittings
       h.Key(Esc());    // roughness
     },
     "road,identifier,temperature,flow_rate,inside_diameter,line_length",
     "gas,AIR MAIN,60,1000,3,100", true},
    {"gas in lb/hr with fittings",
     [](Harness& h) {
       h.Type("G");
       h.Type("FUEL GAS\r100\r50\r.95\r.65\r2\r2000\r.012\r2.067\r250\r");
       TypeFittings(h, {"", "", "", "", "", "", "3"}, {});  // slot 7: 3
       h.Key(Esc());                                        // roughness
     },
     "road,identifier,temperature,pressure,compressibility,specific_gravity,flow_units,"
     "flow_rate,viscosity,inside_diameter,line_length,fittings",
     "gas,FUEL GAS,100,50,.95,.65,2,2000,.012,2.067,250,7:3", true},
};

bool SameFloat(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

float Figure(const std::map<std::string, std::string>& row, const char* name) {
  return std::strtof(row.at(name).c_str(), nullptr);
}

TEST(BatchCrossCheckTest, TheTableAndTheReportAreTheInteractiveProgramsOwn) {
  for (const Problem& problem : kProblems) {
    SCOPED_TRACE(problem.Name);
    Harness h;
    h.Key("x");  // title screen
    problem.Type(h);
    std::string resultsScreen;
    h.Then([&] { resultsScreen = h.Dump(); });
    h.Key("x");  // leave the results
    h.Key("2");  // print the report
    h.RunProgram();
    ASSERT_FALSE(resultsScreen.empty());
    ASSERT_FALSE(h.printer.paper.empty());
    const ProblemRecord& p = h.run->Problem;

    const std::string input = std::string(problem.Header) + "\n" + problem.Row + "\n";
    const auto table = RunBatchOn(input, BatchFormat::Csv);
    ASSERT_EQ(table.Status, kBatchAllComputed) << table.Messages;
    const auto rows = TableRows(table.Output);
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];

    struct Held {
      const char* Name;
      float Value;
    };
    std::vector<Held> figures = {
        {"specific_gravity", p.SpecificGravity},
        {"viscosity", p.Viscosity},
        {"inside_diameter", p.InsideDiameter},
        {"roughness", p.Roughness},
        {"line_length", p.LineLength},
        {"equivalent_diameters", p.EquivalentDiameters},
        {"reynolds", p.Reynolds},
        {"friction_factor", p.FrictionFactor},
        {"velocity", p.Velocity},
        {"pressure_gradient", p.PressureGradient},
        {"equivalent_length", p.EquivalentLength},
        {"total_length", p.TotalLength},
    };
    if (problem.Gas) {
      figures.insert(figures.end(), {{"pressure", p.Pressure},
                                     {"compressibility", p.Compressibility},
                                     {"flow_scfm", p.FlowScfm},
                                     {"flow_lbhr", p.FlowLbHr},
                                     {"sonic_velocity", p.SonicVelocity},
                                     {"total_pressure_drop", GasTotalLoss(p)},
                                     {"loss_percent", GasLossPercent(p)},
                                     {"sonic_percent", SonicPercent(p)}});
    } else {
      figures.insert(figures.end(),
                     {{"flow_rate", p.FlowGpm}, {"total_pressure_drop", TotalPressureDrop(p)}});
      if (p.PumpEfficiency != 0) {
        figures.insert(figures.end(), {{"pump_efficiency", p.PumpEfficiency},
                                       {"power_cost", p.PowerCost},
                                       {"pump_horsepower", p.PumpHorsepower},
                                       {"yearly_cost", p.YearlyCost}});
      }
    }
    for (const Held& f : figures) {
      EXPECT_TRUE(SameFloat(Figure(r, f.Name), f.Value))
          << f.Name << ": table " << r.at(f.Name) << ", program " << ShortestFloatText(f.Value);
    }
    // What the screen showed is the table's figure in the screen's picture.
    EXPECT_NE(resultsScreen.find(UsingFormat("########", Figure(r, "reynolds"))), std::string::npos)
        << resultsScreen;
    EXPECT_NE(resultsScreen.find(
                  UsingFormat(problem.Gas ? "#.#####" : ".#####", Figure(r, "friction_factor"))),
              std::string::npos);

    const auto report = RunBatchOn(input, BatchFormat::Report);
    ASSERT_EQ(report.Status, kBatchAllComputed);
    EXPECT_EQ(report.Output, h.printer.paper);
  }
}

}  // namespace
}  // namespace torvex
