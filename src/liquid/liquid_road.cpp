#include "liquid/liquid_road.h"

#include "flow/elevation.h"
#include "liquid/liquid_calc.h"
#include "liquid/liquid_form.h"
#include "liquid/liquid_report.h"
#include "liquid/liquid_results.h"

namespace torvex {

namespace {

using P = ProblemRecord;

// "New problem" keeps nothing of the last one but what NewLiquidProblem leaves.
void ForgetLiquidProblem(ProblemRecord& p) {
  p.Identifier.clear();
  p.Temperature = 0;
}

constexpr auto kBatchInputs =
    JoinInputs(std::array<RoadInput, 4>{{
                   {"identifier", InputKind::Identifier},
                   {"flow_rate", InputKind::Number, &P::FlowGpm},
                   {"specific_gravity", InputKind::Number, &P::SpecificGravity},
                   {"temperature", InputKind::Number, &P::Temperature},
               }},
               kLineInputs,
               std::array<RoadInput, 2>{{
                   {"pump_efficiency", InputKind::Number, &P::PumpEfficiency},
                   {"power_cost", InputKind::Number, &P::PowerCost},
               }});

CellValue TotalDropCell(const P& p) {
  return NumberCell(TotalPressureDrop(p));
}
// The pump figures are computed only with a pump efficiency.
CellValue PumpHorsepowerCell(const P& p) {
  return p.PumpEfficiency != 0 ? NumberCell(p.PumpHorsepower) : CellValue{};
}
CellValue YearlyCostCell(const P& p) {
  return p.PumpEfficiency != 0 ? NumberCell(p.YearlyCost) : CellValue{};
}

constexpr RoadResult kBatchResults[] = {
    {"reynolds", HeldCell<&P::Reynolds>},
    {"friction_factor", HeldCell<&P::FrictionFactor>},
    {"velocity", HeldCell<&P::Velocity>},
    {"pressure_gradient", HeldCell<&P::PressureGradient>},
    {"total_pressure_drop", TotalDropCell},
    {"equivalent_length", HeldCell<&P::EquivalentLength>},
    {"total_length", HeldCell<&P::TotalLength>},
    {"pump_horsepower", PumpHorsepowerCell},
    {"yearly_cost", YearlyCostCell},
    {"regime", RegimeCell},
};

constexpr LineFlow kLiquidLine{
    .Fluid = FluidKind::Liquid,
    .FrictionDrop = TotalPressureDrop,
    .Density = [](const P& p) { return flow::LiquidDensity(p.SpecificGravity); },
    .FlowField = [](const P&) { return &P::FlowGpm; },
    .DropAlongLength = true,
    .PumpHorsepowerFor = PumpHorsepowerFor,
    .YearlyCostOf = YearlyCostOf,
};

}  // namespace

constexpr Road kLiquidRoad{
    .Name = "liquid",
    .MenuName = "LIQUID",
    .MenuKey = 'L',
    .FirstRow = kLiquidIdentifier,
    .NewProblem = NewLiquidProblem,
    .DrawForm = DrawLiquidFormOverScreen,
    .EditForm = EditLiquidForm,
    .ShowResults = ShowLiquidResults,
    .ForgetProblem = ForgetLiquidProblem,
    .SetDefaults = SetLiquidDefaults,
    .IdentifierMaxLength = LiquidIdentifierMaxLength,
    .FirstMissingEssential = [](ProblemRecord& p) { return FirstMissingLiquidEssential(p); },
    .RefuseEntry = [](const ProblemRecord&) { return RefusedEntry{}; },  // every entry can be
    .Calculate = ComputeLiquidResults,
    .PrintReport = PrintLiquidReport,
    .BatchInputs = kBatchInputs,
    .BatchResults = kBatchResults,
    .FlowUnit = [](const P&) { return flow::UnitQuantity::LiquidFlow; },
    .Line = &kLiquidLine,
};

}  // namespace torvex
