// Runs the benchmarks and ends with a summary of the figures that have targets:
// ratios to a baseline measured in the same run, and rates.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The CPU time per item (per solve, per call, per problem) of `measured`
// against `baseline`, over every benchmark whose name starts so; rows are
// matched by the rest of their names and the total is the sum of all rows.
struct Ratio {
  const char* Title;
  const char* Measured;
  const char* Baseline;
  double AtMost;
};

// Items per second of one benchmark.
struct Rate {
  const char* Title;
  const char* Name;
  double AtLeast;
};

constexpr Ratio kRatios[] = {
    {"ComputeFrictionFactor / bare bisection, per solve", "BM_FrictionFactor/",
     "BM_FrictionBaseline/", 1.25},
};

constexpr Rate kRates[] = {
    {"whole liquid problems per second", "BM_LiquidProblem", 20000},
    {"whole gas problems per second", "BM_GasProblem", 20000},
};

// The console output as usual, keeping the seconds per item of each
// benchmark: the median of its repetitions when it has them.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const auto items = run.counters.find("items_per_second");
      if (items == run.counters.end() || items->second.value <= 0) continue;
      const std::string name =
          run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      if (median || !medians_.contains(name)) perItem_[name] = 1.0 / items->second.value;
      if (median) medians_.insert(name);
    }
  }

  void PrintSummary() const {
    std::printf("\nSummary\n");
    for (const Ratio& r : kRatios) PrintRatio(r);
    for (const Rate& r : kRates) {
      const auto it = perItem_.find(r.Name);
      if (it == perItem_.end()) continue;
      const double rate = 1.0 / it->second;
      std::printf("  %-52s %12.0f   target >= %.0f  %s\n", r.Title, rate, r.AtLeast,
                  rate >= r.AtLeast ? "met" : "NOT MET");
    }
  }

 private:
  static std::string Rest(const std::string& name, const std::string& prefix) {
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : "";
  }

  void PrintRatio(const Ratio& r) const {
    double measured = 0;
    double baseline = 0;
    for (const auto& [name, seconds] : perItem_) {
      const std::string row = Rest(name, r.Measured);
      if (row.empty()) continue;
      const auto base = perItem_.find(r.Baseline + row);
      if (base == perItem_.end()) continue;
      std::printf("  %-40s %-11s %8.1f ns / %8.1f ns = %.3f\n", r.Title, row.c_str(), seconds * 1e9,
                  base->second * 1e9, seconds / base->second);
      measured += seconds;
      baseline += base->second;
    }
    if (baseline <= 0) return;
    const double ratio = measured / baseline;
    std::printf("  %-52s %12.3f   target <= %.2f  %s\n",
                (std::string(r.Title) + ", whole grid").c_str(), ratio, r.AtMost,
                ratio <= r.AtMost ? "met" : "NOT MET");
  }

  std::map<std::string, double> perItem_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
