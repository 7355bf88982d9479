#pragma once

#include "core/arithmetic.h"
#include "core/problem.h"

namespace torvex::flow {

// The note a results screen shows for a Reynolds number: laminar below 2000,
// critical strictly between 2000 and 4000, otherwise neither (2000 itself and
// 4000 upwards).
enum class Regime { Laminar, Critical, Neither };
Regime FlowRegime(float reynolds);

// How a friction-factor search ended.
enum class FrictionEnding {
  Laminar,          // 64 / Re, no search
  WithinTolerance,  // the Colebrook residual fell below 0.000001 (a widened search: hit 0)
  MidpointSettled,  // the bracket shrank to neighbouring floats, the midpoint stopped moving;
                    // the usual end above 0.2 and at Reynolds numbers far above 1e9
  PassLimit,        // last guard: the pass limit was reached
  NoRoot,           // e / (3.7 D) >= 1: no friction factor satisfies Colebrook, 0.2 is used
};

struct FrictionSearch {
  float Factor = 0;  // Darcy friction factor
  int Passes = 0;    // midpoints tried by the bisection
  FrictionEnding Ending = FrictionEnding::Laminar;
};

// Largest number of bisection passes before the search gives up with its last
// midpoint; never reached by a bracket of floats, kept as a guard.
inline constexpr int kFrictionPassLimit = 1000;

// The Darcy friction factor for a Reynolds number, absolute roughness and inside
// diameter (inches): 64 / Re below 2000, otherwise the Colebrook root by
// bisection. A stored value that overflows throws ArithmeticFailure "Overflow in
// the <quantity>".
FrictionSearch SearchFrictionFactor(float reynolds, float roughness, float diameter,
                                    const Quantity& quantity);

// problem.FrictionFactor from problem.Reynolds, problem.Roughness and
// problem.InsideDiameter; the caller sets problem.Reynolds first. The quantity
// names a failure and the entries of the caller's form it comes from.
void ComputeFrictionFactor(ProblemRecord& problem, const Quantity& quantity);

}  // namespace torvex::flow
