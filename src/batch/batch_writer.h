#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "batch/batch_run.h"
#include "core/clock.h"
#include "core/problem_context.h"
#include "engineering/engineering_row.h"
#include "entry/cell_number.h"
#include "flow/si_units.h"
#include "road/road.h"

namespace torvex {

// One cell of an output row: its value in the output's units and, for a
// number of a computed row, its unit (None otherwise).
struct OutputCell {
  CellValue Value;
  flow::UnitQuantity Unit = flow::UnitQuantity::None;
};

// A computed row's problem, for the writers that print its report.
struct ComputedProblem {
  const Road& RowRoad;
  ProblemContext& Context;
  const EngineeringRow& Engineering;
  const EngineeringResults& Results;
};

// The writer of one output format: the table's column names once, then each
// row, then the end, appended to the output text it was made with. A row is
// given as its cells in the header's order (the line apart), and with what
// the reports print: a computed row's problem, a failed row's identifier as
// read and its error.
class BatchWriter {
 public:
  virtual ~BatchWriter() = default;

  // Whether it writes the rows' cells (a table); the batch makes them only then.
  virtual bool WritesCells() const { return true; }
  // Whether the cells of numbers need their units.
  virtual bool NamesUnits() const { return false; }

  // The column names, "line" first; before any row.
  virtual void Header(std::span<const std::string> names) { (void)names; }
  virtual void Computed(long line, std::span<const OutputCell> cells,
                        const ComputedProblem& problem) = 0;
  virtual void Failed(long line, std::span<const OutputCell> cells, std::string_view identifier,
                      std::string_view error) = 0;
  // After the last row.
  virtual void Finish() {}
  // The row being written was cut off (the output taken back to where it
  // started): the next starts afresh.
  virtual void Restart() {}
};

// What the writers are told of the run: the units the text table names, the
// separator of a csv output and the decimal mark of the csv and text tables'
// numbers (OutputDecimalMark), the text table's precision and columns.
struct WriterSettings {
  BatchUnits Units = BatchUnits::Us;
  char CsvSeparator = ',';
  DecimalMark Mark = DecimalMark::Point;
  // The text table's numbers exactly as held, not to five figures.
  bool FullPrecision = false;
  // The columns were chosen by the run: the text table shows every one.
  bool AllChosenColumns = false;
};

// A writer of a table: a computed row and a failed one alike, as their cells.
class TableWriter : public BatchWriter {
 public:
  // One row: its line, then its cells.
  virtual void Row(long line, std::span<const OutputCell> cells) = 0;

  void Computed(long line, std::span<const OutputCell> cells, const ComputedProblem&) final {
    Row(line, cells);
  }
  void Failed(long line, std::span<const OutputCell> cells, std::string_view,
              std::string_view) final {
    Row(line, cells);
  }
};

// The decimal mark of the tables' numbers: a comma where the csv output's
// separator is a semicolon (the input's convention, or the one the run
// names), so that the text table reads as the csv output does.
DecimalMark OutputDecimalMark(char csvSeparator);

// The number written into `text` from `from` on (digits, a point, an
// exponent) given `mark` as its decimal mark.
void UseDecimalMark(std::string& text, std::size_t from, DecimalMark mark);

// The writer of the format, appending to `out`; the clock dates the reports.
std::unique_ptr<BatchWriter> MakeBatchWriter(BatchFormat format, const WriterSettings& settings,
                                             Clock& clock, std::string& out);

// The writers of each format.
std::unique_ptr<BatchWriter> MakeCsvWriter(const WriterSettings& settings, std::string& out);
std::unique_ptr<BatchWriter> MakeJsonlWriter(std::string& out);
std::unique_ptr<BatchWriter> MakeTextWriter(const WriterSettings& settings, std::string& out);
std::unique_ptr<BatchWriter> MakeReportWriter(Clock& clock, std::string& out);

}  // namespace torvex
