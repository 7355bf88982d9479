#include <benchmark/benchmark.h>

#include "liquid/liquid_calc.h"
#include "shell/problem.h"

namespace {

void RunFrictionFactor(benchmark::State& state, float reynolds, float roughness) {
  torvex::ProblemRecord problem;
  problem.Reynolds = reynolds;
  problem.Roughness = roughness;
  problem.InsideDiameter = 3.068f;
  for (auto _ : state) {
    torvex::ComputeFrictionFactor(problem);
    benchmark::DoNotOptimize(problem.FrictionFactor);
    benchmark::ClobberMemory();
  }
}

// 3-inch schedule 40 steel at Re 100000: 23 passes.
void BM_FrictionFactorTypical(benchmark::State& state) {
  RunFrictionFactor(state, 1e5f, 0.0018f);
}
BENCHMARK(BM_FrictionFactorTypical);

// A smooth pipe at Re 1e30: the bracket closes to neighbouring floats.
void BM_FrictionFactorHighReynolds(benchmark::State& state) {
  RunFrictionFactor(state, 1e30f, 0);
}
BENCHMARK(BM_FrictionFactorHighReynolds);

}  // namespace
