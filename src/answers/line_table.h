#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/problem.h"
#include "core/run.h"
#include "flow/pipe_schedule.h"
#include "road/road.h"

namespace torvex {

// The line sizing table: the problem's line worked out by the engineering
// answers at the nominal sizes of a schedule around its own pipe, as a batch
// row naming that size, the schedule, the limits, the climb and (for a gas)
// the gas method would work it out. Figures are in the units shown.

// One figure of a row: the batch column it is, and its value there.
struct LineFigure {
  const char* Column;
  CellValue Value;
};

// One size of the table.
struct SizeLine {
  std::string Size;  // "2 1/2" (in SI its DN, "65"), or "own" for a pipe of no standard size
  std::optional<float> Nominal;  // inches nominal; none for the problem's own pipe
  float InsideDiameter = 0;      // inches
  bool ProblemsPipe = false;     // the pipe the problem has
  bool Smallest = false;         // the smallest size meeting the limits
  std::string Failure;           // why it has no figures (a calculation that fails)
  std::vector<LineFigure> Figures;
  std::string Text;  // the row as the table shows it, without its marks
};

struct LineTable {
  std::string ProblemLine;
  std::string Heading;  // the columns' names
  std::string Units;    // and their units, under them
  std::vector<SizeLine> Sizes;
  int ProblemIndex = -1;  // the problem's pipe among Sizes
  std::string Sentence;   // the smallest size meeting the limits, or why there is none
  std::string Limits;     // the limits as set
  std::string Climb;      // the elevation change and its static term; empty without one
};

// The schedule the screen works in.
flow::Schedule ScreenSchedule(const LineScreenSettings& settings);

// The table with at most `rows` sizes: the problem's pipe among them, as many
// of the schedule's sizes below it as above where the schedule has them.
LineTable WorkOutLineTable(const Road& road, const ProblemRecord& problem,
                           const LineScreenSettings& settings, int rows);

// One gas method's figures at a size: its name and its line of the methods
// view; the heading and units of that view.
struct MethodLine {
  std::string Name;
  std::vector<LineFigure> Figures;
  std::string Text;
};
struct MethodsView {
  std::string Heading;
  std::string Units;
  std::vector<MethodLine> Methods;
  std::string Note;
  std::string Rule;  // the method Crane's rule takes at the size
};
MethodsView WorkOutMethods(const Road& road, const ProblemRecord& problem,
                           const LineScreenSettings& settings, const SizeLine& size);

// The limits the road's problems take, in the order they are asked: the
// batch column, what the prompt calls it, and the settings' field.
struct LimitField {
  const char* Column;
  const char* Name;
  float LineScreenSettings::*Field;
};
std::vector<LimitField> LimitsOf(const Road& road);

// A limit or the climb as shown and typed (the units of the screen), and
// back.
float ShownValue(const Road& road, const ProblemRecord& p, const char* column, float us, bool si);
float UsValue(const Road& road, const ProblemRecord& p, const char* column, float shown, bool si);
std::string UnitText(const Road& road, const ProblemRecord& p, const char* column, bool si);

}  // namespace torvex
