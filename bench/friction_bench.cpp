// The friction-factor search per solve, against the bare bisection loop run in
// the same process: the ratio of the two is what holds on a noisy machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/problem.h"
#include "flow/friction_factor.h"

namespace {

constexpr float kDiameter = 3.068f;  // 3-inch schedule 40, inches

// Rows of the grid: the Reynolds numbers of one decade, from 2000 (where the
// search starts) to 1e8, ten to a decade, each with every roughness below.
// A row is gone through in a new random order on every pass: the branch
// predictor learns the bisection's paths through a row repeated in the same
// order, and then times each solve at about half of what it costs in use.
constexpr std::int64_t kRowStarts[] = {2000, 10000, 100000, 1000000, 10000000};
constexpr int kStepsPerDecade = 10;
constexpr float kTopReynolds = 1e8f;
// Relative roughness e / D: smooth, then 1e-6 to 0.05 in twelve steps (drawn
// tubing, commercial steel, cast iron, concrete, very rough).
constexpr int kRoughnessSteps = 12;
constexpr double kSmallestRelative = 1e-6;
constexpr double kLargestRelative = 0.05;

struct GridPoint {
  float Reynolds;
  float Roughness;  // inches
};

// The row that starts at `start` and ends before the next decade (the last
// row includes 1e8).
std::vector<GridPoint> Row(std::int64_t start) {
  const double end = start == kRowStarts[std::size(kRowStarts) - 1]
                         ? static_cast<double>(kTopReynolds)
                         : static_cast<double>(start) * (start == 2000 ? 5 : 10);
  const bool last = end == static_cast<double>(kTopReynolds);
  std::vector<float> reynolds;
  const double ratio = std::pow(10.0, 1.0 / kStepsPerDecade);
  for (double re = static_cast<double>(start); re < end * (last ? 1.0001 : 0.9999); re *= ratio) {
    reynolds.push_back(static_cast<float>(re));
  }
  std::vector<GridPoint> row;
  for (float re : reynolds) {
    row.push_back({re, 0});
    for (int i = 0; i < kRoughnessSteps; ++i) {
      const double rel = kSmallestRelative * std::pow(kLargestRelative / kSmallestRelative,
                                                      i / (kRoughnessSteps - 1.0));
      row.push_back({re, static_cast<float>(rel * static_cast<double>(kDiameter))});
    }
  }
  return row;
}

std::vector<GridPoint> Grid() {
  std::vector<GridPoint> grid;
  for (std::int64_t start : kRowStarts) {
    for (const GridPoint& p : Row(start)) grid.push_back(p);
  }
  return grid;
}

// The bare bisection: midpoints of [0, 0.2], the Colebrook residual
// 0.868588 ln(2.51 / (sqrt(f) Re) + e / (3.7 D)) + 1 / sqrt(f) stored as a
// float, done when |r| < 1e-6, otherwise the bound on the residual's side
// moves. The constant roughness term is worked out once; the midpoint that no
// longer moves only guards the loop. Nothing is checked for overflow. Kept out
// of line: one call per solve, as for the real search.
__attribute__((noinline)) float BareBisection(float reynolds, float roughness, float diameter,
                                              int& passes) {
  const double roughness_term =
      static_cast<double>(roughness) / (static_cast<double>(3.7f) * static_cast<double>(diameter));
  float upper = 0.2f;
  float lower = 0;
  float f = -1;
  for (passes = 1;; ++passes) {
    const float midpoint = static_cast<float>((static_cast<double>(upper) + lower) / 2.0);
    if (midpoint == f) {
      --passes;
      return f;
    }
    f = midpoint;
    const double root_f = std::sqrt(static_cast<double>(f));
    const float r = static_cast<float>(
        static_cast<double>(0.868588f) *
            std::log(static_cast<double>(2.51f) / (root_f * static_cast<double>(reynolds)) +
                     roughness_term) +
        1.0 / root_f);
    if (std::fabs(r) < 0.000001f) return f;
    if (r > 0) {
      lower = f;
    } else {
      upper = f;
    }
  }
}

// Both searches must give the same factor after the same number of passes on
// every point measured, or the comparison means nothing.
void CheckSameResults() {
  for (const GridPoint& p : Grid()) {
    int passes = 0;
    const float bare = BareBisection(p.Reynolds, p.Roughness, kDiameter, passes);
    const torvex::flow::FrictionSearch real = torvex::flow::SearchFrictionFactor(
        p.Reynolds, p.Roughness, kDiameter, "liquid calculation");
    if (bare != real.Factor || passes != real.Passes) {
      std::fprintf(stderr, "friction bench: Re %g e %g: bare %.9g (%d passes), search %.9g (%d)\n",
                   static_cast<double>(p.Reynolds), static_cast<double>(p.Roughness),
                   static_cast<double>(bare), passes, static_cast<double>(real.Factor),
                   real.Passes);
      std::exit(1);
    }
  }
}

// Nanoseconds the calls of `solve` over a row take, per solve.
template <typename Solve>
double TimeRow(const std::vector<GridPoint>& points, Solve solve) {
  const auto start = std::chrono::steady_clock::now();
  for (const GridPoint& p : points) solve(p);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() /
         static_cast<double>(points.size());
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// ComputeFrictionFactor as the calculations call it, and the bare bisection,
// over one row of the grid: every iteration shuffles the row afresh (untimed)
// and times a pass of each over it in that order, one after the other, so
// that whatever else the machine is doing falls on both alike. The counters
// are the medians of the iterations, per solve; the time shown is that of
// ComputeFrictionFactor over the row.
void BM_FrictionFactor(benchmark::State& state) {
  CheckSameResults();
  std::vector<GridPoint> points = Row(state.range(0));
  std::mt19937 shuffler(static_cast<std::uint32_t>(state.range(0)));
  torvex::ProblemRecord problem;
  problem.InsideDiameter = kDiameter;
  // Through memory, so that the compiler cannot fold the inputs into the loop.
  float diameter = kDiameter;
  benchmark::DoNotOptimize(diameter);
  int passes = 0;
  std::vector<double> real;
  std::vector<double> bare;
  for (auto _ : state) {
    std::shuffle(points.begin(), points.end(), shuffler);
    real.push_back(TimeRow(points, [&problem](const GridPoint& p) {
      problem.Reynolds = p.Reynolds;
      problem.Roughness = p.Roughness;
      torvex::flow::ComputeFrictionFactor(problem, "liquid calculation");
      benchmark::DoNotOptimize(problem.FrictionFactor);
    }));
    bare.push_back(TimeRow(points, [&](const GridPoint& p) {
      benchmark::DoNotOptimize(BareBisection(p.Reynolds, p.Roughness, diameter, passes));
    }));
    state.SetIterationTime(real.back() * static_cast<double>(points.size()) * 1e-9);
  }
  long total = 0;
  for (const GridPoint& p : points) {
    total += torvex::flow::SearchFrictionFactor(p.Reynolds, p.Roughness, kDiameter, "").Passes;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
  state.counters["passes"] = static_cast<double>(total) / static_cast<double>(points.size());
  state.counters["solve_ns"] = Median(real);
  state.counters["bare_ns"] = Median(bare);
  state.counters["ratio"] = Median(real) / Median(bare);
}

// Each row of the grid, named by its first Reynolds number; three
// repetitions, of which the summary takes the medians.
void Rows(benchmark::internal::Benchmark* b) {
  b->ArgName("Re");
  for (std::int64_t start : kRowStarts) b->Arg(start);
  b->UseManualTime()->Repetitions(3)->DisplayAggregatesOnly(true);
}
BENCHMARK(BM_FrictionFactor)->Apply(Rows);

}  // namespace
