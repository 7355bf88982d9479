#include "flow/friction_factor.h"

#include <cmath>
#include <limits>

#include "core/arithmetic.h"

namespace torvex {

namespace {

// The constants of the search, 32-bit values as every number is; each enters
// the double evaluation as the float it is.
constexpr float kLaminarLimit = 2000;
constexpr float kCriticalLimit = 4000;
constexpr float kLaminarFactor = 64;
constexpr float kBracketTop = 0.2f;
constexpr float kTolerance = 0.000001f;
constexpr float kLogFactor = 0.868588f;  // 2 / ln 10: ln to twice log10
constexpr float kColebrookReynoldsTerm = 2.51f;
constexpr float kColebrookRoughnessTerm = 3.7f;

// Dimensionless, e / (3.7 D), the roughness term of the Colebrook equation.
double RoughnessTerm(float roughness, float diameter) {
  return static_cast<double>(roughness) /
         (static_cast<double>(kColebrookRoughnessTerm) * static_cast<double>(diameter));
}

// Dimensionless: the Colebrook equation moved to one side, as a 32-bit value:
// 0.868588 ln(2.51 / (sqrt(f) Re) + e / (3.7 D)) + 1 / sqrt(f). It falls as f
// grows; positive means f is too small. roughness_term is e / (3.7 D).
float ColebrookResidual(float f, float reynolds, double roughness_term, const Quantity& quantity) {
  const double root_f = std::sqrt(static_cast<double>(f));
  return StoreFloat(
      static_cast<double>(kLogFactor) * std::log(static_cast<double>(kColebrookReynoldsTerm) /
                                                     (root_f * static_cast<double>(reynolds)) +
                                                 roughness_term) +
          1.0 / root_f,
      quantity);
}

// Bisects [lower, upper] for the root of the residual. The normal search
// stops when the residual is within the tolerance; a widened one only on a
// residual of exactly 0. Either stops when the midpoint no longer moves. Two
// copies, so that the normal search, run by nearly every problem, tests
// nothing it does not need at each pass. The pass limit is tested in the body
// rather than in the loop's condition: written that way GCC moves the bound
// with a branch, which the processor runs ahead of, instead of a branch-free
// select that makes every pass wait for the last residual (a third slower).
template <bool kWidened>
FrictionSearch Bisect(float lower, float upper, float reynolds, double roughness_term,
                      const Quantity& quantity) {
  float f = -1;  // no midpoint of two non-negative bounds equals it
  for (int pass = 1;; ++pass) {
    const float midpoint = StoreFloat((static_cast<double>(upper) + lower) / 2.0, quantity);
    // At very large Reynolds numbers the bracket can close to two neighbouring
    // floats before the residual meets the tolerance; the midpoint then stops
    // moving and f is as close to the root as a float gets.
    if (midpoint == f) return {f, pass - 1, FrictionEnding::MidpointSettled};
    f = midpoint;
    const float residual = ColebrookResidual(f, reynolds, roughness_term, quantity);
    if (kWidened ? residual == 0 : std::fabs(residual) < kTolerance) {
      return {f, pass, FrictionEnding::WithinTolerance};
    }
    if (pass == kFrictionPassLimit) return {f, pass, FrictionEnding::PassLimit};
    if (residual > 0) {
      lower = f;  // f too small
    } else {
      upper = f;  // f too large
    }
  }
}

}  // namespace

Regime FlowRegime(float reynolds) {
  if (reynolds < kLaminarLimit) return Regime::Laminar;
  if (reynolds > kLaminarLimit && reynolds < kCriticalLimit) return Regime::Critical;
  return Regime::Neither;
}

FrictionSearch SearchFrictionFactor(float reynolds, float roughness, float diameter,
                                    const Quantity& quantity) {
  if (reynolds < kLaminarLimit) {
    return {
        StoreFloat(static_cast<double>(kLaminarFactor) / static_cast<double>(reynolds), quantity),
        0, FrictionEnding::Laminar};
  }
  const double roughness_term = RoughnessTerm(roughness, diameter);

  // Beyond about 27 per cent roughness the root lies above the normal bracket
  // (the residual at 0.2 is still positive and outside the tolerance, so no
  // midpoint below 0.2 could be accepted). Then the top is doubled until the
  // residual turns non-positive and the search bisects that last doubling.
  // There the residual flattens as f grows (at f = 1e6 a change of 1000 in f moves
  // it by less than the tolerance), so the widened search ignores the tolerance and
  // bisects until the midpoint settles: at most about 25 passes over one doubling.
  // Every other problem bisects 0 to 0.2 exactly as before.
  if (ColebrookResidual(kBracketTop, reynolds, roughness_term, quantity) >= kTolerance) {
    // With e / (3.7 D) of 1 or more the logarithm is never negative and the
    // residual is positive for every f: there is no root. The top of the
    // normal bracket, 0.2, is used as the friction factor.
    if (roughness_term >= 1.0) return {kBracketTop, 0, FrictionEnding::NoRoot};
    constexpr float kLargestDoublable = std::numeric_limits<float>::max() / 2;
    float upper = kBracketTop;
    float lower = 0;
    do {
      // A root exists below the float range whenever e / (3.7 D) < 1; this only
      // guards against running off its end.
      if (upper > kLargestDoublable) return {kBracketTop, 0, FrictionEnding::NoRoot};
      lower = upper;
      upper = StoreFloat(2.0 * upper, quantity);
    } while (ColebrookResidual(upper, reynolds, roughness_term, quantity) > 0);
    return Bisect<true>(lower, upper, reynolds, roughness_term, quantity);
  }
  return Bisect<false>(0, kBracketTop, reynolds, roughness_term, quantity);
}

void ComputeFrictionFactor(ProblemRecord& Problem, const Quantity& quantity) {
  Problem.FrictionFactor =
      SearchFrictionFactor(Problem.Reynolds, Problem.Roughness, Problem.InsideDiameter, quantity)
          .Factor;
}

}  // namespace torvex
