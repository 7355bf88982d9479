#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/problem.h"
#include "core/problem_context.h"
#include "engineering/engineering_row.h"
#include "entry/cell_number.h"
#include "flow/si_units.h"
#include "road/road.h"

namespace torvex {

// One engineering input column: its name and unit, how its cell is read, and
// its value as held.
struct EngineeringInput {
  const char* Name;
  flow::UnitQuantity Unit;
  std::optional<RowError> (*Read)(EngineeringRow& row, std::string_view cell, DecimalMark mark);
  CellValue (*Held)(const EngineeringRow& row, const EngineeringResults& results, const Road& road);
};
std::span<const EngineeringInput> EngineeringInputs();
const EngineeringInput* EngineeringInputNamed(std::string_view name);

// One engineering result column.
struct EngineeringResult {
  const char* Name;
  CellValue (*Value)(const EngineeringResults& results, const Road& road, const ProblemRecord& p);
};
std::span<const EngineeringResult> EngineeringResultColumns();

// The unit of a column of the batch tables on a road, found once by its name:
// the same for every row, or the row's flow units (the flow columns).
struct ColumnUnitRule {
  flow::UnitQuantity Fixed = flow::UnitQuantity::None;
  flow::UnitQuantity (*ByProblem)(const ProblemRecord& problem) = nullptr;

  flow::UnitQuantity Of(const ProblemRecord& p) const {
    return ByProblem != nullptr ? ByProblem(p) : Fixed;
  }
};
ColumnUnitRule BatchColumnUnitRule(std::string_view name, const Road& road);

// The unit of any column of the batch tables, by name, on a road (the flow
// columns in the row's flow units); None for the dimensionless and texts.
flow::UnitQuantity BatchColumnUnit(std::string_view name, const Road& road, const ProblemRecord& p);

// Reads one engineering cell (not empty): a choice by its name, a number as
// any batch cell's number reads (a leading minus where the column takes one,
// the file's decimal mark), converted from its `unit` (the header's, or SI).
// In an SI run (`siRun`) a nominal size that is no NPS asks for a DN.
std::optional<RowError> ReadEngineeringCell(const EngineeringInput& input, std::string_view cell,
                                            const flow::CellUnit& unit, DecimalMark mark,
                                            EngineeringRow& row, bool siRun = false);

// The lines a row's printed report adds for its engineering columns (the
// size chosen, the climb, the gas line by its method), in US units as the rest
// of the page; none when the row uses none of them.
std::vector<ReportLine> EngineeringReportLines(const EngineeringRow& row,
                                               const EngineeringResults& results, const Road& road,
                                               const ProblemRecord& p);

}  // namespace torvex
