#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/batch_test_support.h"
#include "engineering/engineering_columns.h"
#include "engineering/line_solver.h"
#include "flow/fluid_properties.h"
#include "flow/pipe_schedule.h"
#include "flow/si_units.h"
#include "gas/gas_road.h"
#include "liquid/liquid_road.h"

namespace torvex {
namespace {

using Row = std::map<std::string, std::string>;
using testing::TableRows;

struct Outcome {
  int Status = -1;
  std::vector<Row> Rows;
  std::string Output;
  std::string Messages;
};

Outcome RunRows(const std::string& input, BatchUnits units = BatchUnits::Us,
                BatchFormat format = BatchFormat::Csv) {
  testing::MemorySource source(input);
  testing::MemorySink output;
  testing::MemorySink messages;
  testing::FakeClock clock;
  Outcome outcome;
  // The tables' numbers with decimal points whatever the input's convention.
  BatchOptions options;
  options.OutputSeparator = ',';
  outcome.Status = RunBatch(source, output, messages, clock, format, units, options);
  outcome.Output = output.text;
  outcome.Messages = messages.text;
  if (format == BatchFormat::Csv) outcome.Rows = TableRows(output.text);
  return outcome;
}

// A result cell as the float it writes.
float FloatOf(const Row& row, const char* column) {
  return std::strtof(row.at(column).c_str(), nullptr);
}

double Number(const Row& row, const char* column) {
  const std::string& text = row.at(column);
  EXPECT_FALSE(text.empty()) << column << " is empty; error: " << row.at("error");
  return std::strtod(text.c_str(), nullptr);
}

// Water at 60 deg F and one atmosphere, the base of the specific gravity
// (IAPWS-IF97: 999.016 kg/m^3).
constexpr double kWater60 = 999.016 / 16.018463373960;  // lb/ft^3

TEST(BatchEngineeringTest, NominalSizesAndSchedulesGiveTheStandardsInsideDiameter) {
  const Outcome out = RunRows(
      "road,flow_rate,nominal_size,schedule\n"
      "liquid,100,2,\n"
      "liquid,100,2 1/2,80\n"
      "liquid,100,1/2,xxs\n"
      "liquid,100,4,10S\n");
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  const double expected[] = {2.067, 2.323, 0.252, 4.26};  // OD - 2 t of the tables
  const char* sizes[] = {"2", "2 1/2", "1/2", "4"};
  const char* schedules[] = {"40", "80", "XXS", "10S"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(Number(out.Rows[i], "inside_diameter"), expected[i], 1e-6) << i;
    EXPECT_EQ(out.Rows[i].at("nominal_size"), sizes[i]);
    EXPECT_EQ(out.Rows[i].at("schedule"), schedules[i]);
  }
}

TEST(BatchEngineeringTest, PipesTheStandardsLackAndContradictionsAreRowErrors) {
  struct Case {
    const char* Cells;  // flow_rate,inside_diameter,nominal_size,schedule
    const char* Error;
  };
  const Case cases[] = {
      {"100,,22,40", "column nominal_size: ASME B36.10M has no 22 in pipe in schedule 40"},
      {"100,,1/8,5s", "column nominal_size: ASME B36.19M has no 0.125 in pipe in schedule 5S"},
      {"100,,2 3/4,", "column nominal_size: ASME B36.10M has no 2.75 in pipe in schedule 40"},
      {"100,,2,41", "column schedule: schedule \"41\" is not one of ASME B36.10M"},
      {"100,,two,", "column nominal_size: \"two\" is not a nominal size"},
      {"100,3,2,", "column nominal_size: inside_diameter and nominal_size both give the pipe"},
      {"100,3,,80", "column schedule: a schedule goes with a nominal_size"},
  };
  std::string input = "road,flow_rate,inside_diameter,nominal_size,schedule\n";
  for (const Case& c : cases) input += std::string("liquid,") + c.Cells + "\n";
  const Outcome out = RunRows(input);
  EXPECT_EQ(out.Status, kBatchSomeFailed);
  ASSERT_EQ(out.Rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(out.Rows[i].at("error").rfind(cases[i].Error, 0), 0u)
        << cases[i].Cells << ": " << out.Rows[i].at("error");
  }
}

// The limits a sizing row gives, checked on the figures of a plain row.
struct Limits {
  double Gradient = 0, Velocity = 0, Drop = 0, LossPercent = 0, SonicPercent = 0;
};

bool Meets(const Row& row, const Limits& limits) {
  const double drop = Number(row, "total_pressure_difference");
  const bool gas = row.at("road") == "gas";
  const auto within = [](double value, double limit) { return limit == 0 || value <= limit; };
  return row.at("error").empty() && within(Number(row, "pressure_gradient"), limits.Gradient) &&
         within(Number(row, "velocity"), limits.Velocity) && within(drop, limits.Drop) &&
         (!gas || within(drop * 100 / Number(row, "pressure"), limits.LossPercent)) &&
         (!gas || within(Number(row, "sonic_percent"), limits.SonicPercent));
}

// Three lines sized by their limits; each size put back as a plain row meets
// them, and the schedule's next smaller size does not.
TEST(BatchEngineeringTest, SizingChoosesTheSmallestSizeThatMeetsEveryLimit) {
  struct Line {
    const char* Road;
    const char* Cells;  // the road's columns below, then the limits
    const char* Schedule;
    Limits Bounds;
  };
  const std::string columns =
      "road,flow_rate,specific_gravity,viscosity,temperature,pressure,line_length,"
      "elevation_change,gas_method";
  const Line lines[] = {
      {"liquid", "500,1,1.1,60,,1000,30,", "40", {2, 10, 0, 0, 0}},
      {"liquid", "200,0.85,5,80,,2500,,", "80", {0, 6, 20, 0, 0}},
      {"gas", "2000,0.65,0.011,60,100,5000,,isothermal", "STD", {0, 0, 0, 5, 30}},
  };
  std::string input = columns +
                      ",solve,schedule,max_pressure_gradient,max_velocity,"
                      "max_pressure_drop,max_loss_percent,max_sonic_percent\n";
  for (const Line& l : lines) {
    std::ostringstream limits;
    limits << l.Bounds.Gradient << ',' << l.Bounds.Velocity << ',' << l.Bounds.Drop << ','
           << l.Bounds.LossPercent << ',' << l.Bounds.SonicPercent;
    std::string text = limits.str();
    // A limit of 0 is no limit: written as an empty cell.
    std::string cells;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');)
      cells += "," + (part == "0" ? "" : part);
    input += std::string(l.Road) + "," + l.Cells + ",diameter," + l.Schedule + cells + "\n";
  }
  const Outcome sized = RunRows(input);
  ASSERT_EQ(sized.Status, kBatchAllComputed) << sized.Messages;

  std::string plain = columns + ",nominal_size,schedule\n";
  std::vector<bool> hasSmaller;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    const std::string chosen = sized.Rows[i].at("nominal_size");
    const auto schedule = *flow::ParseSchedule(lines[i].Schedule);
    const int index = *flow::NominalSizeIndex(*flow::ParseNominalSize(chosen));
    int smaller = index - 1;
    while (smaller >= 0 && !flow::PipeAt(smaller, schedule)) --smaller;
    hasSmaller.push_back(smaller >= 0);
    const std::string front = std::string(lines[i].Road) + "," + lines[i].Cells + ",";
    plain += front + chosen + "," + lines[i].Schedule + "\n";
    plain += front + (smaller >= 0 ? flow::NominalSizeText(flow::NominalSizeAt(smaller)) : chosen) +
             "," + lines[i].Schedule + "\n";
  }
  const Outcome back = RunRows(plain);
  ASSERT_EQ(back.Rows.size(), 2 * std::size(lines));
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_TRUE(Meets(back.Rows[2 * i], lines[i].Bounds)) << "line " << i;
    ASSERT_TRUE(hasSmaller[i]) << "line " << i << " chose the smallest size";
    EXPECT_FALSE(Meets(back.Rows[2 * i + 1], lines[i].Bounds)) << "line " << i;
    EXPECT_EQ(back.Rows[2 * i].at("inside_diameter"), sized.Rows[i].at("inside_diameter"));
  }
}

TEST(BatchEngineeringTest, NoSizeMeetingTheLimitsNamesTheLargestAndTheLimit) {
  const Outcome out = RunRows(
      "road,flow_rate,solve,max_velocity,schedule\n"
      "liquid,100000,diameter,1,\n"
      "liquid,100,diameter,,\n"
      "liquid,100000,diameter,3,xxs\n");
  ASSERT_EQ(out.Rows.size(), 3u);
  EXPECT_EQ(out.Rows[0].at("error").rfind("column max_velocity: no size of schedule 40 meets the "
                                          "limits: the largest, 36 in, gives ",
                                          0),
            0u)
      << out.Rows[0].at("error");
  EXPECT_NE(out.Rows[1].at("error").find("solve=diameter needs a limit"), std::string::npos);
  EXPECT_NE(out.Rows[2].at("error").find("the largest, 12 in"), std::string::npos);
}

// A flow or a length solved for a pressure drop, put back as a plain row,
// gives that drop: today's drop, the total difference with a climb, a gas
// method's drop, in either gas flow unit.
TEST(BatchEngineeringTest, ASolvedFlowOrLengthPutBackGivesTheDropAskedFor) {
  struct Case {
    const char*
        Cells;  // road,flow_units,flow_rate,pressure,temperature,nominal_size,line_length,elevation_change,gas_method
    const char* Solve;
    const char* Drop;
    const char* DropColumn;
  };
  const Case cases[] = {
      {"liquid,,,,,4,1000,,", "flow", "10", "total_pressure_drop"},
      {"liquid,,250,,,3,,,", "length", "15", "total_pressure_drop"},
      {"liquid,,,,,6,2000,50,", "flow", "40", "total_pressure_difference"},
      {"liquid,,,,,1/2,10,,", "flow", "0.5", "total_pressure_drop"},
      {"gas,scfm,,100,60,3,5280,,isothermal", "flow", "20", "method_pressure_drop"},
      {"gas,lb/hr,3000,200,80,2,,,", "length", "5", "total_pressure_drop"},
      {"gas,scfm,,500,60,8,100000,,weymouth", "flow", "150", "method_pressure_drop"},
      {"gas,scfm,5000,300,60,4,,1000,panhandle_b", "length", "60", "total_pressure_difference"},
  };
  const std::string columns =
      "road,flow_units,flow_rate,pressure,temperature,nominal_size,line_length,elevation_change,"
      "gas_method";
  std::string input = columns + ",solve,pressure_drop\n";
  for (const Case& c : cases) input += std::string(c.Cells) + "," + c.Solve + "," + c.Drop + "\n";
  const Outcome solved = RunRows(input);
  ASSERT_EQ(solved.Status, kBatchAllComputed) << solved.Messages;

  // The same rows with the solved flow or length written in.
  std::string plain = columns + "\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> cells;
    std::istringstream parts(std::string(cases[i].Cells) + ",");
    for (std::string part; std::getline(parts, part, ',');) cells.push_back(part);
    const bool flow = std::string(cases[i].Solve) == "flow";
    const std::string value = solved.Rows[i].at(flow ? "flow_rate" : "line_length");
    ASSERT_LE(value.size(), 10u) << "the form's entry takes 10 characters";
    cells[flow ? 2 : 6] = value;
    for (std::size_t k = 0; k < cells.size(); ++k) plain += (k ? "," : "") + cells[k];
    plain += "\n";
  }
  const Outcome back = RunRows(plain);
  ASSERT_EQ(back.Status, kBatchAllComputed) << back.Messages;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const double asked = std::strtod(cases[i].Drop, nullptr);
    EXPECT_NEAR(Number(back.Rows[i], cases[i].DropColumn), asked, 1e-4 * asked) << cases[i].Cells;
    EXPECT_EQ(back.Rows[i].at(cases[i].DropColumn), solved.Rows[i].at(cases[i].DropColumn));
  }
}

// A length solved for where the drop is the gradient over the total length:
// a laminar liquid line worked by hand, f = 64 / Re with Re = 3157.44 Q S /
// (d mu) and the gradient 1.35 f S Q^2 / d^5 psi per 100 ft, so that the
// length of a drop is dp 100 d^4 3157.44 / (1.35 x 64 Q mu) less the
// fittings' d/12 ft a diameter: 10 psi through 2 in at 10 gpm and 100 cP is
// 584.7111 ft of pipe (484.7111 beside 600 diameters of fittings). On every
// row, the liquid's with a climb or its fittings in velocity heads and the
// gas's at its inlet density too, the length is the drop less the static
// pressure over the gradient, less the equivalent length, and the drop
// reached is the one asked for.
TEST(BatchEngineeringTest, ALengthIsTheDropOverTheGradient) {
  struct Case {
    const char*
        Cells;      // road,flow_units,flow_rate,viscosity,pressure,temperature,inside_diameter,
                    // equivalent_diameters,fittings,fittings_method,elevation_change,gas_method,
                    // pressure_drop
    double ByHand;  // the line length worked out above, 0: none
  };
  const Case cases[] = {
      {"liquid,,10,100,,,2,,,,,,10", 584.7111},
      {"liquid,,10,100,,,2,600,,,,,10", 484.7111},
      {"liquid,,300,1,,,3.068,,,,25,,20", 0},
      {"liquid,,300,1,,,3.068,,23:4 7:2,crane,,,12", 0},
      {"gas,scfm,1500,,150,60,4.026,,,,,,3", 0},
      {"gas,lb/hr,3000,,200,80,2.067,,7:2,,,inlet_density,5", 0},
  };
  std::string input =
      "road,flow_units,flow_rate,viscosity,pressure,temperature,inside_diameter,"
      "equivalent_diameters,fittings,fittings_method,elevation_change,gas_method,pressure_drop,"
      "solve\n";
  for (const Case& c : cases) input += std::string(c.Cells) + ",length\n";
  const Outcome out = RunRows(input);
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  ASSERT_EQ(out.Rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Row& r = out.Rows[i];
    const double length = Number(r, "line_length");
    if (cases[i].ByHand != 0) {
      EXPECT_NEAR(length, cases[i].ByHand, 1e-5 * cases[i].ByHand);
    }
    const double asked = Number(r, "pressure_drop");
    const std::string& staticCell = r.at("static_pressure");
    const double staticPsi = staticCell.empty() ? 0 : std::strtod(staticCell.c_str(), nullptr);
    // Fittings charged in velocity heads are in the equivalent length as the
    // pipe of the same drop.
    const double gradient = Number(r, "pressure_gradient") / 100;
    const double pipe = (asked - staticPsi) / gradient - Number(r, "equivalent_length");
    EXPECT_NEAR(length, pipe, 1e-5 * pipe) << cases[i].Cells;
    EXPECT_NEAR(Number(r, "total_pressure_difference"), asked, 1e-6 * asked) << cases[i].Cells;
  }
}

TEST(BatchEngineeringTest, ADropNoFlowCanReachAndMisusedSolveColumnsAreRowErrors) {
  const Outcome out = RunRows(
      "road,flow_rate,inside_diameter,line_length,elevation_change,solve,pressure_drop\n"
      "liquid,,4,1000,100,flow,10\n"  // the climb alone needs 43 psi
      "liquid,100,4,1000,,flow,10\n"  // the flow given as well
      "liquid,,4,1000,,flow,\n"       // no drop to reach
      "liquid,100,4,1000,,,10\n"      // a drop without a quantity to solve for
      "liquid,100,4,,,length,10\n"    // length given as well? (the default 100 is not given)
      "liquid,100,4,1000,,size,10\n");
  ASSERT_EQ(out.Rows.size(), 6u);
  EXPECT_EQ(out.Rows[0].at("error"),
            "column pressure_drop: no flow rate gives a pressure drop of 10 psi");
  // A failed row keeps its engineering cells as read.
  EXPECT_EQ(out.Rows[0].at("solve"), "flow");
  EXPECT_EQ(out.Rows[0].at("elevation_change"), "100");
  EXPECT_EQ(out.Rows[0].at("static_pressure"), "");
  EXPECT_EQ(out.Rows[1].at("error"), "column flow_rate: solve=flow finds it: leave it empty");
  EXPECT_EQ(out.Rows[2].at("error"),
            "column pressure_drop: solve=flow needs the pressure drop the flow is to give");
  EXPECT_EQ(out.Rows[3].at("error"),
            "column pressure_drop: a pressure drop is asked for by solve=flow or solve=length");
  EXPECT_EQ(out.Rows[4].at("error"), "");
  EXPECT_NE(out.Rows[5].at("error").find("\"size\" is not a quantity to solve for"),
            std::string::npos);
}

// A liquid line climbing 100 ft: the static pressure is the water column's
// 0.4331 psi per foot at a specific gravity of 1, the head is in feet of the
// liquid, and the pump works against the sum (hp = gpm x psi / (1714 x
// efficiency), dollars = hp x 0.7457 x 8760 x cost), all worked out here; a
// line whose sum is below zero (the second, falling 50 ft) needs no pump.
TEST(BatchEngineeringTest, ElevationAddsItsStaticPressureToTheFrictionDrop) {
  const Outcome out = RunRows(
      "road,flow_rate,specific_gravity,nominal_size,line_length,elevation_change,pump_efficiency,"
      "power_cost\n"
      "liquid,300,1,4,1000,100,70,0.1\n"
      "liquid,300,0.8,4,1000,-50,70,0.1\n"
      "gas,1000,1,4,1000,1000,,\n");
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  const double climbs[] = {100, -50};
  const double gravities[] = {1, 0.8};
  for (std::size_t i = 0; i < 2; ++i) {
    const Row& r = out.Rows[i];
    const double density = gravities[i] * kWater60;
    const double staticPsi = density * climbs[i] / 144;
    EXPECT_NEAR(Number(r, "static_pressure"), staticPsi, 1e-5 * std::fabs(staticPsi));
    const double friction = Number(r, "total_pressure_drop");
    const double total = friction + staticPsi;
    // Tolerances from the sizes of the two parts: the sum may nearly cancel.
    const double size = 1e-5 * (friction + std::fabs(staticPsi));
    EXPECT_NEAR(Number(r, "total_pressure_difference"), total, size);
    EXPECT_NEAR(Number(r, "total_head"), total * 144 / density, size * 144 / density);
    const double hp = std::max(0.0, 300 * total / (1714 * 0.7));
    EXPECT_NEAR(Number(r, "total_pump_horsepower"), hp, size * 300 / 1200);
    EXPECT_NEAR(Number(r, "total_yearly_cost"), hp * 0.7457 * 8760 * 0.1, size * 300 / 1200 * 654);
    // The friction figures keep their meaning.
    EXPECT_NEAR(Number(r, "pump_horsepower"), 300 * Number(r, "total_pressure_drop") / (1714 * 0.7),
                1e-4);
  }
  EXPECT_NEAR(0.4331, kWater60 / 144, 1e-4);
  // Gas: the inlet density of air at 14.696 psia and 0 deg F, 28.9644 x 14.696
  // / (10.7316 x 459.67) lb/ft^3, over 1000 ft.
  const double airDensity = 28.9644 * 14.696 / (10.73159 * 459.67);
  EXPECT_NEAR(Number(out.Rows[2], "static_pressure"), airDensity * 1000 / 144, 1e-3);
  EXPECT_EQ(out.Rows[2].at("total_head"), "");
}

// An engineering number reads as a road column's does: an exponent, any
// number of digits, a decimal comma in a semicolon file; a minus only where
// the column takes one.
TEST(BatchEngineeringTest, EngineeringNumbersReadAsTheRoadColumnsDo) {
  struct Case {
    const char* Column;
    const char* Cell;
    DecimalMark Mark;
    float EngineeringRow::*Field;
    float Value;
    const char* Error;  // null when the cell reads
  };
  const Case cases[] = {
      {"elevation_change", "1.5e1", DecimalMark::Point, &EngineeringRow::ElevationChange, 15.0f,
       nullptr},
      {"elevation_change", "-1.25E+2", DecimalMark::Point, &EngineeringRow::ElevationChange,
       -125.0f, nullptr},
      {"max_velocity", "2,5", DecimalMark::Comma, &EngineeringRow::MaxVelocity, 2.5f, nullptr},
      {"max_velocity", "12345678901", DecimalMark::Point, &EngineeringRow::MaxVelocity,
       12345678901.0f, nullptr},
      {"pipeline_efficiency", "9,5e-1", DecimalMark::Comma, &EngineeringRow::PipelineEfficiency,
       0.95f, nullptr},
      {"max_velocity", "-2", DecimalMark::Point, nullptr, 0,
       "\"-2\" is not a number (digits with at most one decimal point, an exponent allowed as "
       "in 1.8e-3, no sign)"},
      {"max_velocity", "2,5", DecimalMark::Point, nullptr, 0,
       "\"2,5\" is not a number: with decimal points a comma groups thousands in threes (1,500 "
       "is 1500)"},
      {"elevation_change", "-1.500", DecimalMark::Comma, &EngineeringRow::ElevationChange, -1500.0f,
       nullptr},
      {"elevation_change", "1e", DecimalMark::Point, nullptr, 0,
       "\"1e\" is not a number (digits with at most one decimal point, an exponent allowed as "
       "in 1.8e-3, a leading minus allowed)"},
      {"elevation_change", "1e39", DecimalMark::Point, nullptr, 0,
       "\"1e39\" is beyond the largest number the program holds, 3.4028235E+38"},
  };
  for (const Case& c : cases) {
    const EngineeringInput* input = EngineeringInputNamed(c.Column);
    ASSERT_NE(input, nullptr) << c.Column;
    EngineeringRow row;
    const auto error = ReadEngineeringCell(*input, c.Cell, flow::CellUnit{}, c.Mark, row);
    if (c.Error == nullptr) {
      EXPECT_FALSE(error) << c.Cell << ": " << error->Message;
      EXPECT_EQ(row.*c.Field, c.Value) << c.Column << " " << c.Cell;
    } else {
      ASSERT_TRUE(error) << c.Column << " " << c.Cell;
      EXPECT_STREQ(error->Column, c.Column);
      EXPECT_EQ(error->Message, c.Error);
    }
  }
}

// A semicolon file hands its decimal comma to the engineering columns.
TEST(BatchEngineeringTest, ASemicolonFileGivesTheEngineeringColumnsItsDecimalComma) {
  const Outcome out = RunRows(
      "road;flow_rate;specific_gravity;nominal_size;line_length;elevation_change\n"
      "liquid;300;1;4;1000;1,5e1\n"
      "liquid;300;1;4;1000;-1,5e1\n");
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  ASSERT_EQ(out.Rows.size(), 2u);
  // Water at 60 deg F over 15 ft, climbing and falling.
  EXPECT_NEAR(Number(out.Rows[0], "static_pressure"), kWater60 * 15 / 144, 1e-5);
  EXPECT_NEAR(Number(out.Rows[1], "static_pressure"), -kWater60 * 15 / 144, 1e-5);
}

// The gas methods side by side on one line, and the default method's outlet:
// the inlet less its own drop, judged choked where the isothermal equation
// chokes; choking at and just below the largest flow.
TEST(BatchEngineeringTest, GasMethodsGiveTheirOutletAndChokeAboveTheLargestFlow) {
  const std::string columns =
      "road,flow_rate,pressure,temperature,specific_gravity,viscosity,nominal_size,line_length,"
      "gas_method\n";
  const Outcome out = RunRows(columns +
                              "gas,1000,100,60,0.6,0.011,6,5280,\n"
                              "gas,1000,100,60,0.6,0.011,6,5280,isothermal\n"
                              "gas,1000,100,60,0.6,0.011,6,5280,weymouth\n"
                              "gas,1000,100,60,0.6,0.011,6,5280,panhandle_a\n"
                              "gas,1000,100,60,0.6,0.011,6,5280,panhandle_b\n"
                              "gas,1400,50,60,0.6,0.011,2,5280,\n"
                              "gas,1400,50,60,0.6,0.011,2,5280,isothermal\n");
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  const Row& plain = out.Rows[0];
  EXPECT_EQ(plain.at("loss_over_10_percent"), "no");
  EXPECT_NEAR(Number(plain, "outlet_pressure"), 100 - Number(plain, "total_pressure_drop"), 1e-4);
  EXPECT_EQ(plain.at("method_pressure_drop"), plain.at("total_pressure_drop"));
  EXPECT_EQ(plain.at("choked"), "no");
  for (std::size_t i = 1; i <= 4; ++i) {
    const Row& r = out.Rows[i];
    const double outlet = Number(r, "outlet_pressure");
    EXPECT_GT(outlet, 90) << i;
    EXPECT_LT(outlet, 100) << i;
    EXPECT_NEAR(Number(r, "method_pressure_drop"), 100 - outlet, 1e-4) << i;
    EXPECT_EQ(r.at("choked"), "no") << i;
    EXPECT_GT(Number(r, "max_flow"), 1000) << i;
    // A drop of about one per cent: the isothermal one is the Darcy drop
    // within 2 %; the pipeline equations, with friction factors of their
    // own, within a factor of 2 of it.
    const double darcy = Number(plain, "total_pressure_drop");
    const double share = i == 1 ? 0.02 : 0.5;
    EXPECT_NEAR(100 - outlet, darcy, share * darcy) << i;
  }
  // A line the isothermal equation sees choke: the inlet density's drop, over
  // the inlet pressure here, describes no line either.
  const Row& heavy = out.Rows[5];
  EXPECT_EQ(heavy.at("loss_over_10_percent"), "yes");
  EXPECT_EQ(out.Rows[6].at("choked"), "yes");
  EXPECT_EQ(heavy.at("choked"), "yes");
  EXPECT_EQ(heavy.at("outlet_pressure"), "");
  EXPECT_EQ(heavy.at("method_pressure_drop"), "");

  // Just above and below the largest flow of the isothermal line.
  const double largest = Number(out.Rows[6], "max_flow");
  std::ostringstream near;
  near.precision(8);
  near << columns << "gas," << largest * 1.01 << ",50,60,0.6,0.011,2,5280,isothermal\n"
       << "gas," << largest * 0.99 << ",50,60,0.6,0.011,2,5280,isothermal\n"
       << "gas,1400,50,60,0.6,0.011,2,5280,weymouth\n";
  const Outcome edge = RunRows(near.str());
  ASSERT_EQ(edge.Rows.size(), 3u);
  // A line that cannot carry the flow has no outlet, so no drop by the
  // method and no total difference either.
  for (const std::size_t i : {0u, 2u}) {
    EXPECT_EQ(edge.Rows[i].at("choked"), "yes") << i;
    EXPECT_EQ(edge.Rows[i].at("outlet_pressure"), "") << i;
    EXPECT_EQ(edge.Rows[i].at("method_pressure_drop"), "") << i;
    EXPECT_EQ(edge.Rows[i].at("total_pressure_difference"), "") << i;
  }
  EXPECT_EQ(edge.Rows[1].at("choked"), "no");
  EXPECT_LT(Number(edge.Rows[1], "outlet_pressure"), 50);
}

// The printed reports of rows that ask more than the drop end with the
// answers under their own heading, before the page ends; a row that asks
// nothing more prints the report it always did.
TEST(BatchEngineeringTest, ReportsEndWithTheRowsEngineeringAnswers) {
  const std::string columns =
      "road,flow_rate,specific_gravity,viscosity,nominal_size,line_length,solve,max_velocity,"
      "elevation_change,pressure_drop,pump_efficiency,power_cost,inside_diameter\n";
  const Outcome out = RunRows(columns +
                                  // 5 in sch 40 (5.047 in) runs 500 gpm at 8.01 ft/s, 6 in at 5.55.
                                  "liquid,500,1,1,,100,diameter,8,,,,,\n"
                                  // 200 ft of water at 60 deg F: 86.62 psi; 100 psi: 230.9 ft.
                                  "liquid,,1,1,3,1000,flow,,200,100,70,0.1,\n"
                                  "liquid,500,1,1,,100,,,,,,,6.065\n",
                              BatchUnits::Us, BatchFormat::Report);
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  std::vector<std::string> pages;
  for (std::size_t from = 0, end; (end = out.Output.find('\f', from)) != std::string::npos;
       from = end + 1) {
    pages.push_back(out.Output.substr(from, end - from));
  }
  ASSERT_EQ(pages.size(), 3u);
  const std::string block =
      "\r\n\r\nEngineering results\r\n"
      "--------------------------------------------------\r\n";
  EXPECT_NE(pages[0].find(block + "Solved for                         diameter\r\n"
                                  "Nominal pipe size, inches          6\r\n"
                                  "Pipe schedule                      40\r\n"
                                  "Max velocity 8 ft/sec:                5.55\r\n\r\n"),
            std::string::npos)
      << pages[0];
  EXPECT_NE(pages[0].find("Inside diameter, inches               6.0650"), std::string::npos);
  EXPECT_NE(pages[1].find(block + "Solved for                         flow\r\n"
                                  "Pressure drop asked, psi            100.00\r\n"
                                  "Nominal pipe size, inches          3\r\n"
                                  "Pipe schedule                      40\r\n"
                                  "Elevation change, ft                200.00\r\n"
                                  "Static pressure, psi                 86.62\r\n"
                                  "Friction plus static, psi           100.00\r\n"
                                  "Total head, ft                      230.89\r\n"),
            std::string::npos)
      << pages[1];
  EXPECT_EQ(pages[2].find("Engineering results"), std::string::npos);
  // The plain row's page as a file without the engineering columns prints it.
  const Outcome plain = RunRows(
      "road,flow_rate,specific_gravity,viscosity,line_length,inside_diameter\n"
      "liquid,500,1,1,100,6.065\n",
      BatchUnits::Us, BatchFormat::Report);
  EXPECT_EQ(pages[2].substr(pages[2].find("Calculation time")),
            plain.Output.substr(plain.Output.find("Calculation time"),
                                plain.Output.find('\f') - plain.Output.find("Calculation time")));
}

TEST(BatchEngineeringTest, FluidsTakeTheirPropertiesFromTheTemperature) {
  const Outcome out = RunRows(
      "road,flow_rate,inside_diameter,temperature,specific_gravity,viscosity,fluid\n"
      "liquid,100,3,60,,,water\n"
      "liquid,100,3,200,,,WATER\n"
      "gas,100,3,100,,,air\n"
      "liquid,100,3,500,,,water\n"
      "liquid,100,3,60,1,,water\n"
      "gas,100,3,60,,0.02,air\n"
      "liquid,100,3,60,,,air\n"
      "gas,100,3,1200,,,air\n"
      "liquid,100,3,60,,,oil\n");
  ASSERT_EQ(out.Rows.size(), 9u);
  EXPECT_EQ(out.Rows[0].at("specific_gravity"), "1");
  EXPECT_EQ(FloatOf(out.Rows[0], "viscosity"), flow::WaterViscosityAt(60));
  EXPECT_EQ(FloatOf(out.Rows[1], "specific_gravity"), flow::WaterSpecificGravity(200));
  EXPECT_EQ(FloatOf(out.Rows[1], "viscosity"), flow::WaterViscosityAt(200));
  // Water at 200 deg F: 963.2 kg/m^3 against 999.0 at 60 deg F (the steam tables).
  EXPECT_NEAR(Number(out.Rows[1], "specific_gravity"), 963.2 / 999.0, 3e-4);
  EXPECT_EQ(out.Rows[2].at("specific_gravity"), "1");
  EXPECT_EQ(FloatOf(out.Rows[2], "viscosity"), flow::AirViscosity(100));
  const char* errors[] = {
      "column temperature: water properties are for 32 to 400 deg F",
      "column fluid: fluid water gives the specific_gravity and the viscosity: not those columns "
      "as well",
      "column fluid: fluid air gives the specific_gravity and the viscosity: not those columns as "
      "well",
      "column fluid: air is a fluid of the gas road",
      "column temperature: air properties are for -100 to 1000 deg F",
      "column fluid: \"oil\" is not a fluid of the program: water or air",
  };
  for (std::size_t i = 0; i < std::size(errors); ++i) {
    EXPECT_EQ(out.Rows[3 + i].at("error"), errors[i]);
  }
}

// The same problems in SI: every column is the US one converted, to a float's
// rounding (the inputs themselves come in through a conversion).
TEST(BatchEngineeringTest, SiColumnsAreTheUsOnesConverted) {
  const std::string header =
      "road,flow_units,flow_rate,temperature,pressure,inside_diameter,line_length,"
      "elevation_change,pump_efficiency,power_cost\n";
  const Outcome us = RunRows(header +
                             "liquid,,100,60,,2.067,1000,30,70,0.1\n"
                             "gas,lb/hr,4000,80,100,3.068,2000,50,,\n");
  const Outcome si = RunRows(header +
                                 "liquid,,22.712471,15.555556,,52.5018,304.8,9.144,70,0.1\n"
                                 "gas,lb/hr,1814.3695,26.666667,689.47573,77.9272,609.6,15.24,,\n",
                             BatchUnits::Si);
  ASSERT_EQ(us.Status, kBatchAllComputed) << us.Messages;
  ASSERT_EQ(si.Status, kBatchAllComputed) << si.Messages;
  for (std::size_t i = 0; i < 2; ++i) {
    const Road& road = i == 0 ? kLiquidRoad : kGasRoad;
    ProblemRecord lbHr;
    lbHr.GasFlowUnits = 2;
    for (const auto& [name, text] : us.Rows[i]) {
      if (text.empty() || name == "line" || name == "flow_units" ||
          !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        continue;
      }
      const double expected =
          flow::ToSi(BatchColumnUnit(name, road, lbHr), std::strtof(text.c_str(), nullptr));
      EXPECT_NEAR(Number(si.Rows[i], name.c_str()), expected, 3e-5 * std::fabs(expected) + 1e-9)
          << "row " << i << " column " << name;
    }
  }
}

// The text table: the inputs the header names and the main results of the
// rows' road, aligned under their titles, the units beneath the titles, the
// numbers right-aligned under their units.
TEST(BatchEngineeringTest, TheTextTableAlignsTheColumnsTheRowsUse) {
  const Outcome out = RunRows(
      "road,identifier,flow_rate,inside_diameter\n"
      "liquid,first,100,3\n"
      "liquid,second line,2500.5,10.02\n",
      BatchUnits::Us, BatchFormat::Text);
  ASSERT_EQ(out.Status, kBatchAllComputed) << out.Messages;
  std::vector<std::string> lines;
  std::istringstream text(out.Output);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << out.Output;
  // Gas columns, the inputs not named and the unused error column are left out.
  for (const char* absent : {"inlet", "SCFM", "sonic", "error", "SG", "rough"}) {
    EXPECT_EQ(lines[0].find(std::string(" ") + absent), std::string::npos) << absent;
  }
  // The flow's unit under its title, both ending where the numbers end.
  const std::size_t flowEnd = lines[0].find("flow") + 4;
  EXPECT_EQ(lines[1].substr(flowEnd - 3, 3), "gpm");
  EXPECT_EQ(lines[2].substr(flowEnd - 3, 3), "100");
  EXPECT_EQ(lines[3].substr(flowEnd - 6, 6), "2500.5");
  EXPECT_EQ(lines[2].find("first"), lines[0].find("identifier"));
  EXPECT_EQ(lines[3].find("second line"), lines[0].find("identifier"));
  const std::size_t velocityEnd = lines[0].find("velocity") + 8;
  EXPECT_EQ(lines[1].substr(velocityEnd - 4, 4), "ft/s");
}

}  // namespace
}  // namespace torvex
