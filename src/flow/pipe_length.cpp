#include "flow/pipe_length.h"

#include "core/arithmetic.h"
#include "flow/constants.h"

namespace torvex::flow {

namespace {

constexpr Quantity kEquivalentLength{"equivalent length of the fittings",
                                     "equivalent diameters of fittings, inside diameter"};
constexpr Quantity kTotalLength{"total length",
                                "line length, equivalent diameters of fittings, inside diameter"};

}  // namespace

float EquivalentLength(const ProblemRecord& problem) {
  return StoreFloat(
      D(problem.EquivalentDiameters) * problem.InsideDiameter / D(flow::kInchesPerFoot),
      kEquivalentLength);
}

float TotalLength(const ProblemRecord& problem) {
  return StoreFloat(D(problem.LineLength) + problem.EquivalentLength, kTotalLength);
}

}  // namespace torvex::flow
