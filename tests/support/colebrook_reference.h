#pragma once

// The exact Colebrook root worked out in double, and the reference pipe, for the
// tests of every calculation that uses the friction factor.

#include <gtest/gtest.h>

#include <cmath>

namespace torvex::testing {

// The Colebrook equation 1/sqrt(f) = -2 log10(e/(3.7 D) + 2.51/(Re sqrt f)) solved
// in double by Newton's method on x = 1/sqrt(f). g(x) = x + 2 log10(c + 2.51 x/Re)
// is increasing and concave, so Newton from a start left of the root climbs to it
// without overshooting.
inline double ColebrookRoot(double reynolds, double roughness, double diameter) {
  const double c = roughness / (3.7 * diameter);
  double x = 1e-6;
  for (int i = 0; i < 500; ++i) {
    const double a = c + 2.51 * x / reynolds;
    const double g = x + 2.0 * std::log10(a);
    const double slope = 1.0 + 2.0 / std::log(10.0) * (2.51 / reynolds) / a;
    const double next = x - g / slope;
    if (next == x) break;
    x = next;
  }
  return 1.0 / (x * x);
}

// The friction factor may differ from the exact root by: the residual tolerance
// (1e-6 in 1/sqrt f, under 1e-6 relative in f below 0.2), the logarithm factor
// 0.868588 as a float against 2/ln 10 (1.15e-6 relative, up to 2.3e-6 in f),
// 2.51 and 3.7 as floats (under 1e-7 relative) and the float rounding of f
// (1.2e-7). 5e-6 relative covers them all.
constexpr double kRootTolerance = 5e-6;

inline void ExpectNearRoot(float factor, double reynolds, double roughness, double diameter) {
  const double root = ColebrookRoot(reynolds, roughness, diameter);
  EXPECT_NEAR(factor, root, kRootTolerance * root)
      << "Re " << reynolds << " e " << roughness << " D " << diameter;
}

constexpr float kD = 3.068f;   // 3-inch schedule 40, inches
constexpr float kE = 0.0018f;  // commercial steel, inches

}  // namespace torvex::testing
