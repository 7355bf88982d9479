// Batch files as spreadsheets and scripts write them: header names in any
// case with blanks or hyphens, columns the program does not know, semicolons
// or tabs with decimal commas, numbers with exponents.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/batch_test_support.h"
#include "platform/batch_files.h"
#include "support/memory_streams.h"
#include "support/scripted_terminal.h"

namespace torvex {
namespace {

using testing::RunBatchOn;
using testing::TableRows;

// 3157.44 x Q x S / (D x mu) for 100 gpm of water through 3 in.
constexpr const char* kReynolds100Through3 = "105248";

TEST(BatchSpreadsheetTest, WhatSpreadsheetsAndScriptsWrite) {
  struct Case {
    const char* Name;
    std::string Input;
    BatchOptions Options;
    int Status;
    std::string Messages;
    std::map<std::string, std::string> Cells;  // of the first row
  };
  const BatchOptions plain;
  const BatchOptions strict{.Strict = true};
  const BatchOptions semicolons{.Separator = ';'};
  const BatchOptions commas{.Separator = ','};
  const std::string notes = "torvex: line 1: column \"notes\": not a column of a problem";
  const Case cases[] = {
      {"names in any case, with blanks and hyphens",
       "ROAD,Flow rate,inside-diameter, Line_Length \nliquid,100,3,250\n",
       plain,
       kBatchAllComputed,
       "",
       {{"reynolds", kReynolds100Through3}, {"line_length", "250"}}},
      {"the same column in two spellings",
       "road,Flow rate,flow-rate\nliquid,100,3\n",
       plain,
       kBatchStopped,
       "torvex: line 1: column \"flow-rate\": named twice\n",
       {}},
      {"the list's own columns carried through, named once",
       "road,notes,flow_rate,Service,inside_diameter\nliquid,hi,100,cw,3\nliquid,,100,,3\n",
       plain,
       kBatchAllComputed,
       "torvex: line 1: not columns of a problem, carried through to the output: \"notes\", "
       "\"Service\"\n",
       {{"reynolds", kReynolds100Through3}, {"notes", "hi"}, {"Service", "cw"}}},
      {"an unnamed column ignored",
       "road,flow_rate,inside_diameter,\nliquid,100,3,x\n",
       plain,
       kBatchAllComputed,
       "torvex: line 1: column 4 has no name, ignored\n",
       {{"reynolds", kReynolds100Through3}}},
      {"strict: an unknown column stops the run",
       "road,notes,flow_rate,inside_diameter\nliquid,hi,100,3\n",
       strict,
       kBatchStopped,
       notes + "\n",
       {}},
      {"semicolons from the header, a decimal comma",
       "road;flow_rate;inside_diameter;roughness\nliquid;100;3,0;0,0018\n",
       plain,
       kBatchAllComputed,
       "",
       {{"reynolds", kReynolds100Through3}, {"roughness", "0,0018"}, {"inside_diameter", "3"}}},
      {"semicolons: a point groups thousands, in threes",
       "road;flow_rate;inside_diameter;line_length\nliquid;1.500;3;1.200,5\n",
       plain,
       kBatchAllComputed,
       "",
       {{"flow_rate", "1500"}, {"line_length", "1200,5"}}},
      {"semicolons: a point anywhere else is an error naming the cell",
       "road;flow_rate;inside_diameter\nliquid;100;3.0\n",
       plain,
       kBatchSomeFailed,
       "torvex: line 2: column inside_diameter: \"3.0\" is not a number: with decimal commas a "
       "point groups thousands in threes (1.500 is 1500, 1.200,5 is 1200.5)\n",
       {}},
      {"semicolons: a nominal size with a decimal comma, as the other columns",
       "road;flow_rate;specific_gravity;viscosity;nominal_size;elevation_change\n"
       "liquid;100;1;1;2,5;-10,5\n",
       plain,
       kBatchAllComputed,
       "",
       {{"inside_diameter", "2,469"}, {"elevation_change", "-10,5"}, {"nominal_size", "2 1/2"}}},
      {"commas: a quoted number grouped by commas",
       "road,flow_rate,inside_diameter\nliquid,\"1,500\",3\n",
       plain,
       kBatchAllComputed,
       "",
       {{"flow_rate", "1500"}}},
      {"semicolons: a fitting's count with a decimal comma",
       "road;flow_rate;inside_diameter;fittings\nliquid;100;3;23:1,5\n",
       plain,
       kBatchAllComputed,
       "",
       {{"equivalent_diameters", "45"}, {"fittings", "23:1.5"}}},  // 1.5 x 30
      {"lines ended by a CR alone, as CSV (Macintosh) saves them",
       "road,flow_rate,inside_diameter\rliquid,100,3\rliquid,200,3\r",
       plain,
       kBatchAllComputed,
       "",
       {{"line", "2"}, {"reynolds", kReynolds100Through3}}},
      {"a header and no rows",
       "road,flow_rate,inside_diameter\r\n,,\r\n\r\n",
       plain,
       kBatchStopped,
       "torvex: line 1: the header names the columns, but no row follows it: no problem to "
       "compute\n",
       {}},
      {"tabs from the header",
       "road\tflow_rate\tinside_diameter\nliquid\t100\t3\n",
       plain,
       kBatchAllComputed,
       "",
       {{"reynolds", kReynolds100Through3}}},
      {"a separator given where the header would mislead",
       "road;flow_rate;inside_diameter;notes, a, b, c, d\nliquid;100;3;x, y\n",
       semicolons,
       kBatchAllComputed,
       "torvex: line 1: not a column of a problem, carried through to the output: \"notes, a, b, "
       "c, d\"\n",
       {{"reynolds", kReynolds100Through3}, {"notes, a, b, c, d", "x, y"}}},
      {"commas given: a semicolon is text",
       "road,flow_rate,inside_diameter\nliquid,100,\"3;0\"\n",
       commas,
       kBatchSomeFailed,
       "torvex: line 2: column inside_diameter: \"3;0\" is not a number (digits with at most one "
       "decimal point, an exponent allowed as in 1.8e-3, no sign)\n",
       {}},
      {"commas: a decimal comma is no number",
       "road,flow_rate,inside_diameter\nliquid,100,\"3,0\"\n",
       plain,
       kBatchSomeFailed,
       "torvex: line 2: column inside_diameter: \"3,0\" is not a number: with decimal points a "
       "comma groups thousands in threes (1,500 is 1500)\n",
       {}},
      {"numbers a script writes",
       "road,flow_rate,inside_diameter,roughness,line_length\nliquid,1e2,3.0000000001,1.8e-3,"
       "1.25E+02\n",
       plain,
       kBatchAllComputed,
       "",
       {{"reynolds", kReynolds100Through3}, {"roughness", "0.0018"}, {"line_length", "125"}}},
      {"a minus still refused",
       "road,flow_rate,inside_diameter\nliquid,-1e2,3\n",
       plain,
       kBatchSomeFailed,
       "torvex: line 2: column flow_rate: \"-1e2\" is not a number (digits with at most one "
       "decimal point, an exponent allowed as in 1.8e-3, no sign)\n",
       {}},
  };
  for (const Case& c : cases) {
    const auto outcome = RunBatchOn(c.Input, BatchFormat::Csv, 1 << 20, c.Options);
    EXPECT_EQ(outcome.Status, c.Status) << c.Name;
    EXPECT_EQ(outcome.Messages, c.Messages) << c.Name;
    if (c.Cells.empty()) continue;
    const auto rows = TableRows(outcome.Output);
    ASSERT_FALSE(rows.empty()) << c.Name;
    for (const auto& [column, value] : c.Cells) {
      EXPECT_EQ(rows[0].at(column), value) << c.Name << ": " << column;
    }
  }
}

// A line list as a spreadsheet exports it where the decimal mark is a comma:
// a byte order mark, semicolons, CR LF, columns of its own, a quoted cell with
// a semicolon, empty rows between and after.
TEST(BatchSpreadsheetTest, ALineListExportedBySpreadsheet) {
  BatchInputFile input(TORVEX_SOURCE_DIR "/../tests/batch/line_list_semicolons.csv");
  testing::MemorySink output;
  testing::MemorySink messages;
  testing::FakeClock clock;
  EXPECT_EQ(RunBatch(input, output, messages, clock, BatchFormat::Csv), kBatchAllComputed);
  EXPECT_EQ(messages.text,
            "torvex: line 1: not columns of a problem, carried through to the output: \"Tag\", "
            "\"Notes\"\n");
  // Written back as it came: semicolons, decimal commas, the list's own
  // columns after the identifier.
  EXPECT_TRUE(output.text.starts_with("line;road;identifier;Tag;Notes;flow_units;flow_rate;"))
      << output.text.substr(0, 80);
  const auto rows = TableRows(output.text);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("line"), "2");
  EXPECT_EQ(rows[0].at("identifier"), "Cooling water, north");
  EXPECT_EQ(rows[0].at("Tag"), "P-101");
  EXPECT_EQ(rows[0].at("Notes"), "see drawing 12; rev B");
  EXPECT_EQ(rows[0].at("inside_diameter"), "2,067");
  // 3157.44 x 150 / 2.067 = 229132.08; 3157.44 x 150 / 3.068 = 154372.88.
  const auto number = [](std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
  };
  EXPECT_NEAR(number(rows[0].at("reynolds")), 229132.08, 0.02);
  EXPECT_EQ(rows[0].at("equivalent_diameters"), "206");  // 2 gate valves x 13 + 6 elbows x 30
  EXPECT_EQ(rows[1].at("line"), "3");
  EXPECT_EQ(rows[1].at("flow_rate"), "150");
  EXPECT_EQ(rows[1].at("Notes"), "");
  EXPECT_NEAR(number(rows[1].at("reynolds")), 154372.88, 0.02);
  EXPECT_EQ(rows[2].at("line"), "5");
  EXPECT_EQ(rows[2].at("road"), "gas");
  EXPECT_EQ(rows[2].at("Tag"), "G-201");
  EXPECT_EQ(rows[2].at("flow_scfm"), "1000");
  EXPECT_EQ(rows[2].at("error"), "");
}

}  // namespace
}  // namespace torvex

namespace torvex {
namespace {

using namespace std::string_literals;
using testing::RunBatchOn;
using testing::TableRows;

double NumberOf(const std::map<std::string, std::string>& row, const std::string& column) {
  return std::stod(row.at(column));
}

// Headers as spreadsheets write them: a unit in the name, converted as the
// cell is read; the short names engineers use; a suggestion for a name that
// comes close to one; Excel's separator line; a workbook in place of a CSV.
TEST(BatchSpreadsheetTest, HeadersAsSpreadsheetsWriteThem) {
  struct Case {
    const char* Name;
    std::string Input;
    BatchUnits Units;
    int Status;
    std::string Messages;
    std::map<std::string, double> Numbers;  // of the first row, in the run's units
  };
  const BatchUnits us = BatchUnits::Us;
  const BatchUnits si = BatchUnits::Si;
  const Case cases[] = {
      // 50 m3/h = 50 / (3.785411784e-3 x 60) = 220.1434 gpm; 77.9272 mm =
      // 3.068 in; 30.48 m = 100 ft; 20 deg C = 68 deg F.
      {"units in the header, converted to the run's",
       "Road,Flow rate (m3/h),Inside Diameter (mm),Length [m],Temperature (deg C)\n"
       "liquid,50,77.9272,30.48,20\n",
       us,
       kBatchAllComputed,
       "",
       {{"flow_rate", 220.1434},
        {"inside_diameter", 3.068},
        {"line_length", 100},
        {"temperature", 68}}},
      {"units in the header in an SI run",
       "Road,Flow rate (gpm),Inside Diameter (in),Length [ft]\nliquid,220.1434,3.068,100\n",
       si,
       kBatchAllComputed,
       "",
       {{"flow_rate", 50}, {"inside_diameter", 77.9272}, {"line_length", 30.48}}},
      // 3.5 bar = 350 kPa = 350 / 6.894757293168 = 50.7632 psia.
      {"a gas line's flow and pressure",
       "road,Q (lb/hr),P (bar),ID (in),Temp (F)\ngas,1000,3.5,2,60\n",
       us,
       kBatchAllComputed,
       "",
       {{"flow_rate", 1000}, {"flow_units", 2}, {"pressure", 50.7632}}},
      {"a unit the column cannot take",
       "road,Flow rate (furlongs),inside_diameter\nliquid,1,3\n",
       us,
       kBatchStopped,
       "torvex: line 1: column flow_rate is not in furlongs: it takes gpm, m3/h, l/min or l/s "
       "(liquid); SCFM or m3/h or lb/hr or kg/h (gas)\n",
       {}},
      {"a unit on a column of text",
       "road,Identifier (in),flow_rate,inside_diameter\nliquid,a,1,3\n",
       us,
       kBatchStopped,
       "torvex: line 1: column identifier is not in in: it takes no unit\n",
       {}},
      {"a flow unit of the other road",
       "road,Flow rate (gpm),inside_diameter,pressure\ngas,100,3,100\n",
       us,
       kBatchSomeFailed,
       "torvex: line 2: column flow_rate: a gas row's flow_rate is not in gpm (SCFM or m3/h)\n",
       {}},
      {"per cent where the column is in per cent",
       "road,flow_rate,inside_diameter,Pump efficiency (%),Power cost "
       "($/kWh)\nliquid,100,3,70,0.1\n",
       us,
       kBatchAllComputed,
       "",
       {{"pump_efficiency", 70}, {"power_cost", 0.1}}},
      {"the names engineers write",
       "Road,Q,ID,SG,Visc,Length,Temp,Rough\nliquid,100,3,1,1,250,60,0.0018\n",
       us,
       kBatchAllComputed,
       "",
       {{"flow_rate", 100}, {"inside_diameter", 3}, {"line_length", 250}, {"reynolds", 105248}}},
      {"a pipe by NPS and Sch",
       "Road,Q,NPS,Sch,Length\nliquid,100,3,40,250\n",
       us,
       kBatchAllComputed,
       "",
       {{"inside_diameter", 3.068}}},
      {"a name close to a column's: the suggestion, and the missing column named",
       "Road,Flw rate,ID\nliquid,100,3\n",
       us,
       kBatchSomeFailed,
       "torvex: line 1: not a column of a problem, carried through to the output: \"Flw rate\" "
       "(did you mean flow_rate?)\n"
       "torvex: line 2: column flow_rate: an essential entry, and the header names no such "
       "column\n",
       {}},
      {"Excel's separator line",
       "sep=;\nroad;flow_rate;inside_diameter\nliquid;100;3,0\n",
       us,
       kBatchAllComputed,
       "",
       {{"line", 3}, {"reynolds", 105248}}},
      {"a separator line that names a separator no reader takes",
       "sep=|\nroad|flow_rate\n",
       us,
       kBatchStopped,
       "torvex: line 1: \"sep=|\": the separators are a comma, a semicolon and a tab\n",
       {}},
      {"a workbook",
       "PK\x03\x04\x14\x00\x06\x00binary"s,
       us,
       kBatchStopped,
       "torvex: the input is a workbook (.xlsx or .ods), not a CSV file: save the sheet as CSV "
       "(comma or semicolon separated) and give that file\n",
       {}},
  };
  for (const Case& c : cases) {
    BatchOptions options;
    options.OutputSeparator = ',';
    const auto outcome = RunBatchOn(c.Input, BatchFormat::Csv, 1 << 20, options, c.Units);
    EXPECT_EQ(outcome.Status, c.Status) << c.Name;
    EXPECT_EQ(outcome.Messages, c.Messages) << c.Name;
    if (c.Numbers.empty()) continue;
    const auto rows = TableRows(outcome.Output);
    ASSERT_FALSE(rows.empty()) << c.Name;
    for (const auto& [column, value] : c.Numbers) {
      EXPECT_NEAR(NumberOf(rows[0], column), value, 2e-6 * value + 1e-6)
          << c.Name << ": " << column;
    }
  }
}

// Absolute zero holds in every unit: -273.15 deg C is refused as -459.67 deg F
// is, and the message speaks the run's units.
TEST(BatchSpreadsheetTest, AbsoluteZeroInEveryUnit) {
  const std::string gas = "road,flow_rate,pressure,inside_diameter,";
  struct Case {
    const char* Name;
    std::string Input;
    BatchUnits Units;
    const char* Error;  // of the second row; the first, just above, computes
  };
  const Case cases[] = {
      {"US", gas + "temperature\ngas,1000,100,3,-459.66\ngas,1000,100,3,-459.67\n", BatchUnits::Us,
       "column temperature: at or below absolute zero (-459.67 deg F)"},
      {"SI", gas + "temperature\ngas,1000,700,80,-273.14\ngas,1000,700,80,-273.15\n",
       BatchUnits::Si, "column temperature: at or below absolute zero (-273.15 deg C)"},
      {"deg C in the header of a US run",
       gas + "Temperature (C)\ngas,1000,100,3,-273.14\ngas,1000,100,3,-273.15\n", BatchUnits::Us,
       "column temperature: at or below absolute zero (-459.67 deg F)"},
  };
  for (const Case& c : cases) {
    const auto outcome = RunBatchOn(c.Input, BatchFormat::Csv, 1 << 20, {}, c.Units);
    EXPECT_EQ(outcome.Status, kBatchSomeFailed) << c.Name << outcome.Messages;
    const auto rows = TableRows(outcome.Output);
    ASSERT_EQ(rows.size(), 2u) << c.Name;
    EXPECT_EQ(rows[0].at("error"), "") << c.Name;
    EXPECT_EQ(rows[1].at("error"), c.Error) << c.Name;
  }
}

// The row of line `line` in a text table: the one whose first word it is.
std::string TextTableRow(const std::string& table, const std::string& line) {
  std::istringstream in(table);
  for (std::string text; std::getline(in, text);) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start != std::string::npos && text.compare(start, line.size() + 1, line + " ") == 0) {
      return text;
    }
  }
  return {};
}

// The csv output follows the input's convention unless the run names one,
// and the text table's numbers take the csv output's decimal mark.
TEST(BatchSpreadsheetTest, TheOutputFollowsTheInputsConvention) {
  const std::string semicolons = "road;flow_rate;inside_diameter\nliquid;100;2,067\n";
  const std::string commas = "road,flow_rate,inside_diameter\nliquid,100,2.067\n";
  struct Case {
    const char* Name;
    const std::string& Input;
    char OutputSeparator;
    const char* Starts;  // of the first row
  };
  const Case cases[] = {
      {"semicolons in, semicolons and decimal commas out", semicolons, 0, "2;liquid;;;100;1;"},
      {"semicolons in, commas asked", semicolons, ',', "2,liquid,,,100,1,"},
      {"commas in, semicolons asked", commas, ';', "2;liquid;;;100;1;"},
      {"commas in, tabs asked", commas, '\t', "2\tliquid\t\t\t100\t1\t"},
  };
  for (const Case& c : cases) {
    BatchOptions options;
    options.OutputSeparator = c.OutputSeparator;
    const auto outcome = RunBatchOn(c.Input, BatchFormat::Csv, 1 << 20, options);
    ASSERT_EQ(outcome.Status, kBatchAllComputed) << c.Name << outcome.Messages;
    const std::size_t second = outcome.Output.find("\r\n") + 2;
    EXPECT_EQ(outcome.Output.substr(second, std::string_view(c.Starts).size()), c.Starts) << c.Name;
    const auto rows = TableRows(outcome.Output);
    ASSERT_EQ(rows.size(), 1u) << c.Name;
    const bool comma =
        (c.OutputSeparator == 0 && &c.Input == &semicolons) || c.OutputSeparator == ';';
    EXPECT_EQ(rows[0].at("inside_diameter"), comma ? "2,067" : "2.067") << c.Name;
    const auto text = RunBatchOn(c.Input, BatchFormat::Text, 1 << 20, options);
    ASSERT_EQ(text.Status, kBatchAllComputed) << c.Name << text.Messages;
    const std::string row = TextTableRow(text.Output, "2");
    EXPECT_NE(row.find(comma ? " 2,067 " : " 2.067 "), std::string::npos) << c.Name << row;
    // Every number of the row (the results too) with that mark and no other.
    const bool anyPoint = row.find('.') != std::string::npos;
    const bool anyComma = row.find(',') != std::string::npos;
    EXPECT_EQ(anyPoint, !comma) << c.Name << row;
    EXPECT_EQ(anyComma, comma) << c.Name << row;
  }
}

}  // namespace
}  // namespace torvex

namespace torvex {
namespace {

// A row's message speaks the run's units: a range, a limit broken.
TEST(BatchSpreadsheetTest, MessagesSpeakTheRunsUnits) {
  struct Case {
    const char* Name;
    std::string Input;
    BatchUnits Units;
    std::vector<std::string> Parts;  // of the message, in order
  };
  const std::string water = "road,fluid,temperature,flow_rate,inside_diameter,line_length\n";
  const std::string sizing = "road,flow_rate,solve,max_velocity,line_length\n";
  const Case cases[] = {
      {"a range in US units",
       water + "liquid,water,500,100,3,100\n",
       BatchUnits::Us,
       {"column temperature: water properties are for 32 to 400 deg F\n"}},
      // (400 - 32) / 1.8 = 204.44 deg C.
      {"a range in SI units",
       water + "liquid,water,250,100,80,100\n",
       BatchUnits::Si,
       {"column temperature: water properties are for 0 to 204.44", " deg C\n"}},
      // 10,000 m3/h through 36 in schedule 40 (34.5 in, 0.8763 m: 0.6031 m^2)
      // is 2.7778 m^3/s at 4.6 m/s.
      {"a limit in SI units",
       sizing + "liquid,10000,diameter,0.01,100\n",
       BatchUnits::Si,
       {"column max_velocity: no size of schedule 40 meets the limits: the largest, 36 in, gives "
        "4.6",
        " m/s against 0.01 m/s\n"}},
  };
  for (const Case& c : cases) {
    const auto outcome = RunBatchOn(c.Input, BatchFormat::Csv, 1 << 20, {}, c.Units);
    std::size_t at = 0;
    for (const std::string& part : c.Parts) {
      at = outcome.Messages.find(part, at);
      ASSERT_NE(at, std::string::npos) << c.Name << ": " << part << " in " << outcome.Messages;
    }
    EXPECT_EQ(outcome.Messages.find("deg F", 0) == std::string::npos, c.Units == BatchUnits::Si)
        << c.Name;
  }
}

}  // namespace
}  // namespace torvex
