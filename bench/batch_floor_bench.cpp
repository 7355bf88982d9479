// The batch mode against its floor, on a million generated problems of both
// roads: a plain program that splits the lines with memchr, reads the numbers
// with std::from_chars, runs the roads' own calculations on the same 32-bit
// fields and writes the same columns with std::to_chars, with none of the
// batch mode's checks, messages or column handling. Each pass runs the batch
// mode and then the floor over the same bytes, so the ratio of the two holds
// on a busy machine; each is timed by its fastest pass. TORVEX_BENCH_ROWS
// sets another count of problems (a few thousand for callgrind).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_columns.h"
#include "batch/batch_run.h"
#include "bench_support.h"
#include "catalog/road_list.h"
#include "core/arithmetic.h"
#include "core/problem_context.h"
#include "flow/fittings.h"
#include "flow/friction_factor.h"
#include "flow/gas_line.h"
#include "platform/batch_files.h"
#include "support/memory_streams.h"

namespace {

using torvex::BatchFormat;
using torvex::CellValue;
using torvex::ProblemRecord;
using torvex::Road;
using torvex::RoadInput;

constexpr std::size_t kFlushBytes = 1 << 18;

// The problems of the batch benchmarks: a million, or TORVEX_BENCH_ROWS.
int FloorProblems() {
  static const int rows = [] {
    const char* given = std::getenv("TORVEX_BENCH_ROWS");
    const int n = given != nullptr ? std::atoi(given) : 0;
    return n > 0 ? n : 1000000;
  }();
  return rows;
}

const std::string& Problems() {
  static const std::string text = torvex::bench::MixedProblems(FloorProblems());
  return text;
}

// What the floor works out for each row beyond the road's calculation.
enum class FloorWork {
  Plain,
  // The isothermal equation's outlet, its drop, its verdict and the line's
  // largest flow (Newton's steps, the friction factor taken again at that
  // flow until it settles).
  Isothermal,
  // The line length that gives the row's pressure_drop, straight from the
  // gradient (the drop is in proportion to the total length), then the
  // calculation at it; a gas row's outlet at the inlet density, its verdict
  // by the isothermal equation and its largest flow.
  Length,
};

// Where each cell of an output row comes from, per road: nothing, the road's
// name, the identifier, the fittings as given, a number field or a result.
struct OutputCell {
  enum class From { Nothing, RoadName, Identifier, Fittings, Field, Result } Source = From::Nothing;
  const RoadInput* Input = nullptr;
  CellValue (*Result)(const ProblemRecord&) = nullptr;
};

// One road's reading of the input's columns, in the road's order, and its row
// of output cells.
struct FloorRoad {
  const Road* Of = nullptr;
  ProblemRecord Defaults;
  std::vector<std::pair<std::size_t, const RoadInput*>> Reads;  // input field, its column
  std::vector<OutputCell> Cells;
};

class Floor {
 public:
  explicit Floor(std::string_view header, FloorWork work = FloorWork::Plain) : work_(work) {
    torvex::ProblemContext context;
    torvex::flow::FillFittingTable(context.FittingNames, lengthOverDiameter_);
    const torvex::BatchColumns columns(torvex::Roads());
    std::vector<std::string_view> fields = Split(header.substr(0, header.find('\n')));
    dropField_ = static_cast<std::size_t>(
        std::find(fields.begin(), fields.end(), std::string_view("pressure_drop")) -
        fields.begin());
    names_.emplace_back("line");
    for (std::size_t c = 0; c < columns.InputCount(); ++c)
      names_.emplace_back(columns.InputName(c));
    for (std::size_t c = 0; c < columns.ResultCount(); ++c) {
      names_.emplace_back(columns.ResultName(c));
    }
    names_.emplace_back("error");
    for (const Road* road : columns.Roads()) {
      FloorRoad floor;
      floor.Of = road;
      road->SetDefaults(context);
      floor.Defaults = context.Problem;
      for (const RoadInput& input : road->BatchInputs) {
        const auto at = std::find(fields.begin(), fields.end(), std::string_view(input.Column));
        if (at != fields.end()) floor.Reads.emplace_back(at - fields.begin(), &input);
      }
      const std::size_t r = columns.RoadIndex(*road);
      for (std::size_t c = 0; c < columns.InputCount(); ++c) {
        OutputCell cell;
        const RoadInput* input = columns.RoadInputAt(r, c);
        if (c == 0) {
          cell.Source = OutputCell::From::RoadName;
        } else if (input != nullptr) {
          cell.Input = input;
          cell.Source = input->Kind == torvex::InputKind::Identifier ? OutputCell::From::Identifier
                        : input->Kind == torvex::InputKind::Fittings ? OutputCell::From::Fittings
                                                                     : OutputCell::From::Field;
        }
        floor.Cells.push_back(cell);
      }
      for (std::size_t c = 0; c < columns.ResultCount(); ++c) {
        OutputCell cell;
        if (const torvex::RoadResult* result = columns.RoadResultAt(r, c)) {
          cell.Source = OutputCell::From::Result;
          cell.Result = result->Value;
        }
        floor.Cells.push_back(cell);
      }
      floor.Cells.emplace_back();  // the error, empty
      roads_.push_back(std::move(floor));
    }
    for (const std::string& name : names_) {
      keys_.push_back(",\"" + name + "\":");
    }
  }

  // The whole text, its header first, the output in pieces to `sink`.
  void Run(std::string_view text, bool json, torvex::ByteSink& sink) {
    std::string out;
    out.reserve(kFlushBytes + 4096);
    const char* at = text.data();
    const char* end = at + text.size();
    at = static_cast<const char*>(std::memchr(at, '\n', text.size())) + 1;
    if (!json) {
      for (std::size_t c = 0; c < names_.size(); ++c) {
        if (c > 0) out += ',';
        out += names_[c];
      }
      out += "\r\n";
    }
    long line = 1;
    while (at < end) {
      const char* stop = static_cast<const char*>(std::memchr(at, '\n', end - at));
      if (stop == nullptr) stop = end;
      ++line;
      Row(std::string_view(at, stop - at), line, json, out);
      at = stop + 1;
      if (out.size() >= kFlushBytes) {
        sink.Write(out);
        out.clear();
      }
    }
    sink.Write(out);
  }

 private:
  static std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    Split(line, fields);
    return fields;
  }

  static void Split(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    const char* at = line.data();
    const char* end = at + line.size();
    for (;;) {
      const char* comma = static_cast<const char*>(std::memchr(at, ',', end - at));
      if (comma == nullptr) {
        fields.emplace_back(at, end - at);
        return;
      }
      fields.emplace_back(at, comma - at);
      at = comma + 1;
    }
  }

  static float Number(std::string_view text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

  // "7:2 23:4": the counts into their slots.
  float EquivalentDiameters(std::string_view text) {
    std::array<float, torvex::kFittingSlots> counts{};
    while (!text.empty()) {
      const std::size_t blank = std::min(text.find(' '), text.size());
      const std::string_view pair = text.substr(0, blank);
      const std::size_t colon = pair.find(':');
      int slot = 0;
      std::from_chars(pair.data(), pair.data() + colon, slot);
      counts[static_cast<std::size_t>(slot)] = Number(pair.substr(colon + 1));
      text.remove_prefix(std::min(blank + 1, text.size()));
    }
    return torvex::flow::SumEquivalentDiameters(counts, lengthOverDiameter_);
  }

  void Row(std::string_view line, long lineNumber, bool json, std::string& out) {
    Split(line, fields_);
    const FloorRoad& road = fields_[0] == "liquid" ? roads_[0] : roads_[1];
    ProblemRecord& p = problem_;
    p = road.Defaults;
    std::string_view fittings;
    for (const auto& [field, input] : road.Reads) {
      const std::string_view cell = fields_[field];
      if (cell.empty()) continue;
      switch (input->Kind) {
        case torvex::InputKind::Identifier:
          p.Identifier.assign(cell);
          break;
        case torvex::InputKind::Fittings:
          fittings = cell;
          p.EquivalentDiameters = EquivalentDiameters(cell);
          break;
        case torvex::InputKind::Number:
          p.*(input->Choose != nullptr ? input->Choose(p) : input->Field) = Number(cell);
          break;
      }
    }
    road.Of->FirstMissingEssential(p);
    road.Of->Calculate(p);
    const bool lengthOfGas =
        work_ == FloorWork::Length && road.Of->Line->Fluid == torvex::FluidKind::Gas;
    if (work_ == FloorWork::Length) {
      const float drop = Number(fields_[dropField_]);
      const double total = static_cast<double>(drop) * 100 / p.PressureGradient;
      p.LineLength = static_cast<float>(total - p.EquivalentLength);
      road.Of->Calculate(p);
      if (lengthOfGas) GasFigures(p, p.Pressure - road.Of->Line->FrictionDrop(p));
    }
    if (work_ == FloorWork::Isothermal) Isothermal(p);

    char digits[32];
    const auto number = [&](float value) {
      out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    const auto text = [&](std::string_view t) {
      if (json) out += '"';
      out += t;
      if (json) out += '"';
    };
    if (json) out += "{\"line\":";
    out.append(digits, std::to_chars(digits, digits + sizeof digits, lineNumber).ptr);
    for (std::size_t c = 0; c < road.Cells.size(); ++c) {
      const OutputCell& cell = road.Cells[c];
      const bool empty = cell.Source == OutputCell::From::Nothing;
      out += json ? std::string_view(keys_[c + 1]) : std::string_view(",");
      switch (cell.Source) {
        case OutputCell::From::Nothing:
          break;
        case OutputCell::From::RoadName:
          text(road.Of->Name);
          break;
        case OutputCell::From::Identifier:
          text(p.Identifier);
          break;
        case OutputCell::From::Fittings:
          text(fittings);
          break;
        case OutputCell::From::Field:
          number(p.*(cell.Input->Choose != nullptr ? cell.Input->Choose(p) : cell.Input->Field));
          break;
        case OutputCell::From::Result: {
          const CellValue value = cell.Result(p);
          if (value.Type == CellValue::Kind::Number) {
            number(value.Number);
          } else if (value.Type == CellValue::Kind::Text) {
            text(value.Text);
          } else if (json) {
            out += "null";
          }
          break;
        }
      }
      if (empty && json) out += "null";
    }
    if (work_ == FloorWork::Isothermal || lengthOfGas) {
      for (const float value : {outlet_, drop_}) {
        out += ',';
        if (!choked_) number(value);
      }
      out += choked_ ? ",yes," : ",no,";
      number(largest_);
    }
    out += json ? "}\n" : "\r\n";
  }

  void Isothermal(const ProblemRecord& p) {
    const torvex::flow::GasLine line{p.Pressure,        p.Temperature,    p.SpecificGravity,
                                     p.Compressibility, p.InsideDiameter, p.TotalLength};
    GasFigures(
        p,
        torvex::flow::IsothermalOutletPressure(line, p.FlowLbHr, p.FrictionFactor).OutletPressure);
  }

  // The verdict of the isothermal equation, the outlet given and its drop, and
  // the line's largest flow.
  void GasFigures(const ProblemRecord& p, float outlet) {
    const torvex::flow::GasLine line{p.Pressure,        p.Temperature,    p.SpecificGravity,
                                     p.Compressibility, p.InsideDiameter, p.TotalLength};
    choked_ = torvex::flow::IsothermalOutletPressure(line, p.FlowLbHr, p.FrictionFactor).Choked;
    outlet_ = outlet;
    drop_ = static_cast<float>(static_cast<double>(p.Pressure) - outlet);
    float largest = torvex::flow::IsothermalLargestMassFlow(line, p.FrictionFactor);
    for (int pass = 0; pass < 12; ++pass) {
      const auto reynolds = static_cast<float>(static_cast<double>(p.Reynolds) * largest /
                                               static_cast<double>(p.FlowLbHr));
      const float friction =
          torvex::flow::SearchFrictionFactor(reynolds, p.Roughness, p.InsideDiameter, kFriction)
              .Factor;
      const float next = torvex::flow::IsothermalLargestMassFlow(line, friction);
      if (next == largest) break;
      largest = next;
    }
    largest_ = largest;
  }

  std::array<float, torvex::kFittingSlots> lengthOverDiameter_{};
  std::vector<std::string> names_;
  std::vector<std::string> keys_;
  std::vector<FloorRoad> roads_;
  std::vector<std::string_view> fields_;
  ProblemRecord problem_;
  FloorWork work_;
  std::size_t dropField_ = 0;  // the pressure_drop column
  static constexpr torvex::Quantity kFriction{"friction factor", "flow rate"};
  bool choked_ = false;
  float outlet_ = 0;
  float drop_ = 0;
  float largest_ = 0;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each pass the batch mode over `text` in `format` on one thread, then the
// floor over the same bytes writing its csv or jsonl columns (the report's
// floor is the csv one: the same figures, the fewest bytes); each timed by
// its fastest pass, per row. With `allComputed` every row must compute.
void TimeAgainstFloor(benchmark::State& state, const std::string& text, int rows,
                      BatchFormat format, FloorWork work, bool allComputed) {
  Floor floor(text, work);
  double batchBest = 1e300;
  double floorBest = 1e300;
  for (auto _ : state) {
    torvex::bench::NullSink output;
    torvex::bench::NullSink messages;
    torvex::bench::FixedClock clock;
    torvex::testing::MemorySource source(text);
    auto start = std::chrono::steady_clock::now();
    const int status = torvex::RunBatch(source, output, messages, clock, format);
    if (status == torvex::kBatchStopped || (allComputed && status != torvex::kBatchAllComputed)) {
      state.SkipWithError("a generated problem failed");
      break;
    }
    batchBest = std::min(batchBest, Seconds(start));
    start = std::chrono::steady_clock::now();
    floor.Run(text, format == BatchFormat::Jsonl, output);
    floorBest = std::min(floorBest, Seconds(start));
  }
  state.counters["batch_ns"] = batchBest * 1e9 / rows;
  state.counters["floor_ns"] = floorBest * 1e9 / rows;
}

void BM_BatchFloor(benchmark::State& state, BatchFormat format) {
  TimeAgainstFloor(state, Problems(), FloorProblems(), format, FloorWork::Plain, true);
}

// The batch mode on one thread and then on eight (or as many as the process
// may use, when fewer) over the same million rows, csv: the speed-up.
void BM_BatchJobs(benchmark::State& state) {
  const std::string& text = Problems();
  const int jobs = std::min(8, torvex::DefaultBatchJobs());
  double best[2] = {1e300, 1e300};
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      torvex::bench::NullSink output;
      torvex::bench::NullSink messages;
      torvex::bench::FixedClock clock;
      torvex::BatchOptions options;
      options.Jobs = k == 0 ? 1 : jobs;
      torvex::testing::MemorySource source(text);
      const auto start = std::chrono::steady_clock::now();
      if (torvex::RunBatch(source, output, messages, clock, BatchFormat::Csv,
                           torvex::BatchUnits::Us, options) != torvex::kBatchAllComputed) {
        state.SkipWithError("a generated problem failed");
        return;
      }
      best[k] = std::min(best[k], Seconds(start));
    }
  }
  state.counters["one_thread_ns"] = best[0] * 1e9 / FloorProblems();
  state.counters["threads_ns"] = best[1] * 1e9 / FloorProblems();
  state.counters["threads"] = jobs;
}

// The rows of `mixed` that start with `road` (all of them when empty), the
// header first with `moreColumns` appended, each row as `rewrite` makes it of
// its number among the rows and its text.
template <class Rewrite>
std::string RowsWith(const std::string& mixed, std::string_view road, std::string_view moreColumns,
                     Rewrite rewrite) {
  std::string t;
  std::size_t at = 0;
  long row = 0;
  for (bool header = true; at < mixed.size(); header = false) {
    const std::size_t end = mixed.find('\n', at);
    const std::string_view line(mixed.data() + at, end - at);
    if (header) {
      t.append(line).append(moreColumns) += '\n';
    } else if (line.starts_with(road)) {
      t.append(rewrite(row, line)) += '\n';
    }
    if (!header) ++row;
    at = end + 1;
  }
  return t;
}

// The rows of the benchmarks of a method slower than the road's own: a fifth
// of the problems.
int FewerProblems() {
  return std::max(2, FloorProblems() / 5);
}

// Gas rows only, each by the isothermal equation (gas_method=isothermal):
// the batch mode against the floor that works the same figures.
const std::string& IsothermalProblems() {
  static const std::string text =
      RowsWith(torvex::bench::MixedProblems(2 * FewerProblems()), "gas,", ",gas_method",
               [](long, std::string_view line) { return std::string(line) + ",isothermal"; });
  return text;
}

void BM_IsothermalFloor(benchmark::State& state) {
  TimeAgainstFloor(state, IsothermalProblems(), FewerProblems(), BatchFormat::Csv,
                   FloorWork::Isothermal, false);
}

// The mixed problems each solved for the line length (solve=length, the
// line_length cell left empty) that gives 0.8 times the drop of its given
// line: the batch mode against the floor that works the length out directly.
const std::string& LengthProblems() {
  static const std::string text = [] {
    // The drops of the given lines, from the batch mode's own csv.
    const std::string mixed = torvex::bench::MixedProblems(FewerProblems());
    torvex::testing::MemorySource source(mixed);
    torvex::testing::MemorySink output;
    torvex::bench::NullSink messages;
    torvex::bench::FixedClock clock;
    torvex::RunBatch(source, output, messages, clock, BatchFormat::Csv);
    std::vector<std::string_view> drops;
    std::size_t column = 0;
    std::size_t at = 0;
    for (bool header = true; at < output.text.size(); header = false) {
      const std::size_t end = output.text.find("\r\n", at);
      std::string_view line(output.text.data() + at, end - at);
      for (std::size_t c = 0; c < column || header; ++c) {
        const std::size_t comma = line.find(',');
        if (header && line.substr(0, comma) == "total_pressure_drop") {
          column = c;
          break;
        }
        line.remove_prefix(comma + 1);
      }
      if (!header) drops.push_back(line.substr(0, line.find(',')));
      at = end + 2;
    }
    constexpr int kLengthField = 6;  // of the mixed problems' columns
    return RowsWith(mixed, "", ",solve,pressure_drop", [&drops](long row, std::string_view line) {
      const double drop =
          std::strtod(std::string(drops[static_cast<std::size_t>(row)]).c_str(), nullptr);
      std::size_t from = 0;
      for (int c = 0; c < kLengthField; ++c) from = line.find(',', from) + 1;
      const std::size_t to = line.find(',', from);
      char cells[64];
      std::snprintf(cells, sizeof cells, ",length,%.6g", 0.8 * drop);
      return std::string(line.substr(0, from)) + std::string(line.substr(to)) + cells;
    });
  }();
  return text;
}

void BM_LengthFloor(benchmark::State& state) {
  TimeAgainstFloor(state, LengthProblems(), FewerProblems(), BatchFormat::Csv, FloorWork::Length,
                   false);
}

BENCHMARK(BM_LengthFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_IsothermalFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_BatchJobs)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_CAPTURE(BM_BatchFloor, csv, BatchFormat::Csv)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BatchFloor, jsonl, BatchFormat::Jsonl)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BatchFloor, report, BatchFormat::Report)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
