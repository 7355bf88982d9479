#include "engineering/engineering_columns.h"

#include <array>
#include <string>
#include <type_traits>

#include "core/arithmetic.h"
#include "core/cell_text.h"
#include "core/number_format.h"
#include "entry/cell_number.h"
#include "flow/nominal_dn.h"

namespace torvex {

namespace {

using flow::UnitQuantity;
using P = ProblemRecord;

constexpr std::array<const char*, 4> kSolveNames{"pressure_drop", "diameter", "flow", "length"};
constexpr std::array<const char*, 7> kMethodNames{"inlet_density", "isothermal",  "weymouth",
                                                  "panhandle_a",   "panhandle_b", "average_density",
                                                  "auto"};
constexpr std::array<const char*, 3> kFluidNames{"", "water", "air"};
constexpr std::array<const char*, 4> kFittingsMethodNames{"equivalent_length", "crane", "hooper",
                                                          "darby"};
constexpr std::array<const char*, 4> kEntranceNames{"none", "sharp", "inward", "rounded"};

// A choice column: its name, what its cells name, its names in the enum's
// order (an empty one is no choice a cell can make) and the field it sets.
template <class Choice, std::size_t N>
struct ChoiceColumn {
  const char* Column;
  const char* What;
  const std::array<const char*, N>& Names;
  Choice EngineeringRow::*Field;
};
constexpr ChoiceColumn<SolveFor, 4> kSolveColumn{"solve", "a quantity to solve for", kSolveNames,
                                                 &EngineeringRow::Solve};
constexpr ChoiceColumn<GasMethod, 7> kMethodColumn{"gas_method", "a gas method", kMethodNames,
                                                   &EngineeringRow::Method};
constexpr ChoiceColumn<flow::FittingsMethod, 4> kFittingsMethodColumn{
    "fittings_method", "a fittings method", kFittingsMethodNames, &EngineeringRow::FittingsBy};
constexpr ChoiceColumn<flow::Entrance, 4> kEntranceColumn{"entrance", "an entrance", kEntranceNames,
                                                          &EngineeringRow::LineEntrance};
constexpr ChoiceColumn<FluidChoice, 3> kFluidColumn{"fluid", "a fluid of the program", kFluidNames,
                                                    &EngineeringRow::Fluid};

// Reads a choice cell, in any case, into its field; or says what the column
// takes: "a, b or c".
template <const auto& Choices>
std::optional<RowError> ReadChoice(EngineeringRow& row, std::string_view cell, DecimalMark) {
  using Choice = std::remove_reference_t<decltype(row.*Choices.Field)>;
  const std::string name = Lower(cell);
  std::vector<const char*> offered;
  for (std::size_t i = 0; i < Choices.Names.size(); ++i) {
    if (*Choices.Names[i] == '\0') continue;
    if (name == Choices.Names[i]) {
      row.*Choices.Field = static_cast<Choice>(i);
      return std::nullopt;
    }
    offered.push_back(Choices.Names[i]);
  }
  std::string message = Quoted(cell) + " is not " + Choices.What + ": ";
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (i > 0) message += i + 1 == offered.size() ? " or " : ", ";
    message += offered[i];
  }
  return RowError{Choices.Column, message};
}

// A size as any batch number reads ("2,5" where the decimal mark is a comma),
// or as a whole and a fraction ("2 1/2", "1/2").
std::optional<RowError> ReadNominalSize(EngineeringRow& row, std::string_view cell,
                                        DecimalMark mark) {
  if (flow::WrittenAsDn(cell)) {
    row.NominalSize = flow::NominalSizeOfDn(cell);
    if (!row.NominalSize) {
      return RowError{"nominal_size", Quoted(cell) +
                                          " is not a DN of the pipe table (DN6, DN8, "
                                          "DN10, DN15 ... DN900)"};
    }
    return std::nullopt;
  }
  float size = 0;
  const bool number = cell.find_first_of(" /") == std::string_view::npos;
  if (number && ReadCellNumber(cell, false, mark, size) == CellNumber::Read) {
    row.NominalSize = size;
  } else {
    row.NominalSize = number ? std::nullopt : flow::ParseNominalSize(cell);
  }
  if (!row.NominalSize) {
    return RowError{"nominal_size", Quoted(cell) + " is not a nominal size (written 2, " +
                                        std::string(mark == DecimalMark::Comma ? "2,5" : "2.5") +
                                        " or 2 1/2)"};
  }
  return std::nullopt;
}

std::optional<RowError> ReadSchedule(EngineeringRow& row, std::string_view cell, DecimalMark) {
  row.Schedule = flow::ParseSchedule(cell);
  if (!row.Schedule) {
    return RowError{"schedule", "schedule " + Quoted(cell) +
                                    " is not one of ASME B36.10M (10, 20, 30, 40, STD, "
                                    "60, 80, XS, 100, 120, 140, 160, XXS) or B36.19M "
                                    "(5S, 10S, 40S, 80S)"};
  }
  return std::nullopt;
}

template <float EngineeringRow::*Field>
CellValue HeldNumber(const EngineeringRow& row, const EngineeringResults&, const Road&) {
  return row.*Field != 0 ? NumberCell(row.*Field) : CellValue{};
}
CellValue HeldPressureDrop(const EngineeringRow& row, const EngineeringResults&, const Road&) {
  return row.HasPressureDrop ? NumberCell(row.PressureDrop) : CellValue{};
}
// A road without a line solves for nothing and climbs nowhere.
CellValue HeldElevation(const EngineeringRow& row, const EngineeringResults&, const Road& road) {
  return road.Line != nullptr ? NumberCell(row.ElevationChange) : CellValue{};
}
CellValue HeldSolve(const EngineeringRow& row, const EngineeringResults&, const Road& road) {
  return road.Line != nullptr ? TextCell(kSolveNames[static_cast<std::size_t>(row.Solve)])
                              : CellValue{};
}
CellValue HeldNominalSize(const EngineeringRow&, const EngineeringResults& results, const Road&) {
  return results.NominalText.empty() ? CellValue{} : TextCell(results.NominalText);
}
CellValue HeldSchedule(const EngineeringRow& row, const EngineeringResults& results, const Road&) {
  if (results.NominalText.empty()) return CellValue{};
  return TextCell(flow::ScheduleName(row.Schedule.value_or(kDefaultSchedule)));
}
CellValue HeldMethod(const EngineeringRow& row, const EngineeringResults&, const Road& road) {
  return LineOfGas(road) ? TextCell(kMethodNames[static_cast<std::size_t>(row.Method)])
                         : CellValue{};
}
CellValue HeldEfficiency(const EngineeringRow& row, const EngineeringResults&, const Road& road) {
  return LineOfGas(road) && row.Method >= GasMethod::Weymouth ? NumberCell(row.PipelineEfficiency)
                                                              : CellValue{};
}
CellValue HeldFluid(const EngineeringRow& row, const EngineeringResults&, const Road&) {
  return row.Fluid == FluidChoice::Given
             ? CellValue{}
             : TextCell(kFluidNames[static_cast<std::size_t>(row.Fluid)]);
}

CellValue HeldFittingsMethod(const EngineeringRow& row, const EngineeringResults&, const Road&) {
  return row.FittingsBy == flow::FittingsMethod::EquivalentLength
             ? CellValue{}
             : TextCell(kFittingsMethodNames[static_cast<std::size_t>(row.FittingsBy)]);
}
CellValue HeldEntrance(const EngineeringRow& row, const EngineeringResults&, const Road&) {
  return row.LineEntrance == flow::Entrance::None
             ? CellValue{}
             : TextCell(kEntranceNames[static_cast<std::size_t>(row.LineEntrance)]);
}
CellValue HeldExit(const EngineeringRow& row, const EngineeringResults&, const Road&) {
  return row.Exit ? NumberCell(flow::kExitResistance) : CellValue{};
}

// The exit into a vessel: one velocity head, or none.
std::optional<RowError> ReadExit(EngineeringRow& row, std::string_view cell, DecimalMark mark) {
  float value = 0;
  if (Lower(cell) == "none") {
    row.Exit = false;
  } else if (ReadCellNumber(cell, false, mark, value) == CellNumber::Read &&
             (value == 0 || value == flow::kExitResistance)) {
    row.Exit = value != 0;
  } else {
    return RowError{"exit", Quoted(cell) + " is not an exit: 1 (into a vessel) or none"};
  }
  return std::nullopt;
}

// A number column: how it is read (as any batch cell's number; a minus where
// the column takes one) and where it goes.
struct NumberColumn {
  const char* Name;
  float EngineeringRow::*Field;
  bool TakesMinus;
};
constexpr NumberColumn kNumberColumns[] = {
    {"pressure_drop", &EngineeringRow::PressureDrop, true},
    {"max_pressure_gradient", &EngineeringRow::MaxPressureGradient, false},
    {"max_velocity", &EngineeringRow::MaxVelocity, false},
    {"max_pressure_drop", &EngineeringRow::MaxPressureDrop, false},
    {"max_loss_percent", &EngineeringRow::MaxLossPercent, false},
    {"max_sonic_percent", &EngineeringRow::MaxSonicPercent, false},
    {"elevation_change", &EngineeringRow::ElevationChange, true},
    {"pipeline_efficiency", &EngineeringRow::PipelineEfficiency, false},
    {"entrance_r_d", &EngineeringRow::RoundingOverDiameter, false},
    {"extra_k", &EngineeringRow::ExtraK, false},
};

constexpr EngineeringInput kInputs[] = {
    {"solve", UnitQuantity::None, ReadChoice<kSolveColumn>, HeldSolve},
    {"nominal_size", UnitQuantity::None, ReadNominalSize, HeldNominalSize},
    {"schedule", UnitQuantity::None, ReadSchedule, HeldSchedule},
    {"pressure_drop", UnitQuantity::Pressure, nullptr, HeldPressureDrop},
    {"max_pressure_gradient", UnitQuantity::Gradient, nullptr,
     HeldNumber<&EngineeringRow::MaxPressureGradient>},
    {"max_velocity", UnitQuantity::Velocity, nullptr, HeldNumber<&EngineeringRow::MaxVelocity>},
    {"max_pressure_drop", UnitQuantity::Pressure, nullptr,
     HeldNumber<&EngineeringRow::MaxPressureDrop>},
    {"max_loss_percent", UnitQuantity::None, nullptr, HeldNumber<&EngineeringRow::MaxLossPercent>},
    {"max_sonic_percent", UnitQuantity::None, nullptr,
     HeldNumber<&EngineeringRow::MaxSonicPercent>},
    {"elevation_change", UnitQuantity::Length, nullptr, HeldElevation},
    {"gas_method", UnitQuantity::None, ReadChoice<kMethodColumn>, HeldMethod},
    {"pipeline_efficiency", UnitQuantity::None, nullptr, HeldEfficiency},
    {"fluid", UnitQuantity::None, ReadChoice<kFluidColumn>, HeldFluid},
    {"fittings_method", UnitQuantity::None, ReadChoice<kFittingsMethodColumn>, HeldFittingsMethod},
    {"entrance", UnitQuantity::None, ReadChoice<kEntranceColumn>, HeldEntrance},
    {"entrance_r_d", UnitQuantity::None, nullptr,
     HeldNumber<&EngineeringRow::RoundingOverDiameter>},
    {"exit", UnitQuantity::None, ReadExit, HeldExit},
    {"extra_k", UnitQuantity::None, nullptr, HeldNumber<&EngineeringRow::ExtraK>},
};

CellValue StaticOf(const EngineeringResults& r, const Road& road, const P&) {
  return road.Line != nullptr ? NumberCell(r.StaticPressure) : CellValue{};
}
// A gas line that cannot carry the flow has no drop by its method to add to.
CellValue TotalDifferenceOf(const EngineeringResults& r, const Road& road, const P&) {
  return LineOfLiquid(road) || r.HasMethodDrop ? NumberCell(r.TotalDifference) : CellValue{};
}
CellValue TotalHeadOf(const EngineeringResults& r, const Road& road, const P&) {
  return LineOfLiquid(road) ? NumberCell(r.TotalHead) : CellValue{};
}
CellValue TotalPumpOf(const EngineeringResults& r, const Road& road, const P& p) {
  return LineOfLiquid(road) && p.PumpEfficiency != 0 ? NumberCell(r.TotalPumpHorsepower)
                                                     : CellValue{};
}
CellValue TotalCostOf(const EngineeringResults& r, const Road& road, const P& p) {
  return LineOfLiquid(road) && p.PumpEfficiency != 0 ? NumberCell(r.TotalYearlyCost) : CellValue{};
}
CellValue OutletOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasOutlet ? NumberCell(r.OutletPressure) : CellValue{};
}
CellValue MethodDropOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasMethodDrop ? NumberCell(r.MethodDrop) : CellValue{};
}
CellValue ChokedOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasVerdict ? TextCell(r.Choked ? "yes" : "no") : CellValue{};
}
CellValue MaxFlowOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasMaxFlow ? NumberCell(r.MaxFlow) : CellValue{};
}
CellValue MethodUsedOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasVerdict ? TextCell(kMethodNames[static_cast<std::size_t>(r.MethodUsed)])
                      : CellValue{};
}
CellValue OutletVelocityOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasOutlet ? NumberCell(r.OutletVelocity) : CellValue{};
}
CellValue OutletSonicOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasOutlet ? NumberCell(r.OutletSonicPercent) : CellValue{};
}
CellValue FittingsKOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasFittings ? NumberCell(r.FittingsResistance) : CellValue{};
}
CellValue FittingsDropOf(const EngineeringResults& r, const Road&, const P&) {
  return r.HasFittings ? NumberCell(r.FittingsDrop) : CellValue{};
}
CellValue NoteOf(const EngineeringResults& r, const Road&, const P&) {
  return r.Note.empty() ? CellValue{} : TextCell(r.Note);
}

constexpr EngineeringResult kResults[] = {
    {"static_pressure", StaticOf},
    {"total_pressure_difference", TotalDifferenceOf},
    {"total_head", TotalHeadOf},
    {"total_pump_horsepower", TotalPumpOf},
    {"total_yearly_cost", TotalCostOf},
    {"outlet_pressure", OutletOf},
    {"method_pressure_drop", MethodDropOf},
    {"choked", ChokedOf},
    {"max_flow", MaxFlowOf},
    {"method_used", MethodUsedOf},
    {"outlet_velocity", OutletVelocityOf},
    {"outlet_sonic_percent", OutletSonicOf},
    {"fittings_k", FittingsKOf},
    {"fittings_pressure_drop", FittingsDropOf},
    {"note", NoteOf},
};

// The units of the road's own columns and of the results, by name.
struct ColumnUnit {
  const char* Name;
  UnitQuantity Unit;
};
constexpr ColumnUnit kColumnUnits[] = {
    {"temperature", UnitQuantity::Temperature},
    {"pressure", UnitQuantity::Pressure},
    {"viscosity", UnitQuantity::Viscosity},
    {"inside_diameter", UnitQuantity::SmallLength},
    {"roughness", UnitQuantity::SmallLength},
    {"line_length", UnitQuantity::Length},
    {"velocity", UnitQuantity::Velocity},
    {"pressure_gradient", UnitQuantity::Gradient},
    {"total_pressure_drop", UnitQuantity::Pressure},
    {"equivalent_length", UnitQuantity::Length},
    {"total_length", UnitQuantity::Length},
    {"pump_horsepower", UnitQuantity::Power},
    {"flow_scfm", UnitQuantity::GasVolumeFlow},
    {"flow_lbhr", UnitQuantity::MassFlow},
    {"sonic_velocity", UnitQuantity::Velocity},
    {"static_pressure", UnitQuantity::Pressure},
    {"total_pressure_difference", UnitQuantity::Pressure},
    {"total_head", UnitQuantity::Length},
    {"total_pump_horsepower", UnitQuantity::Power},
    {"outlet_pressure", UnitQuantity::Pressure},
    {"method_pressure_drop", UnitQuantity::Pressure},
    {"outlet_velocity", UnitQuantity::Velocity},
    {"fittings_pressure_drop", UnitQuantity::Pressure},
};

// ---- The printed report's lines ----------------------------------------

bool UsesEngineering(const EngineeringRow& row) {
  return row.Solve != SolveFor::PressureDrop || row.NominalSize || row.Schedule ||
         row.ElevationChange != 0 || row.Method != GasMethod::InletDensity ||
         row.Fluid != FluidChoice::Given || flow::ChargesVelocityHeads(row.Charge);
}
bool Always(const EngineeringRow&, const Road&, const P&) {
  return true;
}
bool Solved(const EngineeringRow& row, const Road&, const P&) {
  return row.Solve != SolveFor::PressureDrop;
}
bool Climbs(const EngineeringRow& row, const Road&, const P&) {
  return row.ElevationChange != 0;
}
bool Auto(const EngineeringRow& row, const Road&, const P&) {
  return row.Method == GasMethod::Auto;
}
bool Fluid(const EngineeringRow& row, const Road&, const P&) {
  return row.Fluid != FluidChoice::Given;
}
bool InMassFlow(const Road& road, const P& p) {
  return road.FlowUnit != nullptr && road.FlowUnit(p) == UnitQuantity::MassFlow;
}
bool InScfm(const EngineeringRow&, const Road& road, const P& p) {
  return !InMassFlow(road, p);
}
bool InLbHr(const EngineeringRow&, const Road& road, const P& p) {
  return InMassFlow(road, p);
}

// One line of the report's engineering block: the label, where its value
// goes, the picture of a number (a text goes as it is), the column whose value
// it shows, and when it is printed (a column with no value is never).
struct ReportRow {
  const char* Label;
  int Column;
  const char* Picture;
  const char* Of;
  bool (*When)(const EngineeringRow&, const Road&, const P&);
};
constexpr ReportRow kReportRows[] = {
    {"Solved for", 36, nullptr, "solve", Solved},
    {"Pressure drop asked, psi", 34, "######.##", "pressure_drop", Solved},
    {"Nominal pipe size, inches", 36, nullptr, "nominal_size", Always},
    {"Pipe schedule", 36, nullptr, "schedule", Always},
    {"Properties of the fluid", 36, nullptr, "fluid", Always},
    {"Fluid taken at, deg F", 34, "######.##", "temperature", Fluid},
    {"Elevation change, ft", 34, "######.##", "elevation_change", Climbs},
    {"Static pressure, psi", 34, "######.##", "static_pressure", Climbs},
    {"Friction plus static, psi", 34, "######.##", "total_pressure_difference", Climbs},
    {"Total head, ft", 34, "######.##", "total_head", Climbs},
    {"Pump horsepower, total", 35, "#####.##", "total_pump_horsepower", Climbs},
    {"Yearly cost of pumping, total, $", 33, "#######.", "total_yearly_cost", Climbs},
    {"Gas line method", 36, nullptr, "gas_method", Always},
    {"Pipeline efficiency", 39, "#.####", "pipeline_efficiency", Always},
    {"Outlet pressure, psia", 34, "######.##", "outlet_pressure", Always},
    {"Pressure drop by the method, psi", 34, "######.##", "method_pressure_drop", Always},
    {"Method used", 36, nullptr, "method_used", Auto},
    {"Outlet velocity, ft/sec", 34, "######.##", "outlet_velocity", Always},
    {"Outlet velocity, % of sonic", 34, "######.##", "outlet_sonic_percent", Always},
    {"Line choked", 36, nullptr, "choked", Always},
    {"Largest flow, SCFM", 33, "#######.##", "max_flow", InScfm},
    {"Largest flow, lbs/hr", 33, "#######.", "max_flow", InLbHr},
    {"Fittings method", 36, nullptr, "fittings_method", Always},
    {"Fittings as K, velocity heads", 34, "######.###", "fittings_k", Always},
    {"Drop of the fittings, psi", 34, "######.##", "fittings_pressure_drop", Always},
};

// A column's value on a computed row, input or result (and the temperature a
// fluid's properties are taken at).
CellValue ColumnValue(std::string_view name, const EngineeringRow& row,
                      const EngineeringResults& results, const Road& road, const P& p) {
  if (name == "temperature") return NumberCell(p.Temperature);
  if (const EngineeringInput* input = EngineeringInputNamed(name)) {
    return input->Held(row, results, road);
  }
  for (const EngineeringResult& result : kResults) {
    if (name == result.Name) return result.Value(results, road, p);
  }
  return CellValue{};
}

// The limits a sizing met, each with the figure of the size chosen: "Max
// gradient 2 psi/100 ft:  1.15"; a gas's velocities at the outlet where it has
// one.
std::vector<ReportLine> LimitLines(const EngineeringRow& row, const EngineeringResults& r,
                                   const Road& road, const P& p) {
  std::vector<ReportLine> lines;
  if (row.Solve != SolveFor::Diameter) return lines;
  const bool gas = LineOfGas(road);
  const bool outlet = gas && r.HasOutlet;
  const struct {
    const char* What;
    float Limit;
    const char* Unit;
    float Met;
  } limits[] = {
      {"gradient", row.MaxPressureGradient, "psi/100 ft", p.PressureGradient},
      {outlet ? "outlet velocity" : "velocity", row.MaxVelocity, "ft/sec",
       outlet ? r.OutletVelocity : p.Velocity},
      {"drop", row.MaxPressureDrop, "psi", r.TotalDifference},
      {"loss", row.MaxLossPercent, "% of inlet",
       gas ? StoreFloat(D(r.TotalDifference) * 100 / D(p.Pressure), Quantity{"loss"}) : 0},
      {outlet ? "outlet velocity" : "velocity", row.MaxSonicPercent, "% of sonic",
       outlet ? r.OutletSonicPercent
       : gas  ? road.Line->SonicPercent(p)
              : 0},
  };
  for (const auto& limit : limits) {
    if (limit.Limit == 0) continue;
    lines.push_back({"Max " + std::string(limit.What) + " " + ShortestFloatText(limit.Limit) + " " +
                         limit.Unit + ":",
                     34, UsingFormat("######.##", limit.Met)});
  }
  return lines;
}

}  // namespace

std::vector<ReportLine> EngineeringReportLines(const EngineeringRow& row,
                                               const EngineeringResults& results, const Road& road,
                                               const ProblemRecord& p) {
  std::vector<ReportLine> lines;
  if (!UsesEngineering(row) && results.Note.empty()) return lines;
  for (const ReportRow& line : kReportRows) {
    if (!line.When(row, road, p)) continue;
    const CellValue value = ColumnValue(line.Of, row, results, road, p);
    switch (value.Type) {
      case CellValue::Kind::Empty:
        continue;
      case CellValue::Kind::Number:
        lines.push_back({line.Label, line.Column, UsingFormat(line.Picture, value.Number)});
        break;
      case CellValue::Kind::Text:
        lines.push_back({line.Label, line.Column, std::string(value.Text)});
        break;
    }
  }
  for (ReportLine& line : LimitLines(row, results, road, p)) lines.push_back(std::move(line));
  // The notes, each on a line of its own.
  for (std::size_t from = 0; from < results.Note.size();) {
    std::size_t end = results.Note.find("; ", from);
    if (end == std::string::npos) end = results.Note.size();
    lines.push_back({"Note:", 7, results.Note.substr(from, end - from)});
    from = end + 2;
  }
  return lines;
}

std::span<const EngineeringInput> EngineeringInputs() {
  return kInputs;
}

const EngineeringInput* EngineeringInputNamed(std::string_view name) {
  for (const EngineeringInput& input : kInputs) {
    if (name == input.Name) return &input;
  }
  return nullptr;
}

std::span<const EngineeringResult> EngineeringResultColumns() {
  return kResults;
}

ColumnUnitRule BatchColumnUnitRule(std::string_view name, const Road& road) {
  if (name == "flow_rate" || name == "max_flow") {
    if (road.FlowUnit == nullptr) return {};
    return ColumnUnitRule{UnitQuantity::None, road.FlowUnit};
  }
  if (road.ColumnUnit != nullptr) {
    if (const UnitQuantity own = road.ColumnUnit(name); own != UnitQuantity::None) return {own};
  }
  for (const ColumnUnit& column : kColumnUnits) {
    if (name == column.Name) return {column.Unit};
  }
  if (const EngineeringInput* input = EngineeringInputNamed(name)) return {input->Unit};
  return {};
}

UnitQuantity BatchColumnUnit(std::string_view name, const Road& road, const ProblemRecord& p) {
  return BatchColumnUnitRule(name, road).Of(p);
}

std::optional<RowError> ReadEngineeringCell(const EngineeringInput& input, std::string_view cell,
                                            const flow::CellUnit& unit, DecimalMark mark,
                                            EngineeringRow& row, bool siRun) {
  if (input.Read != nullptr) {
    auto error = input.Read(row, cell, mark);
    // In an SI run a bare number that is no NPS of the table is most likely a
    // DN written without its letters: say which sizes the column takes.
    if (!error && siRun && input.Read == ReadNominalSize && !flow::WrittenAsDn(cell) &&
        !flow::NominalSizeIndex(*row.NominalSize)) {
      return RowError{"nominal_size",
                      Quoted(cell) +
                          " is not a size of the pipe table: a nominal size is the NPS "
                          "in inches (3, 2 1/2) or the DN (DN80), also in an SI run"};
    }
    return error;
  }
  for (const NumberColumn& column : kNumberColumns) {
    if (std::string_view(column.Name) != input.Name) continue;
    float value = 0;
    const CellNumber outcome = ReadCellNumber(cell, column.TakesMinus, mark, value);
    if (outcome != CellNumber::Read) {
      return RowError{input.Name,
                      Quoted(cell) + CellNumberProblem(outcome, column.TakesMinus, mark, "number")};
    }
    const bool asRead = unit.Divisor == 1 && unit.Offset == 0;
    row.*column.Field = asRead ? value : flow::FromCellUnit(unit, value);
    if (column.Field == &EngineeringRow::PressureDrop) row.HasPressureDrop = true;
    if (column.Field == &EngineeringRow::PipelineEfficiency &&
        !(row.PipelineEfficiency > 0 && row.PipelineEfficiency <= 1)) {
      return RowError{input.Name, "a pipeline efficiency is above 0 and at most 1"};
    }
  }
  return std::nullopt;
}

}  // namespace torvex
