#include "page/page_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "core/arithmetic.h"
#include "core/number_format.h"
#include "core/traps.h"
#include "engineering/engineering_columns.h"
#include "engineering/line_solver.h"
#include "flow/nominal_dn.h"
#include "flow/si_units.h"

namespace torvex {

namespace {

// JSON written in order: objects and arrays opened and closed, a comma before
// each item but the first of its object or array.
class JsonWriter {
 public:
  JsonWriter& Begin(char bracket) {
    Item();
    text_ += bracket;
    first_ = true;
    return *this;
  }
  JsonWriter& End(char bracket) {
    text_ += bracket;
    first_ = false;
    return *this;
  }
  JsonWriter& Key(std::string_view name) {
    Item();
    AppendText(name);
    text_ += ':';
    first_ = true;
    return *this;
  }
  // The shortest text of the float; null when it has no value.
  JsonWriter& Number(std::optional<float> value) {
    Item();
    if (value && std::isfinite(*value))
      AppendShortestFloatText(text_, *value);
    else
      text_ += "null";
    return *this;
  }
  JsonWriter& Text(std::string_view text) {
    Item();
    AppendText(text);
    return *this;
  }
  JsonWriter& Bool(bool value) {
    Item();
    text_ += value ? "true" : "false";
    return *this;
  }
  // A batch cell: its number, its text, or null when empty.
  JsonWriter& Cell(const CellValue& cell) {
    if (cell.Type == CellValue::Kind::Text) return Text(cell.Text);
    return Number(cell.Type == CellValue::Kind::Number ? std::optional(cell.Number) : std::nullopt);
  }
  std::string Take() { return std::move(text_); }

 private:
  void Item() {
    if (!first_) text_ += ',';
    first_ = false;
  }
  void AppendText(std::string_view text) { AppendJsonText(text_, text); }
  std::string text_;
  bool first_ = true;
};

// The value of a batch column (a result, or a number input) of the road's
// problem; none for a column the road does not have or that is empty.
std::optional<float> ColumnValue(const Road& road, const ProblemRecord& p,
                                 std::string_view column) {
  for (const RoadResult& result : road.BatchResults) {
    if (column != result.Column) continue;
    const CellValue cell = result.Value(p);
    if (cell.Type != CellValue::Kind::Number) return std::nullopt;
    return cell.Number;
  }
  for (const RoadInput& input : road.BatchInputs) {
    if (column != input.Column || input.Kind != InputKind::Number) continue;
    return p.*(input.Choose != nullptr ? input.Choose(p) : input.Field);
  }
  return std::nullopt;
}

float FlowOf(const Road& road, const ProblemRecord& p) {
  return ColumnValue(road, p, "flow_rate").value_or(0);
}

// The problem with another flow rate in the field its flow_rate column fills.
ProblemRecord WithFlow(const Road& road, ProblemRecord p, float flow) {
  for (const RoadInput& input : road.BatchInputs) {
    if (std::string_view(input.Column) == "flow_rate") {
      p.*(input.Choose != nullptr ? input.Choose(p) : input.Field) = flow;
    }
  }
  return p;
}

// The problem worked again with another inside diameter and flow rate, the
// entries that depend on one another (a gas's two flows) agreed first as the
// batch mode does; none when the calculation has no result for it.
std::optional<ProblemRecord> Recalculated(const Road& road, const ProblemRecord& problem,
                                          float insideDiameter, float flow) {
  ProblemRecord p = WithFlow(road, problem, flow);
  p.InsideDiameter = insideDiameter;
  EngineeringRow row;
  EngineeringResults results;
  try {
    if (SolveEngineeringRow(row, road, p, results, false)) return std::nullopt;
  } catch (const ArithmeticFailure&) {
    return std::nullopt;
  }
  return p;
}

// A gas method's answer for the problem as it stands: the batch mode's row of
// that gas_method, its problem worked and its engineering results.
struct MethodAnswer {
  ProblemRecord Problem;
  EngineeringResults Results;
};
std::optional<MethodAnswer> AnswerBy(const Road& road, const ProblemRecord& p, GasMethod method) {
  MethodAnswer answer{p, {}};
  EngineeringRow row;
  row.Method = method;
  try {
    if (SolveEngineeringRow(row, road, answer.Problem, answer.Results, true)) {
      return std::nullopt;
    }
  } catch (const ArithmeticFailure&) {
    return std::nullopt;
  }
  return answer;
}

// The batch mode's engineering result column of the name, of an answer (empty
// for none).
CellValue ResultCell(std::string_view column, const std::optional<MethodAnswer>& answer,
                     const Road& road) {
  if (!answer) return {};
  for (const EngineeringResult& result : EngineeringResultColumns()) {
    if (column == result.Name) return result.Value(answer->Results, road, answer->Problem);
  }
  return {};
}

// The gas_method column's name of a method on the road; none on a liquid's.
std::optional<std::string_view> MethodName(const Road& road, GasMethod method) {
  EngineeringRow row;
  row.Method = method;
  const CellValue name = EngineeringInputNamed("gas_method")->Held(row, EngineeringResults{}, road);
  if (name.Type != CellValue::Kind::Text) return std::nullopt;
  return name.Text;
}

constexpr int kGasMethods = static_cast<int>(GasMethod::PanhandleB) + 1;

// The sizing table's figures of each size, by their batch columns; the flow
// rate and the outlet pressure besides have their units named.
constexpr std::array<const char*, 6> kSizingColumns = {"inside_diameter",   "velocity",
                                                       "pressure_gradient", "total_pressure_drop",
                                                       "loss_percent",      "sonic_percent"};
constexpr std::array<const char*, 4> kOtherUnitColumns = {"flow_rate", "outlet_pressure",
                                                          "method_pressure_drop", "max_flow"};

// The results shown in SI units: the batch columns.
constexpr std::array<const char*, 7> kSiColumns = {
    "inside_diameter",     "total_length",   "velocity",        "pressure_gradient",
    "total_pressure_drop", "sonic_velocity", "pump_horsepower",
};

// The batch mode's columns of a gas method's answer: the outlet, the drop by
// the method, whether the line chokes and the largest flow it carries then.
constexpr std::array<const char*, 4> kMethodColumns = {"outlet_pressure", "method_pressure_drop",
                                                       "choked", "max_flow"};

// The flows of the chart: a quarter to four times the problem's, evenly on a
// log scale.
constexpr int kChartPoints = 17;
constexpr Quantity kChartFlow{"flow rate of the chart", "flow rate"};
constexpr float kChartSpan = 4;

// A line of the chart: a pipe's (its inside diameter, in) or a gas method's,
// its value at each of the chart's flows (none where there is none).
struct ChartLine {
  float InsideDiameter;
  std::optional<std::string_view> GasMethod;
  bool Current;
  std::vector<std::optional<float>> Values;
};

// The chart: its quantity against the flows (in US units), a line for each
// pipe or gas method, and the problem's own figure at its flow.
struct Chart {
  const char* Quantity;
  const char* Title;
  flow::UnitQuantity ValueUnit;
  bool LogValues;
  std::vector<float> Flows;
  std::vector<ChartLine> Lines;
  std::optional<float> Point;
};

// The chart's axis units where they say more than the batch columns' names:
// a gas's outlet is an absolute pressure, its volume flow at standard
// conditions.
struct AxisUnit {
  flow::UnitQuantity Quantity;
  const char* Us;
  const char* Si;
};
constexpr std::array<AxisUnit, 2> kAxisUnits{{
    {flow::UnitQuantity::Pressure, "psia", "kPa absolute"},
    {flow::UnitQuantity::GasVolumeFlow, "SCFM", "standard m3/h"},
}};

// The name of an axis's unit in US units or (with `si`) in SI.
const char* AxisUnitName(flow::UnitQuantity quantity, bool si) {
  for (const AxisUnit& unit : kAxisUnits) {
    if (unit.Quantity == quantity) return si ? unit.Si : unit.Us;
  }
  return si ? flow::SiUnitName(quantity) : flow::UsUnitName(quantity);
}

// The panel's figures for the run's problem as JSON: the sizing table of a
// schedule (in US and SI units), the results in SI units, the chart's lines
// and the gas methods' answers. Every figure comes from the road's own
// calculation and batch columns, the SI ones through the batch mode's
// --units si conversion.
class PagePanel {
 public:
  PagePanel(const Road& road, const ProblemRecord& problem, flow::Schedule schedule)
      : road_(road), problem_(problem), schedule_(schedule) {}

  std::string Json() {
    out_.Begin('{');
    out_.Key("road").Text(road_.Name);
    out_.Key("schedule").Text(flow::ScheduleName(schedule_));
    out_.Key("inside_diameter").Number(problem_.InsideDiameter);
    out_.Key("flow_rate").Number(FlowOf(road_, problem_));
    Units();
    Sizes();
    Si();
    Charts(MethodName(road_, GasMethod::InletDensity) ? GasChart() : GradientChart());
    Methods();
    return out_.End('}').Take();
  }

 private:
  // The sizes of the schedule with their inside diameters, smallest first.
  std::vector<std::pair<int, float>> SizesOfSchedule() const {
    std::vector<std::pair<int, float>> sizes;
    for (int i = 0; i < flow::kNominalSizeCount; ++i) {
      if (const auto pipe = flow::PipeAt(i, schedule_)) {
        sizes.emplace_back(i, flow::PipeInsideDiameter(*pipe));
      }
    }
    return sizes;
  }

  flow::UnitQuantity UnitOf(std::string_view column) const {
    return BatchColumnUnit(column, road_, problem_);
  }

  // The units of the panel's columns in each system, as the batch mode names
  // them ("" for a percentage).
  void Units() {
    out_.Key("units").Begin('{');
    for (const bool si : {false, true}) {
      out_.Key(si ? "si" : "us").Begin('{');
      const auto named = [&](const char* column) {
        const flow::UnitQuantity unit = UnitOf(column);
        out_.Key(column).Text(si ? flow::SiUnitName(unit) : flow::UsUnitName(unit));
      };
      std::for_each(kSizingColumns.begin(), kSizingColumns.end(), named);
      std::for_each(kOtherUnitColumns.begin(), kOtherUnitColumns.end(), named);
      // The problem's inputs besides, each once.
      for (const RoadInput& input : road_.BatchInputs) {
        const std::string_view column = input.Column;
        if (input.Kind != InputKind::Number ||
            std::find(kSizingColumns.begin(), kSizingColumns.end(), column) !=
                kSizingColumns.end() ||
            std::find(kOtherUnitColumns.begin(), kOtherUnitColumns.end(), column) !=
                kOtherUnitColumns.end()) {
          continue;
        }
        named(input.Column);
      }
      out_.End('}');
    }
    out_.End('}');
  }

  // The sizing table's figures of a size, in US units or (with `si`) in SI.
  void Figures(const ProblemRecord& p, bool si) {
    for (const char* column : kSizingColumns) {
      std::optional<float> value = ColumnValue(road_, p, column);
      if (value && si) value = flow::ToSi(UnitOf(column), *value);
      out_.Key(column).Number(value);
    }
  }

  void Sizes() {
    out_.Key("sizes").Begin('[');
    const float flow = FlowOf(road_, problem_);
    for (const auto& [index, inside] : SizesOfSchedule()) {
      const std::optional<ProblemRecord> p = Recalculated(road_, problem_, inside, flow);
      if (!p) continue;
      out_.Begin('{');
      const float nominal = flow::NominalSizeAt(index);
      out_.Key("nominal").Text(flow::NominalSizeText(nominal));
      // The size's DN, by which SI names it (the line screen's too).
      const std::optional<int> dn = flow::DnOfNominalSize(nominal);
      out_.Key("dn").Number(dn ? std::optional(static_cast<float>(*dn)) : std::nullopt);
      out_.Key("schedule").Text(flow::ScheduleName(schedule_));
      Figures(*p, false);
      out_.Key("si").Begin('{');
      Figures(*p, true);
      out_.End('}');
      out_.Key("current").Bool(inside == problem_.InsideDiameter);
      // A gas line's verdict by the screen's own method, the batch mode's
      // choked column: "yes" where the line cannot carry the flow.
      if (MethodName(road_, GasMethod::InletDensity)) {
        out_.Key("choked").Cell(
            ResultCell("choked", AnswerBy(road_, *p, GasMethod::InletDensity), road_));
      }
      out_.End('}');
    }
    out_.End(']');
  }

  void Si() {
    out_.Key("si").Begin('[');
    for (const char* column : kSiColumns) {
      const std::optional<float> value = ColumnValue(road_, problem_, column);
      if (!value) continue;
      const flow::UnitQuantity unit = UnitOf(column);
      out_.Begin('{');
      out_.Key("column").Text(column);
      out_.Key("us").Number(*value);
      out_.Key("us_unit").Text(flow::UsUnitName(unit));
      out_.Key("si").Number(flow::ToSi(unit, *value));
      out_.Key("si_unit").Text(flow::SiUnitName(unit));
      out_.End('}');
    }
    out_.End(']');
  }

  // The chart's flows: a quarter to four times the problem's, evenly on a
  // log scale.
  std::vector<float> ChartFlows() const {
    const float flow = FlowOf(road_, problem_);
    std::vector<float> flows;
    for (int i = 0; i < kChartPoints; ++i) {
      const double share = static_cast<double>(i) / (kChartPoints - 1) * 2 - 1;  // -1 to 1
      flows.push_back(StoreFloat(D(flow) * std::pow(D(kChartSpan), share), kChartFlow));
    }
    return flows;
  }

  // The pressure gradient against flow of the problem's pipe and the
  // schedule's sizes either side of it.
  Chart GradientChart() const {
    Chart chart{"pressure_gradient",
                "pressure gradient",
                flow::UnitQuantity::Gradient,
                true,
                ChartFlows(),
                {},
                problem_.PressureGradient};
    std::optional<float> below;
    std::optional<float> above;
    for (const auto& size : SizesOfSchedule()) {
      if (size.second < problem_.InsideDiameter) below = size.second;
      if (size.second > problem_.InsideDiameter && !above) above = size.second;
    }
    std::vector<float> diameters;
    if (below) diameters.push_back(*below);
    diameters.push_back(problem_.InsideDiameter);
    if (above) diameters.push_back(*above);
    for (const float inside : diameters) {
      ChartLine line{inside, {}, inside == problem_.InsideDiameter, {}};
      for (const float flow : chart.Flows) {
        const auto p = Recalculated(road_, problem_, inside, flow);
        line.Values.push_back(p ? std::optional(p->PressureGradient) : std::nullopt);
      }
      chart.Lines.push_back(std::move(line));
    }
    return chart;
  }

  // A gas method's outlet pressure at a flow, the batch mode's
  // outlet_pressure of a row of that gas_method; none where the line chokes
  // (the batch leaves the outlet empty).
  std::optional<float> OutletBy(GasMethod method, float flow) const {
    const CellValue cell = ResultCell(
        "outlet_pressure", AnswerBy(road_, WithFlow(road_, problem_, flow), method), road_);
    return cell.Type == CellValue::Kind::Number ? std::optional(cell.Number) : std::nullopt;
  }

  // The outlet pressure against flow on the problem's pipe by each gas
  // method. The point is the screen's own method's (inlet density).
  Chart GasChart() const {
    Chart chart{"outlet_pressure",
                "outlet pressure",
                flow::UnitQuantity::Pressure,
                false,
                ChartFlows(),
                {},
                OutletBy(GasMethod::InletDensity, FlowOf(road_, problem_))};
    for (int m = 0; m < kGasMethods; ++m) {
      const auto method = static_cast<GasMethod>(m);
      ChartLine line{0, MethodName(road_, method), method == GasMethod::InletDensity, {}};
      for (const float flow : chart.Flows) line.Values.push_back(OutletBy(method, flow));
      chart.Lines.push_back(std::move(line));
    }
    return chart;
  }

  // The chart in US units or (with `si`) in SI, each figure converted as
  // --units si converts its column.
  void WriteChart(const Chart& chart, bool si) {
    const auto in = [si](flow::UnitQuantity unit, float us) {
      return si ? flow::ToSi(unit, us) : us;
    };
    const flow::UnitQuantity flowUnit = UnitOf("flow_rate");
    const flow::UnitQuantity diameterUnit = UnitOf("inside_diameter");
    out_.Key("quantity").Text(chart.Quantity);
    out_.Key("title").Text(chart.Title);
    out_.Key("unit").Text(AxisUnitName(chart.ValueUnit, si));
    out_.Key("log_values").Bool(chart.LogValues);
    out_.Key("flow_unit").Text(AxisUnitName(flowUnit, si));
    out_.Key("flows").Begin('[');
    for (const float flow : chart.Flows) out_.Number(in(flowUnit, flow));
    out_.End(']');
    out_.Key("lines").Begin('[');
    for (const ChartLine& line : chart.Lines) {
      out_.Begin('{');
      if (line.GasMethod) {
        out_.Key("label").Text(*line.GasMethod);
        out_.Key("gas_method").Text(*line.GasMethod);
      } else {
        const float inside = in(diameterUnit, line.InsideDiameter);
        out_.Key("label").Text(ShortestFloatText(inside) + " " + AxisUnitName(diameterUnit, si));
        out_.Key("inside_diameter").Number(inside);
      }
      out_.Key("current").Bool(line.Current);
      out_.Key("values").Begin('[');
      for (const std::optional<float> value : line.Values) {
        out_.Number(value ? std::optional(in(chart.ValueUnit, *value)) : std::nullopt);
      }
      out_.End(']').End('}');
    }
    out_.End(']');
    out_.Key("point").Begin('[').Number(in(flowUnit, FlowOf(road_, problem_)));
    out_.Number(chart.Point ? std::optional(in(chart.ValueUnit, *chart.Point)) : std::nullopt);
    out_.End(']');
  }

  // The chart in US units, and the same in SI.
  void Charts(const Chart& chart) {
    out_.Key("chart").Begin('{');
    WriteChart(chart, false);
    out_.Key("si").Begin('{');
    WriteChart(chart, true);
    out_.End('}').End('}');
  }

  // The gas line's outlet by each gas method, side by side: the batch mode's
  // engineering columns of a row of that gas_method (null where the batch
  // leaves them empty), in US units and in SI as --units si has them. None
  // for a liquid.
  void Methods() {
    out_.Key("methods").Begin('[');
    for (int m = 0; m < kGasMethods; ++m) {
      const auto method = static_cast<GasMethod>(m);
      const std::optional<std::string_view> name = MethodName(road_, method);
      if (!name) break;  // a liquid
      const std::optional<MethodAnswer> answer = AnswerBy(road_, problem_, method);
      out_.Begin('{');
      out_.Key("gas_method").Text(*name);
      for (const bool si : {false, true}) {
        if (si) out_.Key("si").Begin('{');
        for (const char* column : kMethodColumns) {
          CellValue cell = ResultCell(column, answer, road_);
          if (si && cell.Type == CellValue::Kind::Number) {
            cell.Number = flow::ToSi(UnitOf(column), cell.Number);
          }
          out_.Key(column).Cell(cell);
        }
        if (si) out_.End('}');
      }
      out_.End('}');
    }
    out_.End(']');
  }

  const Road& road_;
  const ProblemRecord& problem_;
  flow::Schedule schedule_;
  JsonWriter out_;
};

}  // namespace

std::string PanelJson(const Road& road, const ProblemRecord& problem, flow::Schedule schedule) {
  const std::optional<ProblemRecord> worked =
      Recalculated(road, problem, problem.InsideDiameter, FlowOf(road, problem));
  if (!worked || !(worked->PressureGradient > 0) || !std::isfinite(worked->PressureGradient)) {
    return {};
  }
  return PagePanel(road, *worked, schedule).Json();
}

}  // namespace torvex
