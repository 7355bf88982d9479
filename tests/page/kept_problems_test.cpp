// The web page's kept problems: written and read by the batch mode's row
// codec, so that opening a kept problem refuses every row the batch refuses.

#include "page/kept_problems.h"

#include <gtest/gtest.h>

#include <string>

#include "batch/batch_test_support.h"
#include "flow/fittings.h"
#include "gas/gas_road.h"
#include "liquid/liquid_road.h"
#include "support/problems.h"

namespace torvex {
namespace {

const Road* Open(const std::string& csv, ProblemContext& context) {
  std::string refusal;
  const Road* road = ReadKeptProblemText(csv, context, refusal);
  EXPECT_EQ(road == nullptr, !refusal.empty()) << refusal;
  return road;
}

// A kept liquid problem with the identifier given.
std::string LiquidRow(const std::string& identifier) {
  return "road,identifier,flow_rate,specific_gravity,viscosity,inside_diameter,roughness,"
         "line_length\r\n"
         "liquid," +
         identifier + ",250,0.85,2.5,3.068,0.0018,500\r\n";
}

TEST(KeptProblemsTest, OpeningAKeptProblemRefusesWhatTheBatchRefuses) {
  struct Case {
    const char* What;
    std::string Csv;
    bool Reads;
  };
  const Case cases[] = {
      {"a row the batch computes", LiquidRow("PUMP LINE 3"), true},
      {"an identifier of 100 characters", LiquidRow(std::string(100, 'A')), false},
      {"a record of 70,000 characters", LiquidRow(std::string(70000, 'A')), false},
      {"an escape in the identifier", LiquidRow("PUMP\x1bLINE"), false},
      {"a NUL in the identifier", LiquidRow(std::string("PUMP\0LINE", 9)), false},
      {"a fitting given twice",
       "road,flow_rate,specific_gravity,viscosity,inside_diameter,fittings\r\n"
       "liquid,250,0.85,2.5,3.068,7:2 7:1\r\n",
       false},
      {"a number the batch does not read",
       "road,flow_rate,specific_gravity,viscosity,inside_diameter\r\nliquid,25O,0.85,2.5,3.068\r\n",
       false},
      {"a road the program has not", "road,flow_rate\r\nsteam,250\r\n", false},
      {"more fields than the header names",
       "road,flow_rate,specific_gravity,viscosity,inside_diameter\r\n"
       "liquid,250,0.85,2.5,3.068,9\r\n",
       false},
  };
  for (const Case& c : cases) {
    ProblemContext context = testing::ContextWithFittingTable();
    context.Problem.Identifier = "BEFORE";
    const Road* road = Open(c.Csv, context);
    EXPECT_EQ(road != nullptr, c.Reads) << c.What;
    if (!c.Reads) {
      EXPECT_EQ(context.Problem.Identifier, "BEFORE") << c.What;
    }
    const testing::BatchOutcome batch = testing::RunBatchOn(c.Csv);
    EXPECT_EQ(batch.Status == kBatchAllComputed, c.Reads) << c.What;
    // Said as the batch mode says it of the row.
    std::string refusal;
    ProblemContext again = testing::ContextWithFittingTable();
    if (!c.Reads && ReadKeptProblemText(c.Csv, again, refusal) == nullptr) {
      EXPECT_NE(batch.Messages.find(": " + refusal), std::string::npos)
          << c.What << ": " << refusal << " / " << batch.Messages;
    }
  }
}

TEST(KeptProblemsTest, AKeptProblemOpensAsTheProblemItKept) {
  ProblemContext kept = testing::ContextWithFittingTable();
  kGasRoad.SetDefaults(kept);
  ProblemRecord& p = kept.Problem;
  p.Identifier = "AIR, \"MAIN\"";
  p.GasFlowUnits = 2;
  p.FlowLbHr = 4500.5f;
  p.SpecificGravity = 0.62f;
  p.Temperature = 60;
  p.Pressure = 114.7f;
  p.Compressibility = 0.95f;
  p.Viscosity = 0.011f;
  p.InsideDiameter = 3.068f;
  p.Roughness = 0.0018f;
  p.LineLength = 1000;
  kept.FittingCounts[7] = 2;
  kept.FittingCounts[23] = 0.5f;
  p.EquivalentDiameters = flow::SumEquivalentDiameters(kept.FittingCounts, kept.FittingLD);

  const std::string csv = KeptProblemCsv(kGasRoad, kept);
  // The identifier quoted as a CSV field, its quotes doubled.
  EXPECT_NE(csv.find(",\"AIR, \"\"MAIN\"\"\","), std::string::npos) << csv;
  // The numbers as the form shows them.
  EXPECT_NE(csv.find(",7:2 23:.5"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",.62,"), std::string::npos) << csv;
  EXPECT_TRUE(csv.starts_with("road,"));
  EXPECT_TRUE(csv.ends_with("\r\n"));

  ProblemContext opened = testing::ContextWithFittingTable();
  ASSERT_EQ(Open(csv, opened), &kGasRoad);
  const ProblemRecord& q = opened.Problem;
  EXPECT_EQ(q.Identifier, p.Identifier);
  for (float ProblemRecord::*field : testing::kGasInputFields) EXPECT_EQ(q.*field, p.*field);
  EXPECT_EQ(opened.FittingCounts, kept.FittingCounts);
  // The batch mode computes the kept file as it is.
  EXPECT_EQ(testing::RunBatchOn(csv).Status, kBatchAllComputed);
}

TEST(KeptProblemsTest, EquivalentDiametersTheCountsDoNotGiveAreKeptAsThey) {
  ProblemContext kept = testing::ContextWithFittingTable();
  kLiquidRoad.SetDefaults(kept);
  kept.Problem.FlowGpm = 250;
  kept.Problem.EquivalentDiameters = 120;
  kept.FittingCounts[7] = 1;  // left from the aid, but the entry was typed over
  ProblemContext opened = testing::ContextWithFittingTable();
  ASSERT_EQ(Open(KeptProblemCsv(kLiquidRoad, kept), opened), &kLiquidRoad);
  EXPECT_EQ(opened.Problem.EquivalentDiameters, 120);
  EXPECT_EQ(opened.FittingCounts[7], 0);
}

}  // namespace
}  // namespace torvex
