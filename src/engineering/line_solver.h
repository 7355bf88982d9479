#pragma once

#include <array>
#include <optional>

#include "core/problem.h"
#include "core/problem_context.h"
#include "engineering/engineering_row.h"
#include "road/road.h"

namespace torvex {

// Which of the road's own inputs the row gives (a cell not empty).
struct GivenInputs {
  bool InsideDiameter = false;
  bool SpecificGravity = false;
  bool Viscosity = false;
  bool FlowRate = false;
  bool LineLength = false;
  bool Temperature = false;
  // Psia: a liquid row's pressure, where it gives one (fluid=water takes its
  // properties there and is refused below its saturation pressure).
  std::optional<float> Pressure;
  // The counts of the fitting table's slots the row gives (the 2-K and 3-K
  // methods charge each by its constants); null: none.
  const std::array<float, kFittingSlots>* FittingCounts = nullptr;
};

// Before the essential check: the inside diameter from the pipe table, the
// fluid's properties from the temperature, and a stand-in for the quantity
// the row solves for. A row error when the columns contradict one another.
std::optional<RowError> PrepareEngineeringRow(EngineeringRow& row, const Road& road,
                                              const GivenInputs& given, ProblemRecord& p);

// The road's calculation, at the row's given line or at the size, flow or
// length it solves for, then (with `withResults`) the engineering results. A
// row error when no size, flow or length answers; ArithmeticFailure as the
// road's calculation throws it.
std::optional<RowError> SolveEngineeringRow(EngineeringRow& row, const Road& road, ProblemRecord& p,
                                            EngineeringResults& results, bool withResults);

}  // namespace torvex
