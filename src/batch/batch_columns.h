#pragma once

#include <span>
#include <string_view>

#include "core/problem.h"

namespace torvex {

enum class Road { Liquid, Gas };

// How a cell of the input is read.
enum class CellKind {
  Road,        // "liquid" or "gas"
  Identifier,  // text
  Number,      // as the form's number entry reads it
  FlowUnits,   // 1 or scfm, 2 or lb/hr
  Fittings,    // number:count pairs of the fitting table
};

// One column of the batch input, read into the record in the table's order
// (the flow units before the flow rate, the fittings after the equivalent
// diameters) whatever the order of the file. A field pointer is null when the
// column does not belong to that road. The values a missing cell leaves are
// the ones the road's new problem sets.
struct InputColumn {
  const char* Name;
  CellKind Kind;
  float ProblemRecord::*LiquidField;
  float ProblemRecord::*GasField;  // the flow rate: FlowScfm, or FlowLbHr in lb/hr units
};

std::span<const InputColumn> InputColumns();
// The column of that name (lower case), or null.
const InputColumn* InputColumnNamed(std::string_view name);
// The input column whose field it is on that road, or null.
const InputColumn* InputColumnOf(float ProblemRecord::*field, Road road);

// Whether the column belongs to the road (road, identifier and fittings belong
// to both).
bool BelongsTo(const InputColumn& column, Road road);
// The field a number column fills on that road.
float ProblemRecord::*FieldOf(const InputColumn& column, Road road, const ProblemRecord& p);

// One value of an output row: nothing, a number or a text.
struct OutputValue {
  enum class Kind { Empty, Number, Text } Type = Kind::Empty;
  float Number = 0;
  std::string_view Text;
};

// One result column of the tables, after the input columns; null when the
// column does not belong to that road.
struct ResultColumn {
  const char* Name;
  OutputValue (*Liquid)(const ProblemRecord&);
  OutputValue (*Gas)(const ProblemRecord&);
};

std::span<const ResultColumn> ResultColumns();

}  // namespace torvex
