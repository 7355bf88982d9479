// Runs the benchmarks and ends with a summary of the figures that have targets:
// ratios to a baseline measured in the same run, and rates.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Counters `measured` over `baseline` of every benchmark whose name starts
// with `prefix`, row by row, and of their sums over all rows (AtMost 0: no
// target, the rows alone); with EachRow the target is each row's.
struct Ratio {
  const char* Title;
  const char* Prefix;
  const char* Measured;
  const char* Baseline;
  double AtMost;
  bool EachRow = false;
  bool AtLeast = false;  // the target is a least ratio, of each row
};

// Items per second of one benchmark (AtLeast 0: no target, the figure alone).
struct Rate {
  const char* Title;
  const char* Name;
  double AtLeast;
};

constexpr Ratio kRatios[] = {
    {"ComputeFrictionFactor / bare bisection, per solve", "BM_FrictionFactor/", "solve_ns",
     "bare_ns", 1.25},
    {"batch problem / plain copy of its bytes", "BM_Batch/", "batch_ns", "copy_ns", 0},
    {"batch --jobs 1 / the plain floor program, per problem", "BM_BatchFloor/", "batch_ns",
     "floor_ns", 1.25, true},
    {"batch gas_method=isothermal / its Newton floor, per row", "BM_IsothermalFloor", "batch_ns",
     "floor_ns", 2, true},
    {"batch solve=length / a floor that solves it directly, per row", "BM_LengthFloor", "batch_ns",
     "floor_ns", 3, true},
    {"batch csv, --jobs 1 / --jobs 8 (speed-up)", "BM_BatchJobs", "one_thread_ns", "threads_ns", 6,
     true, true},
};

constexpr Rate kRates[] = {
    {"whole liquid problems per second", "BM_LiquidProblem", 20000},
    {"whole gas problems per second", "BM_GasProblem", 20000},
    {"batch problems per second, csv, one core", "BM_Batch/csv", 500000},
    {"batch problems per second, jsonl, one core", "BM_Batch/jsonl", 0},
    {"batch problems per second, report, one core", "BM_Batch/report", 200000},
    {"batch problems per second, file to file, csv", "BM_BatchFiles/csv", 500000},
    {"batch rows per second, solve=diameter, one core", "BM_Engineering/diameter", 60000},
    {"batch rows per second, solve=flow, one core", "BM_Engineering/flow", 20000},
};

// Items per second of one benchmark against those of another (AtLeast: the
// least share).
struct Share {
  const char* Title;
  const char* Name;
  const char* Of;
  double AtLeast;
};

constexpr Share kShares[] = {
    {"batch problems per second, file to file, jsonl", "BM_BatchFiles/jsonl", "BM_BatchFiles/csv",
     0.8},
    {"batch problems per second, file to file, report", "BM_BatchFiles/report", "BM_BatchFiles/csv",
     0.8},
};

// The console output as usual, keeping the counters of each benchmark: the
// medians of its repetitions when it has them. Items per second are kept as
// seconds per item.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name =
          run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      if (!median && medians_.contains(name)) continue;
      if (median) medians_.insert(name);
      if (!counters_.contains(name)) order_.push_back(name);
      std::map<std::string, double>& counters = counters_[name];
      for (const auto& [counter, value] : run.counters) counters[counter] = value.value;
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) {
        counters["seconds_per_item"] = 1.0 / items->second.value;
      }
    }
  }

  void PrintSummary() const {
    std::printf("\nSummary\n");
    for (const Ratio& r : kRatios) PrintRatio(r);
    for (const Rate& r : kRates) {
      const double seconds = Counter(r.Name, "seconds_per_item");
      if (seconds <= 0) continue;
      const double rate = 1.0 / seconds;
      if (r.AtLeast <= 0) {
        std::printf("  %-56s %10.0f   no target\n", r.Title, rate);
        continue;
      }
      std::printf("  %-56s %10.0f   target >= %.0f  %s\n", r.Title, rate, r.AtLeast,
                  rate >= r.AtLeast ? "met" : "NOT MET");
    }
    for (const Share& s : kShares) PrintShare(s);
  }

 private:
  double Counter(const std::string& name, const std::string& counter) const {
    const auto it = counters_.find(name);
    if (it == counters_.end()) return 0;
    const auto value = it->second.find(counter);
    return value == it->second.end() ? 0 : value->second;
  }

  void PrintShare(const Share& s) const {
    const double seconds = Counter(s.Name, "seconds_per_item");
    const double ofSeconds = Counter(s.Of, "seconds_per_item");
    if (seconds <= 0 || ofSeconds <= 0) return;
    const double share = ofSeconds / seconds;
    std::printf("  %-56s %10.0f   %.2f x %s, target >= %.2f x  %s\n", s.Title, 1.0 / seconds, share,
                s.Of, s.AtLeast, share >= s.AtLeast ? "met" : "NOT MET");
  }

  void PrintRatio(const Ratio& r) const {
    double measured = 0;
    double baseline = 0;
    const std::string prefix = r.Prefix;
    for (const std::string& name : order_) {
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      const double m = Counter(name, r.Measured);
      const double b = Counter(name, r.Baseline);
      if (m <= 0 || b <= 0) continue;
      std::printf("  %-44s %-11s %7.1f ns / %7.1f ns = %.3f", r.Title,
                  name.substr(prefix.size()).c_str(), m, b, m / b);
      if (r.EachRow) {
        const bool met = r.AtLeast ? m / b >= r.AtMost : m / b <= r.AtMost;
        std::printf("   target %s %.2f  %s", r.AtLeast ? ">=" : "<=", r.AtMost,
                    met ? "met" : "NOT MET");
        const double threads = Counter(name, "threads");
        if (threads > 0) std::printf(" (on %.0f threads)", threads);
      }
      std::printf("\n");
      measured += m;
      baseline += b;
    }
    if (baseline <= 0 || r.AtMost <= 0 || r.EachRow) return;  // the rows alone
    const double ratio = measured / baseline;
    std::printf("  %-56s %10.3f   target <= %.2f  %s\n",
                (std::string(r.Title) + ", whole grid").c_str(), ratio, r.AtMost,
                ratio <= r.AtMost ? "met" : "NOT MET");
  }

  std::map<std::string, std::map<std::string, double>> counters_;
  std::set<std::string> medians_;
  std::vector<std::string> order_;  // the names as the benchmarks ran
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
