#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_test_support.h"
#include "flow/water_line.h"

namespace torvex {
namespace {

using Row = std::map<std::string, std::string>;

using testing::CsvRowsOf;
using testing::NumberAt;

// Water at 60 deg F and one atmosphere (IAPWS-IF97: 999.016 kg/m^3), lb/ft^3.
constexpr double kWater60 = 999.016 / 16.018463373960;
constexpr double kGc = 32.17405;

// 200 gpm of water, 4.026 in, 1,000 ft falling 500 ft, pump 75 %, $0.10/kWh:
// the static difference is -500 x 62.366 / 144 = -216.55 psi against about
// 9.7 psi of friction, so the line needs no pump and has the rest to spare.
TEST(BatchLineAnswersTest, ALineThatFallsFlowsByGravityWithNoPump) {
  const std::string columns =
      "road,flow_rate,inside_diameter,line_length,elevation_change,pump_efficiency,power_cost,"
      "solve,pressure_drop\n";
  int status = -1;
  const std::vector<Row> rows = CsvRowsOf(columns + "liquid,200,4.026,1000,-500,75,0.1,,\n" +
                                              "liquid,,4.026,1000,-500,75,0.1,flow,0\n" +
                                              "liquid,,4.026,1000,-500,75,0.1,flow,-100\n",
                                          &status);
  ASSERT_EQ(status, kBatchAllComputed);
  const Row& falls = rows[0];
  const double difference = NumberAt(falls, "total_pressure_difference");
  EXPECT_NEAR(difference, NumberAt(falls, "total_pressure_drop") - 500 * kWater60 / 144, 1e-3);
  EXPECT_NEAR(NumberAt(falls, "total_head"), -477.58, 0.01);
  EXPECT_EQ(falls.at("total_pump_horsepower"), "0");
  EXPECT_EQ(falls.at("total_yearly_cost"), "0");
  const std::string& note = falls.at("note");
  const std::string front = "the line flows by gravity with ";
  ASSERT_EQ(note.rfind(front, 0), 0u) << note;
  EXPECT_NEAR(std::strtod(note.c_str() + front.size(), nullptr), -difference, 1e-3) << note;
  EXPECT_NE(note.find(" psi to spare at this flow"), std::string::npos) << note;
  // Solved for the flow of a drop of 0 and -100 psi: friction takes the
  // static difference, or all but 100 psi of it.
  EXPECT_NEAR(NumberAt(rows[1], "total_pressure_difference"), 0, 1e-3);
  EXPECT_NEAR(NumberAt(rows[2], "total_pressure_difference"), -100, 1e-3);
  EXPECT_NEAR(NumberAt(rows[1], "total_pressure_drop"), 500 * kWater60 / 144, 1e-3);
  EXPECT_GT(NumberAt(rows[1], "flow_rate"), NumberAt(rows[2], "flow_rate"));
  EXPECT_EQ(rows[1].at("total_pump_horsepower"), "0");
  // A drop of zero or below is the question of a line that falls only.
  const std::vector<Row> flat = CsvRowsOf(columns + "liquid,,4.026,1000,,75,0.1,flow,-10\n");
  EXPECT_EQ(flat[0].at("error"),
            "column pressure_drop: a pressure drop of zero or below is reached only by a line "
            "that falls (elevation_change below 0)");
}

// The report of a line that falls says so in its engineering block and prints
// no negative pump.
TEST(BatchLineAnswersTest, TheReportOfALineThatFallsSaysItNeedsNoPump) {
  const testing::BatchOutcome out = testing::RunBatchOn(
      "road,flow_rate,inside_diameter,line_length,elevation_change,pump_efficiency,power_cost\n"
      "liquid,200,4.026,1000,-500,75,0.1\n",
      BatchFormat::Report);
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  EXPECT_NE(out.Output.find("the line flows by gravity with "), std::string::npos) << out.Output;
  EXPECT_NE(out.Output.find("Pump horsepower, total                0.00\r\n"), std::string::npos)
      << out.Output;
  EXPECT_NE(out.Output.find("Note: the line flows by gravity with 206.8"), std::string::npos)
      << out.Output;
  EXPECT_EQ(out.Output.find("-32.18"), std::string::npos);
  EXPECT_EQ(out.Output.find("-21021"), std::string::npos);
}

// Water above its boiling point: at 390 deg F the line must be held above
// 220.3 psia (the steam tables); a pressure below it is refused, none gives a
// note, one above it gives the properties there.
TEST(BatchLineAnswersTest, WaterAboveItsBoilingPointNeedsItsPressure) {
  const std::string columns = "road,flow_rate,inside_diameter,temperature,pressure,fluid\n";
  const std::vector<Row> rows =
      CsvRowsOf(columns + "liquid,100,3,390,200,water\n" + "liquid,100,3,390,,water\n" +
                "liquid,100,3,390,1000,water\n" + "liquid,100,3,150,,water\n" +
                "liquid,100,3,,,water\n" + "liquid,100,3,150,20000,water\n");
  ASSERT_EQ(rows.size(), 6u);
  const std::string& refused = rows[0].at("error");
  const std::string boils = "column pressure: water at 390 deg F boils below ";
  ASSERT_EQ(refused.rfind(boils, 0), 0u) << refused;
  EXPECT_NEAR(std::strtod(refused.c_str() + boils.size(), nullptr), 220.3, 0.05) << refused;
  EXPECT_NE(refused.find(" psia, above the 200 psia of the row"), std::string::npos) << refused;
  const std::string& note = rows[1].at("note");
  const std::string hold = "hold the line above ";
  ASSERT_EQ(note.rfind(hold, 0), 0u) << note;
  EXPECT_NEAR(std::strtod(note.c_str() + hold.size(), nullptr), 220.3, 0.05) << note;
  EXPECT_NE(note.find(" psia: water at 390 deg F boils below it"), std::string::npos) << note;
  EXPECT_EQ(rows[1].at("error"), "");
  const flow::WaterLineProperties held = flow::WaterPropertiesAt(390, 1000.0f);
  EXPECT_EQ(std::strtof(rows[2].at("specific_gravity").c_str(), nullptr), held.SpecificGravity);
  EXPECT_EQ(std::strtof(rows[2].at("viscosity").c_str(), nullptr), held.Viscosity);
  EXPECT_EQ(rows[2].at("note"), "");
  // Below its boiling point at one atmosphere water needs no word.
  EXPECT_EQ(rows[3].at("note"), "");
  EXPECT_EQ(rows[4].at("error"),
            "column temperature: fluid water takes its properties from the temperature, and the "
            "row gives none");
  EXPECT_EQ(
      rows[5].at("error").rfind("column pressure: water properties are for pressures up to ", 0),
      0u)
      << rows[5].at("error");
}

// The notes of an SI run speak SI. Water at 200 deg C boils below 1554.9 kPa
// (IAPWS-IF97 saturation pressure, 1.554939 MPa); a line of 45 m3/h in
// 102.26 mm over 300 m falling 150 m has the static head's kPa beyond its
// friction to spare, as its total difference in kPa says.
TEST(BatchLineAnswersTest, TheNotesOfAnSiRunAreInSiUnits) {
  const testing::BatchOutcome out = testing::RunBatchOn(
      "road,flow_rate,inside_diameter,line_length,elevation_change,temperature,fluid\n"
      "liquid,45,102.26,300,,200,water\n"
      "liquid,45,102.26,300,-150,,\n",
      BatchFormat::Csv, 1 << 20, {}, BatchUnits::Si);
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  const std::vector<Row> rows = testing::TableRows(out.Output);
  ASSERT_EQ(rows.size(), 2u);
  const std::string& hot = rows[0].at("note");
  const std::string hold = "hold the line above ";
  ASSERT_EQ(hot.rfind(hold, 0), 0u) << hot;
  EXPECT_NEAR(std::strtod(hot.c_str() + hold.size(), nullptr), 1554.9, 1.5) << hot;
  EXPECT_NE(hot.find(" kPa abs: water at 200 deg C boils below it"), std::string::npos) << hot;
  const std::string& falls = rows[1].at("note");
  const std::string front = "the line flows by gravity with ";
  ASSERT_EQ(falls.rfind(front, 0), 0u) << falls;
  EXPECT_NEAR(std::strtod(falls.c_str() + front.size(), nullptr),
              -NumberAt(rows[1], "total_pressure_difference"), 1e-2)
      << falls;
  // 150 m of water at about 1000 kg/m^3 is 150 x 9.81 = 1471 kPa of static head.
  EXPECT_NEAR(NumberAt(rows[1], "static_pressure"), -1471, 15);
  EXPECT_NE(falls.find(" kPa to spare at this flow"), std::string::npos) << falls;
}

// Every message is a whole sentence, every figure with its unit.
TEST(BatchLineAnswersTest, MessagesAreWholeSentencesWithUnits) {
  const std::vector<Row> rows = CsvRowsOf(
      "road,flow_rate,inside_diameter,line_length,solve,pressure_drop,max_velocity,"
      "max_pressure_gradient\n"
      "liquid,,4,1000,flow,,,\n"
      "liquid,100,4,,length,,,\n"
      "liquid,100000,,1000,diameter,,0.5,\n"
      "liquid,100000,,1000,diameter,,,0.01\n");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("error"),
            "column pressure_drop: solve=flow needs the pressure drop the flow is to give");
  EXPECT_EQ(rows[1].at("error"),
            "column pressure_drop: solve=length needs the pressure drop the length is to give");
  EXPECT_NE(rows[2].at("error").find(" ft/s against 0.5 ft/s"), std::string::npos)
      << rows[2].at("error");
  EXPECT_NE(rows[3].at("error").find(" psi/100 ft against 0.01 psi/100 ft"), std::string::npos)
      << rows[3].at("error");
}

// The liquid lines the fittings are charged on: a turbulent one (300 gpm in
// 3.068 in, Re about 3.1e5) and a laminar one (10 gpm of a 200 cP oil in
// 2.067 in, Re about 70); four standard elbows and two gate valves.
const std::string kFittingColumns =
    "road,flow_rate,viscosity,inside_diameter,line_length,fittings,fittings_method,entrance,"
    "entrance_r_d,exit,extra_k\n";

// One line's velocity heads as psi: rho v^2 / (2 g_c 144). The liquid road's
// gradient, 1.35 f S Q^2 / d^5 with v = 0.408 Q / d^2, is Darcy's equation
// with constants rounded 0.4 % from these (1200 x 62.366 x 0.408^2 /
// 9266.13 = 1.3445): the fittings' drop, part of the road's total, is held to
// the velocity heads within 0.5 %.
constexpr double kFormConstants = 0.005;
double VelocityHead(const Row& r) {
  const double v = NumberAt(r, "velocity");
  return kWater60 * v * v / (2 * kGc * 144);
}

// Each method's K worked here from its equation and its author's constants,
// at the row's own Reynolds number and bore; the drop of the fittings is K
// velocity heads, and the total is the straight pipe's plus it.
TEST(BatchLineAnswersTest, FittingsAreChargedByTheMethodAsked) {
  const char* lines[] = {"liquid,300,1,3.068,500,23:4 7:2,", "liquid,10,200,2.067,500,23:4 7:2,"};
  const char* methods[] = {"equivalent_length", "crane", "hooper", "darby"};
  std::string input = kFittingColumns;
  for (const char* line : lines) {
    for (const char* method : methods) input += std::string(line) + method + ",,,,\n";
  }
  int status = -1;
  const std::vector<Row> rows = CsvRowsOf(input, &status);
  ASSERT_EQ(status, kBatchAllComputed);
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t l = 0; l < 2; ++l) {
    const Row& length = rows[4 * l];
    const double d = NumberAt(length, "inside_diameter");
    const double re = NumberAt(length, "reynolds");
    const double turbulent = 0.25 / std::pow(std::log10(0.0018 / (3.7 * d)), 2);
    const double expected[] = {
        146 * NumberAt(length, "friction_factor"),  // in the length, at the line's own f
        (4 * 30 + 2 * 13) * turbulent,
        4 * (800 / re + 0.40 * (1 + 1 / d)) + 2 * (300 / re + 0.10 * (1 + 1 / d)),
        4 * (800 / re + 0.14 * (1 + 4.0 / std::pow(d, 0.3))) +
            2 * (300 / re + 0.037 * (1 + 3.9 / std::pow(d, 0.3))),
    };
    // The form's method: 146 diameters added to the length.
    EXPECT_NEAR(NumberAt(length, "total_length"), 500 + 146 * d / 12, 1e-3);
    for (std::size_t m = 0; m < 4; ++m) {
      const Row& r = rows[4 * l + m];
      EXPECT_NEAR(NumberAt(r, "reynolds"), re, 1e-6 * re);
      EXPECT_NEAR(NumberAt(r, "fittings_k"), expected[m], 2e-6 * expected[m]) << l << methods[m];
      const double fittings = NumberAt(r, "fittings_pressure_drop");
      EXPECT_NEAR(fittings, expected[m] * VelocityHead(r),
                  kFormConstants * expected[m] * VelocityHead(r))
          << l << methods[m];
      const double straight = NumberAt(r, "pressure_gradient") * 500 / 100;
      EXPECT_NEAR(NumberAt(r, "total_pressure_drop"), straight + fittings,
                  2e-5 * (straight + fittings))
          << l << methods[m];
    }
    // The laminar line: the turbulent factor charges the fittings at a
    // fraction of the drop the laminar friction factor gives them.
    if (l == 1) {
      EXPECT_LT(NumberAt(rows[5], "fittings_k"), NumberAt(rows[6], "fittings_k") / 10);
    }
  }
}

// The entrance, the exit and other coefficients on top of any method.
TEST(BatchLineAnswersTest, EntranceExitAndExtraKAddToTheFittings) {
  int status = -1;
  const std::vector<Row> rows = CsvRowsOf(kFittingColumns +
                                              "liquid,300,1,3.068,500,,,sharp,,1,2.5\n"
                                              "liquid,300,1,3.068,500,,,inward,,none,\n"
                                              "liquid,300,1,3.068,500,,,rounded,0.08,,\n"
                                              "liquid,300,1,3.068,500,23:4,,none,,1,\n",
                                          &status);
  ASSERT_EQ(status, kBatchAllComputed);
  const double expected[] = {0.5 + 1 + 2.5, 0.78, 0.12,
                             1 + 120 * NumberAt(rows[3], "friction_factor")};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_NEAR(NumberAt(rows[i], "fittings_k"), expected[i], 1e-6 * expected[i]) << i;
    EXPECT_NEAR(NumberAt(rows[i], "fittings_pressure_drop"), expected[i] * VelocityHead(rows[i]),
                kFormConstants * expected[i] * VelocityHead(rows[i]))
        << i;
  }
  // With the form's method the elbows stay in the length beside the exit,
  // whose K rides in it too as K / f diameters.
  EXPECT_NEAR(NumberAt(rows[3], "total_length"),
              500 + (120 + 1 / NumberAt(rows[3], "friction_factor")) * 3.068 / 12, 1e-3);
}

// On a gas line the K rides in the length as K / f diameters, so every method
// sees it: the isothermal outlet falls by what the extra length takes.
TEST(BatchLineAnswersTest, AGasLineCarriesItsKIntoItsMethod) {
  int status = -1;
  const std::vector<Row> rows = CsvRowsOf(
      "road,flow_rate,pressure,inside_diameter,line_length,fittings,fittings_method,gas_method\n"
      "gas,1000,100,3.068,1000,,,isothermal\n"
      "gas,1000,100,3.068,1000,23:10 7:2,hooper,isothermal\n",
      &status);
  ASSERT_EQ(status, kBatchAllComputed);
  const Row& bare = rows[0];
  const Row& fitted = rows[1];
  const double k = NumberAt(fitted, "fittings_k");
  const double re = NumberAt(fitted, "reynolds");
  const double d = 3.068;
  EXPECT_NEAR(k, 10 * (800 / re + 0.40 * (1 + 1 / d)) + 2 * (300 / re + 0.10 * (1 + 1 / d)),
              1e-5 * k);
  EXPECT_NEAR(NumberAt(fitted, "equivalent_length"),
              k / NumberAt(fitted, "friction_factor") * d / 12, 1e-4);
  EXPECT_LT(NumberAt(fitted, "outlet_pressure"), NumberAt(bare, "outlet_pressure"));
  EXPECT_NEAR(NumberAt(fitted, "total_pressure_drop"),
              NumberAt(bare, "total_pressure_drop") + NumberAt(fitted, "fittings_pressure_drop"),
              1e-4);
}

TEST(BatchLineAnswersTest, FittingsAMethodCannotChargeAreRowErrors) {
  const std::vector<Row> rows = CsvRowsOf(kFittingColumns +
                                          "liquid,300,1,3.068,500,8:1 23:2,hooper,,,,\n"
                                          "liquid,300,1,3.068,500,19:1,darby,,,,\n"
                                          "liquid,300,1,3.068,500,,,rounded,,,\n"
                                          "liquid,300,1,3.068,500,,,sharp,0.1,,\n"
                                          "liquid,300,1,3.068,500,,,,,2,\n"
                                          "liquid,300,1,3.068,500,,k,,,,\n");
  ASSERT_EQ(rows.size(), 6u);
  const char* errors[] = {
      "column fittings: fitting 8, Gate valve, 3/4 open, has no constants in Hooper's 2-K method",
      "column fittings: fitting 19, Butterfly valve (8 inch and larger), has no constants in "
      "Darby's 3-K method",
      "column entrance_r_d: a rounded entrance needs its rounding radius over the diameter",
      "column entrance_r_d: a rounding radius goes with entrance=rounded",
      "column exit: \"2\" is not an exit: 1 (into a vessel) or none",
      "column fittings_method: \"k\" is not a fittings method: equivalent_length, crane, hooper "
      "or darby",
  };
  for (std::size_t i = 0; i < std::size(errors); ++i) EXPECT_EQ(rows[i].at("error"), errors[i]);
}

}  // namespace
}  // namespace torvex
