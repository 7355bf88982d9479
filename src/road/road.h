#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/printer.h"
#include "core/problem_context.h"
#include "core/run.h"
#include "core/steps.h"
#include "flow/si_units.h"

namespace torvex {

// An entry that is there but cannot be (a gas at or below absolute zero),
// looked for once the essential entries are present; Field null when none is.
struct RefusedEntry {
  ProblemNumber Field = nullptr;
  const char* Screen = nullptr;   // the form's message at row 10, column 10
  const char* Batch = nullptr;    // a batch row's error, after its column
  const char* BatchSi = nullptr;  // the same in SI units, when it names a figure
};

// A failure of one row of problems: the column to look at (null when none)
// and what is wrong.
struct RowError {
  const char* Column = nullptr;
  std::string Message;
};

// How a batch input cell of a road is read into the problem.
enum class InputKind {
  Identifier,  // text, as the form's identifier takes it
  Number,      // as the form's number entry reads it
  Fittings,    // number:count pairs of the fitting table
};

// A number a cell may also give by name (any case), and the numbers a choice
// column takes.
struct NamedNumber {
  const char* Name;
  float Value;
};

// One batch input column of a road, in the order the road reads its columns
// (a column a later one depends on first: the flow units before the flow
// rate, the equivalent diameters before the fittings).
struct RoadInput {
  const char* Column;
  InputKind Kind;
  ProblemNumber Field = nullptr;  // the number it fills; for a missing essential, its column
  // The field when it depends on the problem (null: Field).
  ProblemNumber (*Choose)(const ProblemRecord&) = nullptr;
  // Not empty: the only numbers the column takes, each also by its name.
  std::span<const NamedNumber> Choices = {};
  const char* ChoicesText = nullptr;  // what a refused choice is told: "the flow units are ..."
  // The tables write the choice's first name rather than its number.
  bool WritesName = false;
};

// The batch input columns of a road made of parts, in order.
template <std::size_t... N>
constexpr auto JoinInputs(const std::array<RoadInput, N>&... parts) {
  std::array<RoadInput, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N),
   ...);
  return all;
}

// The columns of the line every road reads alike: its viscosity, its pipe and
// its fittings.
inline constexpr std::array<RoadInput, 6> kLineInputs{{
    {"viscosity", InputKind::Number, &ProblemRecord::Viscosity},
    {"inside_diameter", InputKind::Number, &ProblemRecord::InsideDiameter},
    {"roughness", InputKind::Number, &ProblemRecord::Roughness},
    {"line_length", InputKind::Number, &ProblemRecord::LineLength},
    {"equivalent_diameters", InputKind::Number, &ProblemRecord::EquivalentDiameters},
    {"fittings", InputKind::Fittings},
}};

// One value of a batch output cell: nothing, a number or a text.
struct CellValue {
  enum class Kind { Empty, Number, Text } Type = Kind::Empty;
  float Number = 0;
  std::string_view Text;
};

// One batch result column of a road.
struct RoadResult {
  const char* Column;
  CellValue (*Value)(const ProblemRecord&);
};

// What a road's line carries.
enum class FluidKind { Liquid, Gas };

// What a road whose problem is a fluid flowing in a line of pipe offers the
// engineering answers (a size, flow or length solved for, the climb, the gas
// line's methods). They ask the road, never which road it is; a road without
// one refuses their columns.
struct LineFlow {
  FluidKind Fluid = FluidKind::Liquid;
  // Psi: the friction drop of the line, valves and fittings included, as the
  // road's calculation leaves it.
  float (*FrictionDrop)(const ProblemRecord& problem) = nullptr;
  // Lb/ft^3: the density the static pressure of a climb is taken at.
  float (*Density)(const ProblemRecord& problem) = nullptr;
  // The field the flow rate is given in, so the one a flow is solved in.
  ProblemNumber (*FlowField)(const ProblemRecord& problem) = nullptr;
  // The friction drop is the pressure gradient (PressureGradient, psi per
  // 100 ft) over the total length (TotalLength: the line length and the
  // EquivalentLength of the fittings), and nothing else of the calculation
  // depends on the line length: a length is then worked out from the gradient.
  bool DropAlongLength = false;

  // A liquid's pump (null on a gas): horsepower and dollars a year against a
  // pressure difference (psi) other than the friction drop.
  float (*PumpHorsepowerFor)(const ProblemRecord& problem, float psi) = nullptr;
  float (*YearlyCostOf)(const ProblemRecord& problem, float horsepower) = nullptr;

  // A gas's (null on a liquid): the velocity in per cent of sonic; whether the
  // loss at the inlet density goes beyond 10 % of the inlet pressure; a flow
  // in lb/hr or in SCFM given in the problem's flow units.
  float (*SonicPercent)(const ProblemRecord& problem) = nullptr;
  bool (*LossOverTenPercent)(const ProblemRecord& problem) = nullptr;
  float (*FlowFromLbHr)(const ProblemRecord& problem, float lbHr) = nullptr;
  float (*FlowFromScfm)(const ProblemRecord& problem, float scfm) = nullptr;
};

// Everything that makes one road of problems (liquid, gas): its names, its
// screens, its problem and its batch columns. Each road folder exports one;
// the road list (catalog/road_list.h) holds them all.
struct Road {
  const char* Name = nullptr;      // "liquid": the batch input's road column names it so
  const char* MenuName = nullptr;  // "LIQUID" on the starting menu
  char MenuKey = 0;                // 'L' (either case) chooses it there
  // Not null: the road has a row of its own on the starting menu, under the
  // others, with this text ("V CONTROL VALVE SIZING"); null: it is named in
  // the first row with the roads of a flow ("LIQUID OR GAS FLOW (L OR G) ").
  const char* MenuLine = nullptr;
  int FirstRow = 0;  // the form's first field, the identifier

  // The screens.
  // Defaults set and the form drawn; the field loop follows.
  Step (*NewProblem)(Run& run) = nullptr;
  // The form with every value kept, on the screen as it stands (a road whose
  // form clears the screen first does so).
  void (*DrawForm)(Run& run) = nullptr;
  Step (*EditForm)(Run& run, int startRow) = nullptr;  // the field loop from a row
  Step (*ShowResults)(Run& run) = nullptr;             // then the What-next menu
  // What-next "new problem": what the new problem does not set itself, or null.
  void (*ForgetProblem)(ProblemRecord& problem) = nullptr;
  // The road's own F1 aid of the form field at a row (a field whose aid is
  // AidKind::Road), leaving the screen for the form to be drawn on; or null.
  void (*FieldAid)(Run& run, int row) = nullptr;

  // The problem.
  void (*SetDefaults)(ProblemContext& context) = nullptr;
  int (*IdentifierMaxLength)() = nullptr;
  // The first essential entry that is zero, or null, once the entries that
  // depend on one another are brought into agreement.
  ProblemNumber (*FirstMissingEssential)(ProblemRecord& problem) = nullptr;
  // Then an entry that cannot be, with what to say of it.
  RefusedEntry (*RefuseEntry)(const ProblemRecord& problem) = nullptr;
  void (*Calculate)(ProblemRecord& problem) = nullptr;
  void (*PrintReport)(Printer& printer, const ProblemContext& context, Clock& clock) = nullptr;

  // The batch mode's columns.
  std::span<const RoadInput> BatchInputs = {};
  std::span<const RoadResult> BatchResults = {};
  // The unit of its flow columns (flow_rate, max_flow) as the problem gives
  // the flow; null: none to convert.
  flow::UnitQuantity (*FlowUnit)(const ProblemRecord& problem) = nullptr;
  // The unit of one of its own columns that no other road has (None for a
  // column it does not know); null: none of its own.
  flow::UnitQuantity (*ColumnUnit)(std::string_view column) = nullptr;

  // The line the engineering answers work on; null: none.
  const LineFlow* Line = nullptr;
  // True: its columns join the batch tables only when the input's header
  // names one that no other road reads, so a file of pipe lines does not
  // carry a valve's columns.
  bool ColumnsWhenNamed = false;
};

// The What-next menu of a road after its results: 1 recalculate (the form
// again with the values kept), 2 print the report (then this menu again), 3 new
// problem, 4 starting menu, 5 leave; 6 the line sizing and answers screen,
// where the road's problem is a line the engineering answers work on.
Step WhatNext(Run& run, const Road& road);

// Batch output cells.
CellValue NumberCell(float value);
CellValue TextCell(std::string_view text);
// A result held in the record.
template <float ProblemRecord::*Field>
CellValue HeldCell(const ProblemRecord& p) {
  return NumberCell(p.*Field);
}
// "laminar", "critical" or nothing: the flow regime of the Reynolds number.
CellValue RegimeCell(const ProblemRecord& p);

}  // namespace torvex
