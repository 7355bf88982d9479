#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_test_support.h"

namespace torvex {
namespace {

using testing::BatchOutcome;
using testing::RunBatchOn;
using testing::TableRows;

// The standard's first reference calculation (hot water, 360 m3/h from 680
// to 220 kPa through a 150 mm contoured globe valve) as batch rows.
constexpr const char* kHeader =
    "road,identifier,phase,flow_units,flow_rate,pressure,downstream_pressure,temperature,"
    "viscosity,specific_gravity,vapour_pressure,critical_pressure,valve_style,valve_size,"
    "upstream_pipe,downstream_pipe,rated_cv,solve\n";

std::string Row(const std::string& cells) {
  return "valve," + cells + "\n";
}

// In SI, the standard's own units: Kv 165, the choked drop 497 kPa, not
// choked; the flow the valve of that Kv passes is the 360 m3/h; the drop at
// 360 m3/h through it is the 460 kPa.
TEST(ValveBatchTest, TheStandardsHotWaterInSiUnitsEachWayRound) {
  const std::string input =
      std::string(kHeader) +
      Row("size,liquid,gpm,360,680,220,89.85,.3147,.9663,70.1,22120,1,150,,,,") +
      Row("flow,liquid,gpm,,680,220,89.85,.3147,.9663,70.1,22120,1,150,,,165,flow") +
      Row("drop,liquid,gpm,360,680,,89.85,.3147,.9663,70.1,22120,1,150,,,165,pressure_drop");
  const BatchOutcome out = RunBatchOn(input, BatchFormat::Csv, 1 << 20, {}, BatchUnits::Si);
  ASSERT_EQ(out.Status, 0) << out.Messages;
  const auto rows = TableRows(out.Output);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(std::stod(rows[0].at("required_cv")), 165, 0.5);  // Kv in SI
  EXPECT_NEAR(std::stod(rows[0].at("choked_drop")), 497, 0.5);
  EXPECT_EQ(rows[0].at("choked_flow"), "no");
  EXPECT_EQ(rows[0].at("valve_regime"), "turbulent");
  EXPECT_EQ(rows[0].at("solve"), "cv");
  EXPECT_NEAR(std::stod(rows[1].at("flow_rate")), 360, 0.5);
  EXPECT_EQ(rows[1].at("solve"), "flow");
  EXPECT_NEAR(std::stod(rows[2].at("valve_drop")), 460, 1);
  EXPECT_NEAR(std::stod(rows[2].at("downstream_pressure")), 220, 1);
}

// Each entry the form refuses is a row error naming its column; the other
// rows are still computed.
TEST(ValveBatchTest, RefusedEntriesAreRowErrorsNamingTheColumn) {
  const struct {
    const char* Cells;
    const char* Error;
  } cases[] = {
      {"liquid,gpm,1585,98.6,120,194,.31,.97,10.2,3208,1,5.9,,,,",
       "column downstream_pressure: at or above the inlet pressure"},
      {"liquid,gpm,1585,98.6,0,194,.31,.97,10.2,3208,1,5.9,,,,",
       "column downstream_pressure: at or below 0 psia"},
      {"liquid,gpm,1585,98.6,31.9,194,.31,.97,110,3208,1,5.9,,,,",
       "column vapour_pressure: above the inlet pressure"},
      {"liquid,gpm,1585,98.6,31.9,194,.31,.97,10.2,5,1,5.9,,,,",
       "column critical_pressure: below the vapour pressure"},
      {"liquid,gpm,1585,98.6,31.9,194,.31,.97,10.2,3208,1,5.9,4,,,",
       "column upstream_pipe: smaller than the valve"},
      {"liquid,gpm,1585,98.6,31.9,194,.31,.97,10.2,3208,13,5.9,,,,",
       "column valve_style: not a style of the table"},
      {"liquid,scfm,1585,98.6,31.9,194,.31,.97,10.2,3208,1,5.9,,,,",
       "column flow_units: flow units the service does not take"},
      {"liquid,gpm,,98.6,31.9,194,.31,.97,10.2,3208,1,5.9,,,,flow",
       "column rated_cv: an essential entry is zero or missing"},
  };
  std::string input = kHeader;
  for (const auto& c : cases) input += Row(std::string("bad,") + c.Cells);
  input += Row("good,liquid,gpm,1585,98.626,31.908,193.73,.3147,.9663,10.167,3208.2,1,5.906,,,,");
  const BatchOutcome out = RunBatchOn(input);
  const auto rows = TableRows(out.Output);
  ASSERT_EQ(rows.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(rows[i].at("error"), cases[i].Error) << i;
  }
  // 1585 gpm x sqrt(0.9663 / 66.718 psi) = 190.75 Cv.
  EXPECT_NEAR(std::stod(rows.back().at("required_cv")), 190.75, 0.01);
  EXPECT_EQ(rows.back().at("error"), "");

  const auto gas = TableRows(
      RunBatchOn("road,phase,flow_units,flow_rate,pressure,downstream_pressure,molecular_weight,"
                 "specific_heat_ratio,valve_size\nvalve,gas,lb/hr,1000,100,50,28,1,2\n")
          .Output);
  ASSERT_EQ(gas.size(), 1u);
  EXPECT_EQ(gas[0].at("error"), "column specific_heat_ratio: at or below 1");
}

// A maker's FL, xT and Fd in their columns replace the style's: the
// standard's second reference calculation (a segmented ball, FL 0.60, Fd
// 0.98: choked, Kv 238, choked drop 221 kPa, Rev 6.60e6) typed over style 1
// (a globe, FL 0.90, Fd 0.46); the gas of its third (x 0.544, Fgamma 0.929)
// at the maker's xT 0.60 over style 1's 0.72: Fgamma xT = 0.557, Y = 1 -
// 0.5441 / (3 x 0.5571) = 0.674. Out of their ranges they are row errors.
TEST(ValveBatchTest, AMakersFactorsReplaceTheStyles) {
  const std::string header =
      "road,identifier,phase,flow_units,flow_rate,pressure,downstream_pressure,temperature,"
      "viscosity,specific_gravity,vapour_pressure,critical_pressure,molecular_weight,"
      "specific_heat_ratio,compressibility,valve_style,valve_size,fl,xt,fd\n";
  const std::string liquid = "liquid,gpm,360,680,220,89.85,.3147,.9663,70.1,22120,,,,1,100,";
  const std::string gas = "gas,lb/hr,7461.3,680,310,159.85,.0254,,,,44.01,1.3,.988,1,50,";
  const std::string input = header + Row("ball," + liquid + ".6,,.98") +
                            Row("eccentric," + gas + ",.6,") + Row("fl," + liquid + "1.2,,") +
                            Row("xt," + gas + ",.01,") + Row("fd," + liquid + ",,2");
  const BatchOutcome out = RunBatchOn(input, BatchFormat::Csv, 1 << 20, {}, BatchUnits::Si);
  const auto rows = TableRows(out.Output);
  ASSERT_EQ(rows.size(), 5u) << out.Messages;
  EXPECT_EQ(rows[0].at("choked_flow"), "yes");
  EXPECT_NEAR(std::stod(rows[0].at("required_cv")), 238, 0.5);
  EXPECT_NEAR(std::stod(rows[0].at("choked_drop")), 221, 0.5);
  // Worked in US units and shown in SI: within the table's two sets of
  // constants (style 1's Fd would give 3.1e6).
  EXPECT_NEAR(std::stod(rows[0].at("valve_reynolds")), 6.60e6, 0.02e6);
  EXPECT_NEAR(std::stod(rows[1].at("choked_x")), 0.557, 0.0005);
  EXPECT_NEAR(std::stod(rows[1].at("y")), 0.674, 0.0005);
  EXPECT_EQ(rows[1].at("choked_flow"), "no");
  EXPECT_EQ(rows[2].at("error"), "column fl: outside 0.1 to 1");
  EXPECT_EQ(rows[3].at("error"), "column xt: outside 0.05 to 1");
  EXPECT_EQ(rows[4].at("error"), "column fd: outside 0.01 to 1");
}

// fluid=water takes water's vapour pressure at the row's temperature
// (IAPWS-IF97's saturation line: 3.53658941 kPa at 300 K, the check value
// of its region 4) and its critical pressure, 22.064 MPa, over the row's own.
// Water on a gas row, beyond 400 deg F or a fluid of no valve, row errors.
TEST(ValveBatchTest, FluidWaterTakesWatersPressuresFromTheTemperature) {
  const std::string header =
      "road,phase,flow_units,flow_rate,pressure,downstream_pressure,temperature,viscosity,"
      "vapour_pressure,critical_pressure,molecular_weight,specific_heat_ratio,valve_size,fluid\n";
  const BatchOutcome si =
      RunBatchOn(header + Row("liquid,gpm,100,500,300,26.85,.85,50,100,,,80,water"),
                 BatchFormat::Csv, 1 << 20, {}, BatchUnits::Si);
  const auto rows = TableRows(si.Output);
  ASSERT_EQ(rows.size(), 1u) << si.Messages;
  EXPECT_EQ(rows[0].at("error"), "");
  EXPECT_NEAR(std::stod(rows[0].at("vapour_pressure")), 3.53659, 0.0005);
  EXPECT_NEAR(std::stod(rows[0].at("critical_pressure")), 22064, 1);
  EXPECT_EQ(rows[0].at("fluid"), "water");

  const auto us = TableRows(RunBatchOn(header + Row("liquid,gpm,100,70,40,450,.85,,,,,3,water") +
                                       Row("gas,lb/hr,100,70,40,60,.02,,,28,1.4,3,water") +
                                       Row("liquid,gpm,100,70,40,60,.85,.3,3200,,,3,air") +
                                       Row("liquid,gpm,100,70,40,60,.85,.3,3200,,,3,"))
                                .Output);
  ASSERT_EQ(us.size(), 4u);
  EXPECT_EQ(us[0].at("error"),
            "column temperature: water's vapour pressure is for 32 to 400 deg F");
  EXPECT_EQ(us[1].at("error"), "column fluid: water is a fluid of the liquid service");
  EXPECT_EQ(
      us[2].at("error"),
      "column fluid: \"air\": a valve's fluid is water, or empty for the row's own pressures");
  EXPECT_EQ(us[3].at("error"), "");
  EXPECT_EQ(us[3].at("fluid"), "");
  EXPECT_EQ(std::stod(us[3].at("vapour_pressure")), 0.3);
}

// A unit in the header of a column only the valve reads is the valve's:
// 6.894757 bar = 100 psia, 344.7379 kPa = 50 psia, 76.2 mm = 3 in, 10 Kv =
// 11.561 Cv; 100 gpm of water through 50 psi needs Cv = 100 sqrt(1 / 50) =
// 14.142, 122.3 % of the rated 11.561. A unit the column cannot take stops the
// run, naming the column and the unit.
TEST(ValveBatchTest, HeaderUnitsOfTheValvesOwnColumnsAreTheValves) {
  const BatchOutcome out = RunBatchOn(
      "road,phase,flow_units,flow_rate,pressure (bar),downstream_pressure (kPa),viscosity,"
      "specific_gravity,valve_size (mm),rated_cv (Kv)\n"
      "valve,liquid,gpm,100,6.894757293168,344.7378646584,1,1,76.2,10\n");
  ASSERT_EQ(out.Status, 0) << out.Messages;
  const auto rows = TableRows(out.Output);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(std::stod(rows[0].at("pressure")), 100, 1e-3);
  EXPECT_NEAR(std::stod(rows[0].at("downstream_pressure")), 50, 1e-3);
  EXPECT_NEAR(std::stod(rows[0].at("valve_size")), 3, 1e-5);
  EXPECT_NEAR(std::stod(rows[0].at("rated_cv")), 11.561, 1e-3);
  EXPECT_NEAR(std::stod(rows[0].at("required_cv")), 14.142, 1e-3);
  EXPECT_NEAR(std::stod(rows[0].at("rated_percent")), 122.33, 0.01);

  const struct {
    const char* Header;
    const char* Refusal;
  } refused[] = {
      {"downstream_pressure (ft)", "column downstream_pressure is not in ft: it takes psi"},
      {"valve_size (gpm)", "column valve_size is not in gpm: it takes in"},
      {"rated_cv (mm)", "column rated_cv is not in mm: it takes Cv"},
  };
  for (const auto& r : refused) {
    const BatchOutcome stopped =
        RunBatchOn(std::string("road,phase,") + r.Header + "\nvalve,liquid,1\n");
    EXPECT_NE(stopped.Status, 0) << r.Header;
    EXPECT_EQ(stopped.Output, "") << r.Header;
    EXPECT_NE(stopped.Messages.find(std::string("line 1: ") + r.Refusal), std::string::npos)
        << stopped.Messages;
  }
}

// A file of pipe lines is written as before: the valve's columns join the
// tables only when the header names one of them; the solve column of a
// line keeps the engineering's meaning beside a valve's.
TEST(ValveBatchTest, TheValvesColumnsJoinOnlyWhenNamed) {
  const BatchOutcome lines = RunBatchOn("road,flow_rate,inside_diameter\nliquid,100,3\n");
  EXPECT_EQ(lines.Output.find("required_cv"), std::string::npos);
  EXPECT_EQ(lines.Output.find("valve_size"), std::string::npos);
  const BatchOutcome solvedLine =
      RunBatchOn("road,flow_rate,inside_diameter,solve,pressure_drop\nliquid,,3,flow,5\n");
  EXPECT_EQ(solvedLine.Output.find("valve_size"), std::string::npos);

  const BatchOutcome both = RunBatchOn(
      std::string(kHeader) + "liquid,line,,,,,,60,1,1,,,,,,,,flow\n" +
      Row("v,liquid,gpm,1585,98.626,31.908,193.73,.3147,.9663,10.167,3208.2,1,5.906,,,,"));
  const auto rows = TableRows(both.Output);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("solve"), "flow");  // the line's, read by the engineering columns
  EXPECT_EQ(rows[1].at("solve"), "cv");
  EXPECT_EQ(both.Output.substr(0, both.Output.find('\n')).find(",solve,"),
            both.Output.substr(0, both.Output.find('\n')).rfind(",solve,"));  // once
}

}  // namespace
}  // namespace torvex
