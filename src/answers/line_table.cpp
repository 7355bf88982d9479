#include "answers/line_table.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/number_format.h"
#include "core/traps.h"
#include "engineering/engineering_columns.h"
#include "engineering/line_solver.h"
#include "flow/nominal_dn.h"
#include "flow/si_units.h"

namespace torvex {

namespace {

using flow::UnitQuantity;

// Where a column is shown: always, only on a level line, or only with a climb
// (the level line's pump figures give way to the climb's totals).
enum class Shown { Always, Level, Climbing };

// One column of the size table: the batch column it shows, its heading, its
// width (a blank before the figure included), the decimals of a number, when
// it is shown, and its unit when that is not the column's batch unit.
struct ColumnSpec {
  const char* Name;
  const char* Heading;
  int Width;
  int Decimals;
  Shown When = Shown::Always;
  const char* Unit = nullptr;  // in US units; in SI too unless SiUnit
  const char* SiUnit = nullptr;
};

// clang-format off
constexpr ColumnSpec kSizeColumns[] = {
    {"inside_diameter",           "ID",        7, 3},
    {"velocity",                  "Velocity",  9, 2},
    {"pressure_gradient",         "Gradient", 11, 3},
    {"total_pressure_drop",       "Drop",      8, 2},
    {"total_pressure_difference", "+Climb",    8, 2, Shown::Climbing},
    {"total_head",                "Head",      8, 1, Shown::Climbing},
    {"pump_horsepower",           "Pump",      8, 2, Shown::Level},
    {"total_pump_horsepower",     "Pump",      8, 2, Shown::Climbing},
    {"yearly_cost",               "Cost",      9, 0, Shown::Level, "$/year"},
    {"total_yearly_cost",         "Cost",      9, 0, Shown::Climbing, "$/year"},
    {"loss_percent",              "Loss",      6, 1, Shown::Always, "%"},
    {"outlet_sonic_percent",      "Sonic",     6, 1, Shown::Always, "% out"},
    {"outlet_pressure",           "Outlet",    8, 2, Shown::Always, "psia", "kPa abs"},
    {"choked",                    "Choked",    7, 0},
};
constexpr ColumnSpec kMethodColumns[] = {
    {"outlet_pressure",      "Outlet",       10, 2, Shown::Always, "psia", "kPa abs"},
    {"method_pressure_drop", "Drop",         10, 2},
    {"choked",               "Choked",        8, 0},
    {"max_flow",             "Largest flow", 14, 1},
};
// clang-format on

constexpr int kMarkWidth = 3;  // the cursor, the problem's pipe, the smallest
constexpr int kSizeWidth = 6;  // "1 1/4 "; a DN is at most "900"
constexpr int kMethodNameWidth = 24;
constexpr std::size_t kLineWidth = 80;  // the screen's and the printer's

// The outlet of a gas line on the screen is the one of Crane's rule for
// compressible flow: inlet density below 10 % loss, average density to 40 %,
// the isothermal equation beyond (the batch mode's gas_method=auto).
constexpr GasMethod kScreenMethod = GasMethod::Auto;

struct MethodName {
  GasMethod Method;
  const char* Name;
};
constexpr MethodName kMethods[] = {
    {GasMethod::InletDensity, "Inlet density"}, {GasMethod::AverageDensity, "Average density"},
    {GasMethod::Isothermal, "Isothermal"},      {GasMethod::Weymouth, "Weymouth"},
    {GasMethod::PanhandleA, "Panhandle A"},     {GasMethod::PanhandleB, "Panhandle B"},
};

std::string Padded(std::string text, int width, bool right) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return text;
  return right ? std::string(w - text.size(), ' ') + text
               : text + std::string(w - text.size(), ' ');
}

// A number with the column's decimals, right in its width and a blank
// before it; with fewer where it is too large for them.
std::string NumberText(float value, int width, int decimals) {
  std::string text;
  for (int d = decimals; d >= 0; --d) {
    const int integer = std::max(1, width - 1 - (d > 0 ? d + 1 : 0));
    std::string picture(static_cast<std::size_t>(integer), '#');
    if (d > 0) picture += "." + std::string(static_cast<std::size_t>(d), '#');
    text = UsingFormat(picture, value);
    if (text.front() != '%') break;
  }
  return Padded(text, width, true);
}

std::string CellText(const CellValue& value, int width, int decimals) {
  switch (value.Type) {
    case CellValue::Kind::Number:
      return NumberText(value.Number, width, decimals);
    case CellValue::Kind::Text:
      return Padded(std::string(value.Text), width, true);
    case CellValue::Kind::Empty:
      break;
  }
  return std::string(static_cast<std::size_t>(width), ' ');
}

// A batch column's value on a worked-out row, as the batch mode writes it:
// the road's own result, else the engineering answers' result; a number in
// SI when `si`.
CellValue ColumnCell(const Road& road, const ProblemRecord& p, const EngineeringResults& r,
                     std::string_view name, bool si) {
  CellValue value;
  bool found = false;
  if (name == "inside_diameter") {
    value = NumberCell(p.InsideDiameter);
    found = true;
  }
  for (const RoadResult& result : road.BatchResults) {
    if (found) break;
    if (name != result.Column) continue;
    value = result.Value(p);
    found = true;
  }
  for (const EngineeringResult& result : EngineeringResultColumns()) {
    if (found) break;
    if (name != result.Name) continue;
    value = result.Value(r, road, p);
    found = true;
  }
  if (si && value.Type == CellValue::Kind::Number) {
    value.Number = flow::ToSi(BatchColumnUnit(name, road, p), value.Number);
  }
  return value;
}

std::string UnitName(UnitQuantity unit, bool si) {
  return si ? flow::SiUnitName(unit) : flow::UsUnitName(unit);
}

// A nominal size as the screen's units name it: inches nominal ("2 1/2") in
// US units, the DN of ASME B36.10M ("65") in SI; with `named` the unit goes
// with it, "2 1/2 in" or "DN65", for a sentence.
std::string SizeName(float nominal, bool si, bool named) {
  if (si) {
    if (const std::optional<int> dn = flow::DnOfNominalSize(nominal)) {
      return (named ? "DN" : "") + std::to_string(*dn);
    }
  }
  return flow::NominalSizeText(nominal) + (named ? " in" : "");
}

// The engineering row of the screen: its limits, climb and method; its
// messages in the screen's units.
EngineeringRow ScreenRow(const Road& road, const LineScreenSettings& s) {
  EngineeringRow row;
  row.Si = s.Si;
  row.MaxPressureGradient = s.MaxGradient;
  row.MaxVelocity = s.MaxVelocity;
  row.MaxPressureDrop = s.MaxDrop;
  row.ElevationChange = s.ElevationChange;
  if (LineOfGas(road)) {
    row.MaxLossPercent = s.MaxLossPercent;
    row.MaxSonicPercent = s.MaxSonicPercent;
    row.Method = kScreenMethod;
  }
  return row;
}

// The screen's row at a size of the table: its nominal size in the screen's
// schedule, or the problem's own pipe.
EngineeringRow RowAtSize(const Road& road, const LineScreenSettings& settings,
                         const SizeLine& size) {
  EngineeringRow row = ScreenRow(road, settings);
  if (size.Nominal) {
    row.NominalSize = size.Nominal;
    row.Schedule = ScreenSchedule(settings);
  }
  return row;
}

// The problem worked out at a row: a size of the schedule or, without one,
// the problem's own pipe. The failure's message when it cannot be.
std::string WorkOut(const Road& road, EngineeringRow& row, ProblemRecord& p,
                    EngineeringResults& results) {
  try {
    if (auto error = PrepareEngineeringRow(row, road, GivenInputs{}, p)) return error->Message;
    if (auto error = SolveEngineeringRow(row, road, p, results, true)) return error->Message;
  } catch (const ArithmeticFailure& failure) {
    return failure.what();
  }
  return {};
}

bool ShownNow(const ColumnSpec& column, bool climbing) {
  switch (column.When) {
    case Shown::Always:
      return true;
    case Shown::Level:
      return !climbing;
    case Shown::Climbing:
      return climbing;
  }
  return true;
}

std::string UnitsOf(const std::vector<const ColumnSpec*>& shown, const Road& road,
                    const ProblemRecord& p, bool si) {
  std::string units;
  for (const ColumnSpec* c : shown) {
    const char* own = si && c->SiUnit != nullptr ? c->SiUnit : c->Unit;
    const std::string unit = own != nullptr ? own : UnitName(BatchColumnUnit(c->Name, road, p), si);
    units += Padded(unit, c->Width, true);
  }
  return units;
}

std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// A figure for a sentence: two decimals, four where it is small.
std::string SentenceFigure(float value) {
  std::string text = UsingFormat(std::fabs(value) >= 0.1f ? "#######.##" : "#.####", value);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The number a batch input column of the road reads into; null without one.
const float* InputValue(const Road& road, const ProblemRecord& p, std::string_view column) {
  for (const RoadInput& input : road.BatchInputs) {
    if (column != input.Column || input.Kind != InputKind::Number) continue;
    const ProblemNumber field = input.Choose != nullptr ? input.Choose(p) : input.Field;
    return &(p.*field);
  }
  return nullptr;
}

// A number as short as it reads: the standard text without its sign
// position and trailing blank.
std::string Short(float value) {
  std::string text = FreeFormat(value);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string ProblemLineOf(const Road& road, const ProblemRecord& p, bool si,
                          flow::Schedule schedule) {
  std::string line = p.Identifier.empty() ? std::string("(no identifier)") : p.Identifier;
  line += ":";
  for (const char* column :
       {"flow_rate", "specific_gravity", "viscosity", "pressure", "temperature", "line_length"}) {
    const float* value = InputValue(road, p, column);
    if (value == nullptr) continue;
    const UnitQuantity unit = BatchColumnUnit(column, road, p);
    line += "  ";
    if (unit == UnitQuantity::None) {
      line += "SG " + Short(*value);
      continue;
    }
    line += Short(si ? flow::ToSi(unit, *value) : *value) + " " + UnitName(unit, si);
    if (unit == UnitQuantity::Pressure) line += si ? " abs" : "a";  // the inlet, absolute
  }
  if (p.EquivalentDiameters != 0) line += " + fittings";
  line += "  schedule ";
  line += flow::ScheduleName(schedule);
  // Too long for the screen's row: one blank between the parts instead of two.
  for (auto at = line.find("  "); line.size() > kLineWidth && at != std::string::npos;
       at = line.find("  ", at)) {
    line.erase(at, 1);
  }
  return line;
}

// The schedule's sizes, and the problem's pipe among them (in its place by
// its inside diameter when it is none of them): at most `rows` of them around
// the problem's pipe, whose place is `mine`.
std::vector<SizeLine> SizesAround(const ProblemRecord& problem, flow::Schedule schedule, bool si,
                                  int rows, int& mine) {
  constexpr float kSameBore = 0.0005f;  // inches: the tables' last decimal
  std::vector<SizeLine> all;
  for (int i = 0; i < flow::kNominalSizeCount; ++i) {
    const auto pipe = flow::PipeAt(i, schedule);
    if (!pipe) continue;
    SizeLine line;
    line.Nominal = flow::NominalSizeAt(i);
    line.Size = SizeName(*line.Nominal, si, false);
    line.InsideDiameter = flow::PipeInsideDiameter(*pipe);
    line.ProblemsPipe = std::fabs(line.InsideDiameter - problem.InsideDiameter) < kSameBore;
    all.push_back(line);
  }
  auto at = std::find_if(all.begin(), all.end(), [](const SizeLine& l) { return l.ProblemsPipe; });
  if (at == all.end()) {
    SizeLine own;
    own.Size = "own";
    own.InsideDiameter = problem.InsideDiameter;
    own.ProblemsPipe = true;
    const auto larger = std::find_if(all.begin(), all.end(), [&](const SizeLine& l) {
      return l.InsideDiameter > problem.InsideDiameter;
    });
    at = all.insert(larger, own);
  }
  const int count = static_cast<int>(all.size());
  const int shown = std::min(rows, count);
  const int place = static_cast<int>(at - all.begin());
  const int first = std::clamp(place - shown / 2, 0, count - shown);
  mine = place - first;
  return {all.begin() + first, all.begin() + first + shown};
}

// The smallest size meeting the limits, as the batch mode's sizing finds it,
// and the sentence that names it (or says why there is none).
std::optional<float> Smallest(const Road& road, const ProblemRecord& problem,
                              const LineScreenSettings& settings, std::string& sentence) {
  const std::vector<LimitField> limits = LimitsOf(road);
  if (std::none_of(limits.begin(), limits.end(),
                   [&](const LimitField& l) { return settings.*l.Field != 0; })) {
    sentence = "No limits set: L sets them.";
    return std::nullopt;
  }
  const flow::Schedule schedule = ScreenSchedule(settings);
  EngineeringRow sizing = ScreenRow(road, settings);
  sizing.Solve = SolveFor::Diameter;
  sizing.Schedule = schedule;
  ProblemRecord sized = problem;
  EngineeringResults results;
  if (const std::string failure = WorkOut(road, sizing, sized, results); !failure.empty()) {
    sentence = Capitalized(failure) + ".";
    return std::nullopt;
  }
  const CellValue gradient = ColumnCell(road, sized, results, "pressure_gradient", settings.Si);
  sentence = "Smallest meeting the limits: " + SizeName(*sizing.NominalSize, settings.Si, true) +
             " schedule " + flow::ScheduleName(schedule) + " (" + SentenceFigure(gradient.Number) +
             " " + UnitText(road, sized, "pressure_gradient", settings.Si) + ")";
  return sizing.NominalSize;
}

// One size worked out: its figures in every column, empty where the column
// is not shown now or the size cannot be worked out.
std::vector<CellValue> SizeCells(const Road& road, const ProblemRecord& problem,
                                 const LineScreenSettings& settings, SizeLine& line) {
  EngineeringRow row = RowAtSize(road, settings, line);
  ProblemRecord p = problem;
  EngineeringResults results;
  line.Failure = WorkOut(road, row, p, results);
  const bool climbing = settings.ElevationChange != 0;
  std::vector<CellValue> values;
  for (const ColumnSpec& column : kSizeColumns) {
    const bool shown = line.Failure.empty() && ShownNow(column, climbing);
    values.push_back(shown ? ColumnCell(road, p, results, column.Name, settings.Si) : CellValue{});
  }
  return values;
}

// Every size's figures, the columns that have one at some size, and the
// rows' texts.
void WorkOutSizes(const Road& road, const ProblemRecord& problem,
                  const LineScreenSettings& settings, LineTable& table) {
  std::vector<std::vector<CellValue>> cells;
  std::vector<bool> used(std::size(kSizeColumns), false);
  for (SizeLine& line : table.Sizes) {
    cells.push_back(SizeCells(road, problem, settings, line));
    for (std::size_t c = 0; c < used.size(); ++c) {
      if (cells.back()[c].Type != CellValue::Kind::Empty) used[c] = true;
    }
  }
  std::vector<const ColumnSpec*> columns;
  for (std::size_t c = 0; c < used.size(); ++c) {
    if (used[c]) columns.push_back(&kSizeColumns[c]);
  }
  table.Heading = Padded("Size", kMarkWidth + kSizeWidth, false);
  table.Units = Padded(settings.Si ? "   DN" : "   in", kMarkWidth + kSizeWidth, false);
  for (const ColumnSpec* c : columns) table.Heading += Padded(c->Heading, c->Width, true);
  table.Units += UnitsOf(columns, road, problem, settings.Si);
  for (std::size_t i = 0; i < table.Sizes.size(); ++i) {
    SizeLine& line = table.Sizes[i];
    line.Text = Padded(line.Size, kSizeWidth, false);
    if (!line.Failure.empty()) {
      line.Text += " " + Capitalized(line.Failure);
      continue;
    }
    for (std::size_t c = 0; c < used.size(); ++c) {
      if (!used[c]) continue;
      line.Figures.push_back({kSizeColumns[c].Name, cells[i][c]});
      line.Text += CellText(cells[i][c], kSizeColumns[c].Width, kSizeColumns[c].Decimals);
    }
  }
}

std::string LimitsText(const Road& road, const ProblemRecord& problem,
                       const LineScreenSettings& settings) {
  std::string text = "Limits:";
  bool first = true;
  for (const LimitField& limit : LimitsOf(road)) {
    const float value = settings.*limit.Field;
    if (value == 0) continue;
    text += first ? " " : ", ";
    first = false;
    text += std::string(limit.Name) + " " +
            Short(ShownValue(road, problem, limit.Column, value, settings.Si)) + " " +
            UnitText(road, problem, limit.Column, settings.Si);
  }
  if (first) text += " none";
  return text;
}

// The climb and its static pressure, taken at the problem's pipe; empty on a
// level line.
std::string ClimbText(const Road& road, const ProblemRecord& problem,
                      const LineScreenSettings& settings, const LineTable& table) {
  if (settings.ElevationChange == 0) return {};
  const bool si = settings.Si;
  const SizeLine& own = table.Sizes[static_cast<std::size_t>(table.ProblemIndex)];
  EngineeringRow row = RowAtSize(road, settings, own);
  ProblemRecord p = problem;
  EngineeringResults results;
  std::string figure = "-";
  if (WorkOut(road, row, p, results).empty()) {
    const CellValue stat = ColumnCell(road, p, results, "static_pressure", si);
    if (stat.Type == CellValue::Kind::Number) figure = SentenceFigure(stat.Number);
  }
  return "Elevation change " +
         Short(ShownValue(road, problem, "elevation_change", settings.ElevationChange, si)) + " " +
         UnitText(road, problem, "elevation_change", si) + " (outlet above inlet): static " +
         figure + " " + UnitText(road, problem, "static_pressure", si);
}

}  // namespace

flow::Schedule ScreenSchedule(const LineScreenSettings& settings) {
  return settings.Schedule < 0 ? flow::Schedule::S40
                               : static_cast<flow::Schedule>(settings.Schedule);
}

std::vector<LimitField> LimitsOf(const Road& road) {
  std::vector<LimitField> limits = {
      {"max_pressure_gradient", "gradient", &LineScreenSettings::MaxGradient},
      {"max_velocity", "velocity", &LineScreenSettings::MaxVelocity},
      {"max_pressure_drop", "drop", &LineScreenSettings::MaxDrop},
  };
  if (LineOfGas(road)) {
    limits.push_back({"max_loss_percent", "loss", &LineScreenSettings::MaxLossPercent});
    limits.push_back({"max_sonic_percent", "sonic", &LineScreenSettings::MaxSonicPercent});
  }
  return limits;
}

float ShownValue(const Road& road, const ProblemRecord& p, const char* column, float us, bool si) {
  return si ? flow::ToSi(BatchColumnUnit(column, road, p), us) : us;
}

float UsValue(const Road& road, const ProblemRecord& p, const char* column, float shown, bool si) {
  return si ? flow::FromSi(BatchColumnUnit(column, road, p), shown) : shown;
}

std::string UnitText(const Road& road, const ProblemRecord& p, const char* column, bool si) {
  const UnitQuantity unit = BatchColumnUnit(column, road, p);
  return unit == UnitQuantity::None ? "%" : UnitName(unit, si);
}

LineTable WorkOutLineTable(const Road& road, const ProblemRecord& problem,
                           const LineScreenSettings& settings, int rows) {
  const bool si = settings.Si;
  LineTable table;
  table.ProblemLine = ProblemLineOf(road, problem, si, ScreenSchedule(settings));
  table.Sizes = SizesAround(problem, ScreenSchedule(settings), si, rows, table.ProblemIndex);
  const std::optional<float> smallest = Smallest(road, problem, settings, table.Sentence);
  for (SizeLine& line : table.Sizes) {
    line.Smallest = smallest && line.Nominal && *line.Nominal == *smallest;
  }
  WorkOutSizes(road, problem, settings, table);
  table.Limits = LimitsText(road, problem, settings);
  table.Climb = ClimbText(road, problem, settings, table);
  return table;
}

MethodsView WorkOutMethods(const Road& road, const ProblemRecord& problem,
                           const LineScreenSettings& settings, const SizeLine& size) {
  const bool si = settings.Si;
  MethodsView view;
  view.Heading =
      Padded("Gas method at " + (size.Nominal ? SizeName(*size.Nominal, si, true) : "own pipe"),
             kMethodNameWidth, false);
  view.Units = std::string(kMethodNameWidth, ' ');
  for (const ColumnSpec& c : kMethodColumns) view.Heading += Padded(c.Heading, c.Width, true);
  std::vector<const ColumnSpec*> all;
  for (const ColumnSpec& c : kMethodColumns) all.push_back(&c);
  view.Units += UnitsOf(all, road, problem, si);
  for (const MethodName& method : kMethods) {
    EngineeringRow row = RowAtSize(road, settings, size);
    row.Method = method.Method;
    ProblemRecord p = problem;
    EngineeringResults results;
    MethodLine line;
    line.Name = method.Name;
    line.Text = Padded(method.Name, kMethodNameWidth, false);
    if (const std::string failure = WorkOut(road, row, p, results); !failure.empty()) {
      line.Text += Capitalized(failure);
    } else {
      for (const ColumnSpec& c : kMethodColumns) {
        const CellValue value = ColumnCell(road, p, results, c.Name, si);
        line.Figures.push_back({c.Name, value});
        line.Text += CellText(value, c.Width, c.Decimals);
      }
    }
    view.Methods.push_back(std::move(line));
  }
  view.Note = "The pipeline equations at an efficiency of 1; the largest flow each one carries.";
  EngineeringRow rule = RowAtSize(road, settings, size);
  ProblemRecord p = problem;
  EngineeringResults results;
  if (WorkOut(road, rule, p, results).empty()) {
    const CellValue used = ColumnCell(road, p, results, "method_used", si);
    if (used.Type == CellValue::Kind::Text) {
      std::string name(used.Text);
      for (char& c : name) c = c == '_' ? ' ' : c;
      view.Rule = "Crane's rule, the table's outlet, takes " + name + " at this size.";
    }
  }
  return view;
}

}  // namespace torvex
