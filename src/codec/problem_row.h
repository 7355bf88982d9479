#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem_context.h"
#include "engineering/engineering_columns.h"
#include "entry/cell_number.h"
#include "road/road.h"

namespace torvex {

// The one reading and writing of a problem as a row of named cells, the road
// columns of a batch file: the batch mode reads its rows with it, the web
// page its kept problems, and the page writes them back with it.

// How a row's numbers are read.
struct CellReading {
  bool Si = false;                        // in SI units, converted to the program's
  DecimalMark Mark = DecimalMark::Point;  // the file's decimal mark
  // The unit the header gives each cell's column ("Flow (m3/h)"), one per
  // cell, empty for the run's units; none at all when the header gives none.
  std::span<const std::string_view> Units = {};
};

// A road's reading of its rows of cells, settled once for a header: how the
// numbers are read, and each input column's unit (the header's, the run's)
// found once by its name. ReadProblemCells below reads one row with it.
class ProblemRowReader {
 public:
  ProblemRowReader(const Road& road, const CellReading& how);

  const Road& RowRoad() const { return road_; }
  // As ReadProblemCells.
  std::optional<RowError> Read(std::span<const std::string_view> cells, ProblemContext& context,
                               std::string& fittingsText) const;

  // One input column as the rows read it.
  struct Input {
    ColumnUnitRule Unit;     // the column's unit on the road
    std::string HeaderUnit;  // the unit its header gives; empty: the run's
    // The unit a number converts from when it is the same on every row; none
    // when the row's choices tell it, or the header names no such unit.
    std::optional<flow::CellUnit> From;
  };

 private:
  const Road& road_;
  bool si_;
  DecimalMark mark_;
  std::vector<Input> inputs_;  // per road.BatchInputs
};

// The road's new problem, into `context`, from the cells of its input columns:
// `cells[i]` is the cell of road.BatchInputs[i], read in that order; an empty
// one (or blanks) leaves the road's default. A number as the batch reads it
// (a choice column's also by its name), the identifier as the form's text
// field takes it, the fittings as number:count pairs each given once. The
// fittings as held go to `fittingsText` ("7:2 23:4"; empty for none). A cell
// that does not read is the row's error, the context then part filled.
std::optional<RowError> ReadProblemCells(const Road& road, std::span<const std::string_view> cells,
                                         const CellReading& how, ProblemContext& context,
                                         std::string& fittingsText);

// The number of a cell of the column, as every batch cell's number reads;
// the row's error when it does not read (`what` it should be: "number",
// "count").
std::optional<RowError> ReadNumberCell(const char* column, std::string_view cell, bool takesMinus,
                                       const char* what, DecimalMark mark, float& value);

// What failed, and in which column: "column inside_diameter: ...", a
// character of the input the PC set lacks shown by its code point.
std::string RowErrorText(const RowError& error);

// `text` onto `out` as a CSV field: in double quotes with its quotes doubled
// when it holds the separator, a quote or a line end.
void AppendCsvText(std::string& out, std::string_view text, char separator = ',');

// The cells of the road's input columns for the problem in `context`, one per
// road.BatchInputs, as ReadProblemCells reads them back to the same problem:
// the identifier as it is, each number as the form shows it (the shortest
// text, ".5" for 0.5, when it fits the field), the fittings of the
// counts when they give the equivalent diameters (and then no equivalent
// diameters cell).
std::vector<std::string> ProblemCells(const Road& road, const ProblemContext& context);

}  // namespace torvex
