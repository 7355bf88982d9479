// The web page's kept problems: written and read by the batch mode's row
// codec, so that opening a kept problem refuses every row the batch refuses.

#include "page/kept_problems.h"

#include <gtest/gtest.h>

#include <string>

#include "batch/batch_test_support.h"
#include "flow/fittings.h"
#include "gas/gas_road.h"
#include "liquid/liquid_road.h"
#include "support/memory_streams.h"
#include "support/problems.h"
#include "valve/valve_road.h"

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

// Kept problems of three roads, each kept under a header of its own: the
// liquid's of its columns alone (as the page kept it before the valve road
// had columns), the gas's of every road's columns (as the page keeps it
// now), the valve's of its columns in another order. Exported together they
// must still read back, row by row, as the problems kept.
TEST(KeptProblemsTest, ProblemsOfEveryRoadExportAsOneFileTheBatchReadsBack) {
  ProblemContext gas = testing::ContextWithFittingTable();
  kGasRoad.SetDefaults(gas);
  gas.Problem.Identifier = "AIR, \"MAIN\"";
  gas.Problem.GasFlowUnits = 2;
  gas.Problem.FlowLbHr = 4500.5f;
  gas.Problem.SpecificGravity = 0.62f;
  gas.Problem.Temperature = 60;
  gas.Problem.Pressure = 114.7f;
  gas.Problem.Viscosity = 0.011f;
  gas.Problem.InsideDiameter = 3.068f;
  gas.Problem.LineLength = 1000;
  gas.FittingCounts[7] = 2;
  gas.Problem.EquivalentDiameters = flow::SumEquivalentDiameters(gas.FittingCounts, gas.FittingLD);
  const std::string kept[] = {
      LiquidRow("PUMP LINE 3"),
      KeptProblemCsv(kGasRoad, gas),
      "road,solve,valve_size,identifier,phase,flow_units,flow_rate,pressure,downstream_pressure,"
      "temperature,viscosity,specific_gravity,vapour_pressure,critical_pressure,valve_style\r\n"
      "valve,cv,5.906,HOT "
      "WATER,liquid,gpm,1585,98.626,31.908,193.73,.3147,.9663,10.167,3208.2,1\r\n",
  };
  KeptProblemsFile file;
  for (const std::string& csv : kept) {
    testing::MemorySource source(csv);
    std::string refusal;
    EXPECT_NE(file.Add(source, refusal), nullptr) << refusal;
  }
  const std::string text = file.Text();
  ASSERT_EQ(file.Count(), 3u);
  EXPECT_EQ(text.substr(0, text.find("\r\n")).find("road,"), 0u) << text;

  const testing::BatchOutcome batch = testing::RunBatchOn(text);
  ASSERT_EQ(batch.Status, kBatchAllComputed) << batch.Messages << text;
  const auto rows = testing::TableRows(batch.Output);
  ASSERT_EQ(rows.size(), 3u) << batch.Output;
  const struct {
    const char* Road;
    const char* Identifier;
    std::vector<std::pair<const char*, const char*>> Inputs;
  } expected[] = {
      {"liquid",
       "PUMP LINE 3",
       {{"flow_rate", "250"},
        {"specific_gravity", "0.85"},
        {"viscosity", "2.5"},
        {"inside_diameter", "3.068"},
        {"roughness", "0.0018"},
        {"line_length", "500"}}},
      {"gas",
       "AIR, \"MAIN\"",
       {{"flow_rate", "4500.5"},
        {"specific_gravity", "0.62"},
        {"temperature", "60"},
        {"pressure", "114.7"},
        {"viscosity", "0.011"},
        {"inside_diameter", "3.068"},
        {"line_length", "1000"},
        {"fittings", "7:2"}}},
      {"valve",
       "HOT WATER",
       {{"flow_rate", "1585"},
        {"pressure", "98.626"},
        {"downstream_pressure", "31.908"},
        {"temperature", "193.73"},
        {"specific_gravity", "0.9663"},
        {"vapour_pressure", "10.167"},
        {"valve_size", "5.906"}}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    EXPECT_EQ(row.at("road"), expected[i].Road);
    EXPECT_EQ(row.at("identifier"), expected[i].Identifier);
    EXPECT_EQ(row.at("error"), "") << expected[i].Road;
    for (const auto& [column, value] : expected[i].Inputs) {
      EXPECT_EQ(row.at(column), value) << expected[i].Road << " " << column;
    }
  }
  // The gas's flow in lb/hr, as kept: 4500.5 lb/hr, not SCFM.
  EXPECT_EQ(rows[1].at("flow_units"), "2");
  // The valve computes as kept: 1585 gpm x sqrt(0.9663 / 66.718 psi) =
  // 190.75 Cv.
  EXPECT_NEAR(std::stod(rows[2].at("required_cv")), 190.75, 0.01);
}

// The header holds the columns of the roads kept, no others: liquid and gas
// problems export as a file of pipe lines, without the valve's columns.
TEST(KeptProblemsTest, TheExportsHeaderHoldsTheColumnsOfTheRoadsKept) {
  KeptProblemsFile file;
  std::string refusal;
  testing::MemorySource liquid(LiquidRow("P1"));
  ASSERT_NE(file.Add(liquid, refusal), nullptr) << refusal;
  const std::string header = file.Text().substr(0, file.Text().find("\r\n"));
  EXPECT_EQ(header,
            "road,identifier,flow_rate,specific_gravity,temperature,viscosity,inside_diameter,"
            "roughness,line_length,equivalent_diameters,fittings,pump_efficiency,power_cost");
  EXPECT_EQ(testing::RunBatchOn(file.Text()).Output.find("required_cv"), std::string::npos);
}

// A kept problem the batch mode refuses is left out of the file, and said
// why as the batch mode says it; the others are exported.
TEST(KeptProblemsTest, AProblemTheBatchRefusesIsLeftOutOfTheExportAndSaidWhy) {
  KeptProblemsFile file;
  std::string refusal;
  testing::MemorySource refused("road,flow_rate,inside_diameter\r\nliquid,abc,3.068\r\n");
  EXPECT_EQ(file.Add(refused, refusal), nullptr);
  EXPECT_TRUE(refusal.starts_with("column flow_rate: \"abc\" is not a number")) << refusal;
  EXPECT_EQ(file.Count(), 0u);
  EXPECT_EQ(file.Text(), "");
  testing::MemorySource good(LiquidRow("P1"));
  EXPECT_EQ(file.Add(good, refusal), &kLiquidRoad);
  EXPECT_EQ(testing::CsvRowsOf(file.Text()).size(), 1u);
}

// What the page lists and prints of a kept problem: its road, its
// identifier (quotes and backslashes escaped as JSON has them) and its
// cells; or why the batch mode refuses it.
TEST(KeptProblemsTest, ThePageIsGivenAKeptProblemsRoadIdentifierAndInputsOrTheRefusal) {
  const auto json = [](const std::string& csv) {
    testing::MemorySource source(csv);
    return KeptProblemJson(source);
  };
  const std::string read = json(LiquidRow(R"("A ""B"" \C")"));
  EXPECT_TRUE(read.starts_with(R"({"road":"liquid","identifier":"A \"B\" \\C","inputs":[)"))
      << read;
  EXPECT_NE(read.find(R"(["flow_rate","250"])"), std::string::npos) << read;
  EXPECT_NE(read.find(R"(["specific_gravity",".85"])"), std::string::npos) << read;
  EXPECT_NE(read.find(R"(["line_length","500"])"), std::string::npos) << read;
  EXPECT_TRUE(read.ends_with("]}")) << read;
  EXPECT_TRUE(json("road,identifier,flow_rate\r\nliquid,P1,1e5x\r\n")
                  .starts_with(R"({"refusal":"column flow_rate: \"1e5x\" is not a number)"));
  EXPECT_EQ(json("road,identifier\r\n"), R"({"refusal":"no problem in its text"})");
  EXPECT_EQ(json("road,identifier\r\nsteam,P1\r\n"),
            R"({"refusal":"column road: \"steam\" is not a road: liquid or gas or valve"})");
}

}  // namespace
}  // namespace torvex
