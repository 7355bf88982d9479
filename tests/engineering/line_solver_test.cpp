// The engineering answers on a road that offers no line to work on: a third
// road must be refused their columns, never worked as a liquid or a gas.

#include "engineering/line_solver.h"

#include <gtest/gtest.h>

#include <string>

#include "engineering/engineering_columns.h"
#include "liquid/liquid_road.h"

namespace torvex {
namespace {

// The liquid road's problem and calculation without its line.
Road RoadWithoutLine() {
  Road road = kLiquidRoad;
  road.Name = "bare";
  road.Line = nullptr;
  return road;
}

// 100 gpm of water at 60 deg F in 100 ft of 2-inch schedule 40 pipe.
ProblemRecord WaterInTwoInchPipe() {
  ProblemRecord p;
  p.FlowGpm = 100;
  p.SpecificGravity = 1;
  p.Temperature = 60;
  p.Viscosity = 1.1f;
  p.InsideDiameter = 2.067f;
  p.Roughness = 0.0018f;
  p.LineLength = 100;
  return p;
}

TEST(LineSolverTest, ARoadWithoutALineRefusesEveryEngineeringColumnARowSets) {
  struct Case {
    const char* Column;
    void (*Set)(EngineeringRow& row);
  };
  const Case cases[] = {
      {"solve", [](EngineeringRow& r) { r.Solve = SolveFor::Diameter; }},
      {"nominal_size", [](EngineeringRow& r) { r.NominalSize = 2; }},
      {"pressure_drop", [](EngineeringRow& r) { r.PressureDrop = 5; }},
      {"max_velocity", [](EngineeringRow& r) { r.MaxVelocity = 10; }},
      {"elevation_change", [](EngineeringRow& r) { r.ElevationChange = -20; }},
      {"gas_method", [](EngineeringRow& r) { r.Method = GasMethod::Isothermal; }},
      {"pipeline_efficiency", [](EngineeringRow& r) { r.PipelineEfficiency = 0.9f; }},
      {"fluid", [](EngineeringRow& r) { r.Fluid = FluidChoice::Water; }},
      {"fittings_method", [](EngineeringRow& r) { r.FittingsBy = flow::FittingsMethod::Crane; }},
      {"entrance", [](EngineeringRow& r) { r.LineEntrance = flow::Entrance::Sharp; }},
      {"exit", [](EngineeringRow& r) { r.Exit = true; }},
      {"extra_k", [](EngineeringRow& r) { r.ExtraK = 2; }},
  };
  const Road road = RoadWithoutLine();
  for (const Case& c : cases) {
    EngineeringRow row;
    c.Set(row);
    ProblemRecord p = WaterInTwoInchPipe();
    const auto error = PrepareEngineeringRow(row, road, GivenInputs{}, p);
    ASSERT_TRUE(error.has_value()) << c.Column;
    EXPECT_STREQ(error->Column, c.Column);
    EXPECT_EQ(error->Message, "a column of pipe lines; the bare road has none");
  }
  // The same climb on the liquid road, which has a line, is worked.
  EngineeringRow climb;
  climb.ElevationChange = -20;
  ProblemRecord p = WaterInTwoInchPipe();
  EXPECT_FALSE(PrepareEngineeringRow(climb, kLiquidRoad, GivenInputs{}, p).has_value());
}

TEST(LineSolverTest, ARowOfARoadWithoutALineIsTheRoadsOwnCalculationWithEveryColumnEmpty) {
  const Road road = RoadWithoutLine();
  EngineeringRow row;
  ProblemRecord p = WaterInTwoInchPipe();
  EngineeringResults results;
  ASSERT_FALSE(PrepareEngineeringRow(row, road, GivenInputs{}, p).has_value());
  ASSERT_FALSE(SolveEngineeringRow(row, road, p, results, true).has_value());

  ProblemRecord own = WaterInTwoInchPipe();
  kLiquidRoad.Calculate(own);
  EXPECT_GT(own.Reynolds, 0);
  EXPECT_EQ(p.Reynolds, own.Reynolds);
  EXPECT_EQ(p.PressureGradient, own.PressureGradient);

  // Neither worked as a liquid (a head, a pump) nor as a gas (a method).
  for (const EngineeringInput& input : EngineeringInputs()) {
    EXPECT_EQ(input.Held(row, results, road).Type, CellValue::Kind::Empty) << input.Name;
  }
  for (const EngineeringResult& result : EngineeringResultColumns()) {
    EXPECT_EQ(result.Value(results, road, p).Type, CellValue::Kind::Empty) << result.Name;
  }
  EXPECT_EQ(BatchColumnUnit("flow_rate", road, p), flow::UnitQuantity::LiquidFlow);
}

}  // namespace
}  // namespace torvex
