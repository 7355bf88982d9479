#include "flow/friction_factor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/arithmetic.h"

namespace torvex::flow {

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
  return D(roughness) / (D(kColebrookRoughnessTerm) * D(diameter));
}

// Dimensionless: the Colebrook equation moved to one side, as a 32-bit value:
// 0.868588 ln(2.51 / (sqrt(f) Re) + e / (3.7 D)) + 1 / sqrt(f). It falls as f
// grows; positive means f is too small. roughnessTerm is e / (3.7 D).
float ColebrookResidual(float f, float reynolds, double roughnessTerm, const Quantity& quantity) {
  const double rootF = std::sqrt(D(f));
  return StoreFloat(
      D(kLogFactor) * std::log(D(kColebrookReynoldsTerm) / (rootF * D(reynolds)) + roughnessTerm) +
          1.0 / rootF,
      quantity);
}

// The root of the Colebrook equation worked out in double by Newton's method
// on x = 1 / sqrt(f), where the residual R(x) = 0.868588 ln(a x + e / (3.7 D))
// + x, with a = 2.51 / Re, rises with a slope of at least 1 and bends
// downwards. Its tangents lie above it, so every step lands at or below the
// root and the steps after the first rise to it; below the root the root is
// at most R(x) away (the slope being at least 1). Started from one pass of
// x = -0.868588 ln(8 a + e / (3.7 D)). 0 when the steps do not settle.
double ColebrookRoot(float reynolds, double roughnessTerm) {
  constexpr int kMostSteps = 40;
  constexpr double kSettled = 1e-9;  // of x: far inside the decided distance below
  const double logFactor = D(kLogFactor);
  const double a = D(kColebrookReynoldsTerm) / D(reynolds);
  double x = -logFactor * std::log(8 * a + roughnessTerm);
  if (!(x > 0)) x = 1.0 / std::sqrt(D(kBracketTop));
  for (int step = 0; step < kMostSteps; ++step) {
    const double inner = a * x + roughnessTerm;
    const double residual = logFactor * std::log(inner) + x;
    if (!std::isfinite(residual)) return 0;
    if (step > 0 && std::fabs(residual) <= kSettled) return 1.0 / (x * x);
    x -= residual / (1.0 + logFactor * a / inner);
    if (!(x > 0)) return 0;
  }
  return 0;
}

// Whether the residual at f is known from the root (worked out beforehand)
// without working it out. Between f and the root the residual falls with a
// slope of at least (1/2) m^(-3/2), m the larger of the two, so at f it is at
// least 2 x tolerance away from zero, with the sign of root - f, once f lies
// more than 4 x tolerance x m^(3/2) from the root: far beyond the errors of
// its double evaluation, it would neither meet the tolerance nor move the
// bracket another way. The root is within 1e-9 (the Newton steps stop with a
// residual below 1e-9, a step in x of at most that, which moves f by less).
bool DecidedByRoot(float f, double root) {
  constexpr double kRootError = 1e-9;
  const double m = std::max(D(f), root) + kRootError;
  const double reach = 4.0 * D(kTolerance) * m * std::sqrt(m) + 2 * kRootError;
  return std::fabs(D(f) - root) > reach;
}

// Bisects [lower, upper] for the root of the residual. The normal search
// stops when the residual is within the tolerance; a widened one only on a
// residual of exactly 0. Either stops when the midpoint no longer moves. The
// normal search knows the root beforehand and works out the residual only at
// the midpoints near it; the passes, the midpoints and the result are those
// of the plain bisection, bit for bit. The pass limit is tested in the body
// rather than in the loop's condition: written that way GCC moves the bound
// with a branch, which the processor runs ahead of, instead of a branch-free
// select that makes every pass wait for the last residual (a third slower).
template <bool kWidened>
FrictionSearch Bisect(float lower, float upper, float reynolds, double roughnessTerm,
                      const Quantity& quantity) {
  // Known roots only where the slope bound holds: the normal bracket, a
  // roughness term that is a real number of at least 0.
  const double root =
      !kWidened && roughnessTerm >= 0 && std::isfinite(roughnessTerm) && std::isfinite(reynolds)
          ? ColebrookRoot(reynolds, roughnessTerm)
          : 0;
  float f = -1;  // no midpoint of two non-negative bounds equals it
  for (int pass = 1;; ++pass) {
    const float midpoint = StoreFloat((D(upper) + lower) / 2.0, quantity);
    // At very large Reynolds numbers the bracket can close to two neighbouring
    // floats before the residual meets the tolerance; the midpoint then stops
    // moving and f is as close to the root as a float gets.
    if (midpoint == f) return {f, pass - 1, FrictionEnding::MidpointSettled};
    f = midpoint;
    bool tooSmall = false;  // the residual is positive
    if (root > 0 && DecidedByRoot(f, root)) {
      tooSmall = D(f) < root;
    } else {
      const float residual = ColebrookResidual(f, reynolds, roughnessTerm, quantity);
      if (kWidened ? residual == 0 : std::fabs(residual) < kTolerance) {
        return {f, pass, FrictionEnding::WithinTolerance};
      }
      tooSmall = residual > 0;
    }
    if (pass == kFrictionPassLimit) return {f, pass, FrictionEnding::PassLimit};
    if (tooSmall) {
      lower = f;
    } else {
      upper = f;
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
    return {StoreFloat(D(kLaminarFactor) / D(reynolds), quantity), 0, FrictionEnding::Laminar};
  }
  const double roughnessTerm = RoughnessTerm(roughness, diameter);

  // Beyond about 27 per cent roughness the root lies above the normal bracket
  // (the residual at 0.2 is still positive and outside the tolerance, so no
  // midpoint below 0.2 could be accepted). Then the top is doubled until the
  // residual turns non-positive and the search bisects that last doubling.
  // There the residual flattens as f grows (at f = 1e6 a change of 1000 in f moves
  // it by less than the tolerance), so the widened search ignores the tolerance and
  // bisects until the midpoint settles: at most about 25 passes over one doubling.
  // Every other problem bisects 0 to 0.2 exactly as before.
  if (ColebrookResidual(kBracketTop, reynolds, roughnessTerm, quantity) >= kTolerance) {
    // With e / (3.7 D) of 1 or more the logarithm is never negative and the
    // residual is positive for every f: there is no root. The top of the
    // normal bracket, 0.2, is used as the friction factor.
    if (roughnessTerm >= 1.0) return {kBracketTop, 0, FrictionEnding::NoRoot};
    constexpr float kLargestDoublable = std::numeric_limits<float>::max() / 2;
    float upper = kBracketTop;
    float lower = 0;
    do {
      // A root exists below the float range whenever e / (3.7 D) < 1; this only
      // guards against running off its end.
      if (upper > kLargestDoublable) return {kBracketTop, 0, FrictionEnding::NoRoot};
      lower = upper;
      upper = StoreFloat(2.0 * upper, quantity);
    } while (ColebrookResidual(upper, reynolds, roughnessTerm, quantity) > 0);
    return Bisect<true>(lower, upper, reynolds, roughnessTerm, quantity);
  }
  return Bisect<false>(0, kBracketTop, reynolds, roughnessTerm, quantity);
}

void ComputeFrictionFactor(ProblemRecord& problem, const Quantity& quantity) {
  problem.FrictionFactor =
      SearchFrictionFactor(problem.Reynolds, problem.Roughness, problem.InsideDiameter, quantity)
          .Factor;
}

}  // namespace torvex::flow
