#include "engineering/line_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/arithmetic.h"
#include "core/number_format.h"
#include "core/traps.h"
#include "engineering/gas_methods.h"
#include "flow/constants.h"
#include "flow/elevation.h"
#include "flow/fittings.h"
#include "flow/fluid_properties.h"
#include "flow/root_finder.h"
#include "flow/water_line.h"

namespace torvex {

namespace {

using P = ProblemRecord;

constexpr double kUnreachable = std::numeric_limits<double>::infinity();
using flow::kPercent;
constexpr float kFeetPerInch = 1.0f / flow::kInchesPerFoot;
constexpr float kAtmosphere = flow::kStandardPressure;  // psia, one standard atmosphere
constexpr Quantity kHeadDiameters{"equivalent diameters of the fittings",
                                  "fittings, entrance, exit, extra_k"};
constexpr Quantity kFittingsDrop{"pressure drop of the fittings", "fittings, flow rate"};

std::string Figure(float value) {
  return ShortestFloatText(value);
}

// A figure for a message: a double as the float it is nearest, the largest
// float for anything beyond.
float Clamped(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::min(value, kLargest));
}

// A figure with its unit in the units the row's messages speak: "12.5 psi",
// "86.18 kPa"; a pressure that is `absolute` in psia or kPa abs.
std::string Amount(const EngineeringRow& row, double us, flow::UnitQuantity quantity,
                   bool absolute = false) {
  const float value = Clamped(us);
  if (!row.Si) {
    return Figure(value) + " " + flow::UsUnitName(quantity) + (absolute ? "a" : "");
  }
  return Figure(flow::ToSi(quantity, value)) + " " + flow::SiUnitName(quantity) +
         (absolute ? " abs" : "");
}

// A note of the row's results, after any it has.
void AddNote(EngineeringResults& r, const std::string& note) {
  if (!r.Note.empty()) r.Note += "; ";
  r.Note += note;
}

// ---- The calculation at one point --------------------------------------

// Inches: the size the 3-K method takes, the nominal one where the row has
// it, the bore otherwise.
float DarbySize(const EngineeringRow& row, const P& p) {
  return row.NominalSize ? *row.NominalSize : p.InsideDiameter;
}

// The line's K in velocity heads at the point the road's calculation left.
float LineResistanceAt(const EngineeringRow& row, const P& p) {
  return flow::LineResistance(row.Charge, p.Reynolds, p.Roughness, p.InsideDiameter,
                              DarbySize(row, p));
}

// The road's own calculation at a trial point: the entries that depend on one
// another brought into agreement (the gas flows), then the calculation. A
// line charged in velocity heads is worked twice: first without them, for its
// Reynolds number and friction factor (neither depends on the length), then
// with its K as the length of pipe of the same drop, K / f diameters, beside
// (for the form's method) the fittings' own L/D. The equivalent diameters as
// read are kept in the problem.
void CalculateAt(const EngineeringRow& row, const Road& road, P& p) {
  road.FirstMissingEssential(p);
  if (!flow::ChargesVelocityHeads(row.Charge)) {
    road.Calculate(p);
    return;
  }
  const bool inLength = row.Charge.Method == flow::FittingsMethod::EquivalentLength;
  p.EquivalentDiameters = inLength ? row.TableDiameters : 0;
  road.Calculate(p);
  const float heads = flow::DiametersOfResistance(LineResistanceAt(row, p), p.FrictionFactor);
  p.EquivalentDiameters = StoreFloat(D(p.EquivalentDiameters) + D(heads), kHeadDiameters);
  road.Calculate(p);
  p.EquivalentDiameters = row.TableDiameters;
}

// Psi: the friction drop by the row's method; infinite when the gas line
// cannot carry the flow (by its method, or, for the methods that cannot see
// choking themselves, by the isothermal equation).
double FrictionDrop(const EngineeringRow& row, const Road& road, const P& p,
                    EngineeringResults& r) {
  const LineFlow& line = *road.Line;
  if (line.Fluid == FluidKind::Liquid) return line.FrictionDrop(p);
  GasMethodFigures(row, line, p, false, r);
  return r.Choked ? kUnreachable : D(r.MethodDrop);
}

// Psi: the static pressure of the climb, at the liquid's density or the gas's
// inlet density.
float StaticPressureOf(const EngineeringRow& row, const Road& road, const P& p) {
  if (row.ElevationChange == 0) return 0;
  return flow::StaticPressure(road.Line->Density(p), row.ElevationChange);
}

// Everything the result columns show, at the point computed last.
void FinishResults(const EngineeringRow& row, const Road& road, const P& p, EngineeringResults& r) {
  const LineFlow& line = *road.Line;
  r.StaticPressure = StaticPressureOf(row, road, p);
  float friction = 0;
  if (line.Fluid == FluidKind::Liquid) {
    friction = line.FrictionDrop(p);
  } else {
    GasMethodFigures(row, line, p, true, r);
    friction = r.MethodDrop;
  }
  r.TotalDifference =
      StoreFloat(D(friction) + r.StaticPressure, Quantity{"total pressure difference"});
  const bool inLength = row.Charge.Method == flow::FittingsMethod::EquivalentLength;
  if (flow::ChargesVelocityHeads(row.Charge) || (inLength && row.TableDiameters != 0)) {
    // Everything beyond the straight pipe as K: the form's fittings at the
    // line's own friction factor, f L/D, beside what is charged in velocity
    // heads; and the part of the road's drop it adds, its diameters at the
    // gradient.
    r.HasFittings = true;
    const double lengthK = inLength ? D(p.FrictionFactor) * D(row.TableDiameters) : 0;
    r.FittingsResistance =
        StoreFloat(lengthK + D(LineResistanceAt(row, p)), Quantity{"resistance coefficient K"});
    const float heads = flow::DiametersOfResistance(r.FittingsResistance, p.FrictionFactor);
    r.FittingsDrop = StoreFloat(
        D(p.PressureGradient) * D(heads) * D(p.InsideDiameter) * D(kFeetPerInch) / D(kPercent),
        kFittingsDrop);
  }
  if (line.Fluid != FluidKind::Liquid) return;
  if (row.HoldAbove != 0) {
    AddNote(r, "hold the line above " +
                   Amount(row, row.HoldAbove, flow::UnitQuantity::Pressure, true) + ": water at " +
                   Amount(row, p.Temperature, flow::UnitQuantity::Temperature) + " boils below it");
  }
  r.TotalHead = flow::PressureHead(r.TotalDifference, line.Density(p));
  if (const std::optional<float> spare = flow::GravitySpare(r.TotalDifference)) {
    // A line that falls more than its friction takes needs no pump.
    AddNote(r, "the line flows by gravity with " +
                   Amount(row, *spare, flow::UnitQuantity::Pressure) + " to spare at this flow");
    return;
  }
  if (p.PumpEfficiency != 0) {
    r.TotalPumpHorsepower = line.PumpHorsepowerFor(p, r.TotalDifference);
    r.TotalYearlyCost = line.YearlyCostOf(p, r.TotalPumpHorsepower);
  }
}

// ---- Solving -------------------------------------------------------------

float P::*SolvedField(SolveFor solve, const Road& road, const P& p) {
  if (solve == SolveFor::Length) return &P::LineLength;
  return road.Line->FlowField(p);
}

const char* SolvedName(SolveFor solve) {
  return solve == SolveFor::Length ? "line length" : "flow rate";
}

// Where the search for a flow or length starts: from the friction drop at
// 100, the friction drop taken as rising with the square of the flow and in
// proportion to the length.
template <class Residual>
float FirstGuess(SolveFor solve, Residual& residual, double staticPsi, double target) {
  constexpr float kStart = 100;
  const double friction = residual(kStart) + target - staticPsi;
  const double wanted = target - staticPsi;
  if (!(friction > 0) || !(wanted > 0) || !std::isfinite(friction)) return kStart;
  const double ratio = wanted / friction;
  const double guess = kStart * (solve == SolveFor::Flow ? std::sqrt(ratio) : ratio);
  return guess > 1e-30 && guess < 1e30 ? static_cast<float>(guess) : kStart;
}

// The row's flow or length in its units, for a message: "1065.87 SCFM".
std::string SolvedFigure(const EngineeringRow& row, const Road& road, const P& p, float value) {
  if (row.Solve == SolveFor::Length) return Amount(row, value, flow::UnitQuantity::Length);
  const flow::UnitQuantity unit =
      road.FlowUnit != nullptr ? road.FlowUnit(p) : flow::UnitQuantity::None;
  return Amount(row, value, unit);
}

// Whether the row's drop is the road's friction drop along the length (a
// liquid's, a gas's at its inlet density), so that a length is worked out
// from the gradient.
bool LengthFromGradient(const EngineeringRow& row, const Road& road) {
  return row.Solve == SolveFor::Length && road.Line->DropAlongLength &&
         (road.Line->Fluid == FluidKind::Liquid || row.Method == GasMethod::InletDensity);
}

// A float's bits and back (through memcpy: the web page's standard library
// has no std::bit_cast).
std::int64_t BitsOfFloat(float x) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// The float `steps` floats above x (below, for fewer than none), a positive
// float: such floats are in the order of their bits.
float FloatsAway(float x, std::int64_t steps) {
  constexpr std::int64_t kLargest = 0x7F7FFFFF;  // the largest finite float's bits
  const auto bits =
      static_cast<std::uint32_t>(std::clamp<std::int64_t>(BitsOfFloat(x) + steps, 1, kLargest));
  float away = 0;
  std::memcpy(&away, &bits, sizeof away);
  return away;
}

// The line length of a drop that is the gradient over the total length: the
// drop asked for less the climb's static pressure over the gradient per foot
// (from the calculation at any length: neither it nor the fittings'
// equivalent length depends on the length) is the total length, and the line
// length is that less the equivalent length. The drop of that float length
// lies a rounding or two from the one asked for; the search over the floats
// around it (steps doubling away from it until the residual changes sign,
// then halving between) ends where the search from a bracket ends, on the
// neighbouring floats where the residual changes sign and the one of them
// whose residual is nearer zero, the lower at equal distances (or on a
// residual of zero). Nothing when no length is there (the fittings or the
// climb alone take more) or a residual is none (a gas line that chokes): the
// search from a bracket then says why.
template <class Residual>
std::optional<float> LengthByGradient(const P& p, Residual& residual, double staticPsi,
                                      double target) {
  constexpr double kGradientFeet = 100;  // a gradient is psi per 100 ft
  constexpr int kMostDoublings = 40;
  residual(p.LineLength);  // at the stand-in length: the gradient, the equivalent length
  const double length =
      (target - staticPsi) * kGradientFeet / D(p.PressureGradient) - D(p.EquivalentLength);
  if (!(length > 0 && length < 3.0e38)) return std::nullopt;
  auto x = static_cast<float>(length);  // on one side of the sign change, with its residual
  double at = residual(x);
  if (!std::isfinite(at)) return std::nullopt;
  if (at == 0) return x;
  const std::int64_t away = at < 0 ? 1 : -1;  // the residual rises with the length
  float y = x;                                // and on the other side, or on a zero
  double there = at;
  for (std::int64_t steps = 1;; steps *= 2) {
    if (steps > (std::int64_t{1} << kMostDoublings)) return std::nullopt;
    y = FloatsAway(x, away * steps);
    there = residual(y);
    if (!std::isfinite(there)) return std::nullopt;
    if (there == 0 || (there < 0) != (at < 0)) break;
    if (y == x) return std::nullopt;  // at the end of the floats
    x = y;
    at = there;
  }
  for (;;) {
    const std::int64_t apart = BitsOfFloat(y) - BitsOfFloat(x);
    if (apart == 1 || apart == -1) break;
    const float mid = FloatsAway(x, apart / 2);
    const double value = residual(mid);
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0 || (value < 0) != (at < 0)) {
      y = mid;
      there = value;
    } else {
      x = mid;
      at = value;
    }
  }
  if (std::fabs(there) != std::fabs(at)) return std::fabs(there) < std::fabs(at) ? y : x;
  return std::min(x, y);
}

// The flow or length whose pressure difference is the one asked for. A gas
// line carries the flow only below the flow or the length where it chokes (or
// where its drop reaches the inlet pressure): a drop beyond the one it takes
// there is refused, naming it.
std::optional<RowError> SolveForDrop(const EngineeringRow& row, const Road& road, P& p,
                                     EngineeringResults& r) {
  float P::*field = SolvedField(row.Solve, road, p);
  const double staticPsi = StaticPressureOf(row, road, p);
  const double target = row.PressureDrop;
  const auto residual = [&](float x) {
    p.*field = x;
    try {
      CalculateAt(row, road, p);
      return FrictionDrop(row, road, p, r) + staticPsi - target;
    } catch (const ArithmeticFailure&) {
      return kUnreachable;  // beyond what a float holds: far above any drop asked for
    }
  };
  const auto asked = [&row] {
    return "no " + std::string(SolvedName(row.Solve)) + " gives a pressure drop of " +
           Amount(row, row.PressureDrop, flow::UnitQuantity::Pressure);
  };
  // The drop at x, everything of the row computed there.
  const auto reachedAt = [&](float x) {
    p.*field = x;
    CalculateAt(row, road, p);
    return FrictionDrop(row, road, p, r) + staticPsi;
  };
  const auto close = [target](double reached) {
    return std::fabs(reached - target) <= 1e-4 * std::fabs(target) + 1e-6;
  };
  if (LengthFromGradient(row, road)) {
    const std::optional<float> length = LengthByGradient(p, residual, staticPsi, target);
    if (length && close(reachedAt(*length))) return std::nullopt;
  }
  const std::optional<flow::Bracket> bracket =
      flow::FindBracket(residual, FirstGuess(row.Solve, residual, staticPsi, target), 1.1);
  if (!bracket) return RowError{"pressure_drop", asked()};
  const float root = flow::RootInBracket(residual, *bracket);
  double reached = reachedAt(root);
  if (close(reached)) return std::nullopt;
  // Just past the root: a line that no longer carries the flow there chokes
  // (or, by a pipeline equation, has no outlet pressure left); the figures
  // are then those at the root again.
  const bool beyond = std::isinf(residual(std::nextafter(root, 3.0e38f)));
  reached = reachedAt(root);
  if (beyond && std::isfinite(reached)) {
    const bool pipeline =
        r.MethodUsed >= GasMethod::Weymouth && r.MethodUsed <= GasMethod::PanhandleB;
    return RowError{"pressure_drop",
                    asked() +
                        (pipeline ? ": the outlet pressure falls to " +
                                        Amount(row, 0, flow::UnitQuantity::Pressure, true) + " at "
                                  : ": the line chokes at ") +
                        SolvedFigure(row, road, p, root) + ", where its drop is " +
                        Amount(row, reached, flow::UnitQuantity::Pressure) +
                        ", the largest it can take"};
  }
  // The laminar and turbulent friction factors meet with a step at a Reynolds
  // number of 2000 (and `auto` changes its method at 10 and 40 % of loss): a
  // drop inside the step is reached by no flow.
  return RowError{"pressure_drop", asked() + ": the drop steps past it at " +
                                       Amount(row, reached, flow::UnitQuantity::Pressure)};
}

// The first limit the computed point breaks, with the figure that breaks it
// and its unit; a null column when the line does not carry the flow.
struct BrokenLimit {
  const char* Column;
  float Value;
  float Limit;
  flow::UnitQuantity Quantity;  // of the figures; None for a per cent
  const char* Unit;             // of a per cent
};

std::optional<BrokenLimit> FirstBrokenLimit(const EngineeringRow& row, const Road& road, const P& p,
                                            EngineeringResults& r) {
  const double friction = FrictionDrop(row, road, p, r);
  if (std::isinf(friction)) return BrokenLimit{nullptr, 0, 0, flow::UnitQuantity::None, ""};
  const double drop = friction + StaticPressureOf(row, road, p);
  struct Check {
    const char* Column;
    float Limit;
    double Value;
    flow::UnitQuantity Quantity;
    const char* Unit;
  };
  const bool gas = LineOfGas(road);
  // A gas is fastest at the outlet, where the method gives one.
  const bool outlet = gas && r.HasOutlet;
  const double velocity = outlet ? r.OutletVelocity : p.Velocity;
  const double sonic = outlet ? r.OutletSonicPercent : gas ? road.Line->SonicPercent(p) : 0;
  const Check checks[] = {
      {"max_pressure_gradient", row.MaxPressureGradient, p.PressureGradient,
       flow::UnitQuantity::Gradient, ""},
      {"max_velocity", row.MaxVelocity, velocity, flow::UnitQuantity::Velocity, ""},
      {"max_pressure_drop", row.MaxPressureDrop, drop, flow::UnitQuantity::Pressure, ""},
      {"max_loss_percent", gas ? row.MaxLossPercent : 0, gas ? drop * kPercent / p.Pressure : 0,
       flow::UnitQuantity::None, "% of the inlet pressure"},
      {"max_sonic_percent", gas ? row.MaxSonicPercent : 0, sonic, flow::UnitQuantity::None,
       "% of sonic"},
  };
  for (const Check& c : checks) {
    if (c.Limit != 0 && !(c.Value <= c.Limit)) {
      return BrokenLimit{c.Column, Clamped(c.Value), c.Limit, c.Quantity, c.Unit};
    }
  }
  return std::nullopt;
}

// The limits at a bore: nothing when the line carries the flow and meets them
// all.
std::optional<BrokenLimit> TryBore(const EngineeringRow& row, const Road& road, float bore, P& p,
                                   EngineeringResults& r) {
  p.InsideDiameter = bore;
  try {
    CalculateAt(row, road, p);
  } catch (const ArithmeticFailure&) {
    return BrokenLimit{"max_velocity", std::numeric_limits<float>::infinity(), row.MaxVelocity,
                       flow::UnitQuantity::Velocity, ""};
  }
  return FirstBrokenLimit(row, road, p, r);
}

// Inches: the smallest bore beyond the table's largest that carries the flow
// and meets the limits, to 0.1 %; nothing up to 100 times the largest.
std::optional<float> BoreThatWould(const EngineeringRow& row, const Road& road, float largest, P& p,
                                   EngineeringResults& r) {
  double low = largest;
  double high = largest;
  do {
    low = high;
    high *= 2;
    if (high > 100.0 * largest) return std::nullopt;
  } while (TryBore(row, road, static_cast<float>(high), p, r));
  while (high - low > 1e-3 * high) {
    const double mid = (low + high) / 2;
    (TryBore(row, road, static_cast<float>(mid), p, r) ? low : high) = mid;
  }
  return static_cast<float>(high);
}

// The smallest size of the schedule that carries the flow and meets every
// limit, by bisection over the sizes the schedule has (the figures the limits
// bound fall as the pipe grows, and a larger pipe carries what a smaller one
// does).
std::optional<RowError> SolveForDiameter(EngineeringRow& row, const Road& road, P& p,
                                         EngineeringResults& r) {
  const flow::Schedule schedule = row.Schedule.value_or(kDefaultSchedule);
  std::array<int, flow::kNominalSizeCount> sizes{};
  int count = 0;
  for (int i = 0; i < flow::kNominalSizeCount; ++i) {
    if (flow::PipeAt(i, schedule)) sizes[static_cast<std::size_t>(count++)] = i;
  }
  const auto sizeAt = [&](int position) {
    const int size = sizes[static_cast<std::size_t>(position)];
    row.NominalSize = flow::NominalSizeAt(size);  // the 3-K method's size
    return flow::PipeInsideDiameter(*flow::PipeAt(size, schedule));
  };
  const auto boreOf = [&](int position) {
    return flow::PipeInsideDiameter(
        *flow::PipeAt(sizes[static_cast<std::size_t>(position)], schedule));
  };
  const int largest = sizes[static_cast<std::size_t>(count - 1)];
  const std::string front = "no size of schedule " + std::string(flow::ScheduleName(schedule));
  const std::string largestText =
      "the largest, " + flow::NominalSizeText(flow::NominalSizeAt(largest)) + " in, ";
  if (const auto broken = TryBore(row, road, sizeAt(count - 1), p, r)) {
    row.NominalSize.reset();
    if (broken->Column == nullptr) {
      const std::optional<float> would = BoreThatWould(row, road, boreOf(count - 1), p, r);
      return RowError{
          "solve",
          front + " carries the flow: " + largestText +
              (r.MethodUsed >= GasMethod::Weymouth && r.MethodUsed <= GasMethod::PanhandleB
                   ? "has no outlet pressure left"
                   : "chokes") +
              (would ? "; a bore of " + Amount(row, *would, flow::UnitQuantity::SmallLength) +
                           " would carry it"
                     : "; no bore up to 100 times it would")};
    }
    const auto figure = [&](float value) {
      return broken->Quantity == flow::UnitQuantity::None ? Figure(value) + " " + broken->Unit
                                                          : Amount(row, value, broken->Quantity);
    };
    return RowError{broken->Column, front + " meets the limits: " + largestText + "gives " +
                                        figure(broken->Value) + " against " +
                                        figure(broken->Limit)};
  }
  int low = -1;          // the positions below `high` known to fail
  int high = count - 1;  // a position known to meet the limits
  while (high - low > 1) {
    const int mid = (low + high) / 2;
    const bool meets = !TryBore(row, road, sizeAt(mid), p, r);
    (meets ? high : low) = mid;
  }
  p.InsideDiameter = sizeAt(high);
  CalculateAt(row, road, p);
  return std::nullopt;
}

// ---- Preparing -----------------------------------------------------------

std::optional<RowError> PreparePipe(EngineeringRow& row, const GivenInputs& given, P& p) {
  if (row.Solve == SolveFor::Diameter) {
    if (given.InsideDiameter || row.NominalSize) {
      return RowError{"solve",
                      "solve=diameter chooses the pipe: no inside_diameter "
                      "or nominal_size on the row"};
    }
    if (row.MaxPressureGradient == 0 && row.MaxVelocity == 0 && row.MaxPressureDrop == 0 &&
        row.MaxLossPercent == 0 && row.MaxSonicPercent == 0) {
      return RowError{"solve",
                      "solve=diameter needs a limit: max_pressure_gradient, "
                      "max_velocity, max_pressure_drop, max_loss_percent or "
                      "max_sonic_percent"};
    }
    p.InsideDiameter = 1;  // the search sets it
    return std::nullopt;
  }
  if (!row.NominalSize) {
    if (row.Schedule) {
      return RowError{"schedule", "a schedule goes with a nominal_size (or solve=diameter)"};
    }
    return std::nullopt;
  }
  if (given.InsideDiameter) {
    return RowError{"nominal_size",
                    "inside_diameter and nominal_size both give the pipe: give one"};
  }
  const flow::Schedule schedule = row.Schedule.value_or(kDefaultSchedule);
  const std::optional<int> index = flow::NominalSizeIndex(*row.NominalSize);
  const auto pipe = index ? flow::PipeAt(*index, schedule) : std::nullopt;
  if (!pipe) {
    const bool stainless = schedule >= flow::Schedule::S5S;
    return RowError{"nominal_size", "ASME " + std::string(stainless ? "B36.19M" : "B36.10M") +
                                        " has no " + Figure(*row.NominalSize) +
                                        " in pipe in schedule " + flow::ScheduleName(schedule)};
  }
  p.InsideDiameter = flow::PipeInsideDiameter(*pipe);
  return std::nullopt;
}

std::string RangeText(const EngineeringRow& row, float low, float high) {
  const flow::UnitQuantity t = flow::UnitQuantity::Temperature;
  return (row.Si ? Figure(flow::ToSi(t, low)) : Figure(low)) + " to " + Amount(row, high, t);
}

std::optional<RowError> PrepareFluid(EngineeringRow& row, const Road& road,
                                     const GivenInputs& given, P& p) {
  if (row.Fluid == FluidChoice::Given) return std::nullopt;
  const bool water = row.Fluid == FluidChoice::Water;
  const std::string name = water ? "water" : "air";
  if (LineOfLiquid(road) != water) {
    return RowError{"fluid", name + " is a fluid of the " + (water ? "liquid" : "gas") + " road"};
  }
  if (given.SpecificGravity || given.Viscosity) {
    return RowError{"fluid", "fluid " + name +
                                 " gives the specific_gravity and the viscosity: "
                                 "not those columns as well"};
  }
  if (!given.Temperature) {
    return RowError{"temperature", "fluid " + name +
                                       " takes its properties from the temperature, and "
                                       "the row gives none"};
  }
  const float low = water ? flow::kWaterLowestTemperature : flow::kAirLowestTemperature;
  const float high = water ? flow::kWaterHighestTemperature : flow::kAirHighestTemperature;
  if (!(p.Temperature >= low && p.Temperature <= high)) {
    return RowError{"temperature", name + " properties are for " + RangeText(row, low, high)};
  }
  if (!water) {
    p.SpecificGravity = 1;
    p.Viscosity = flow::AirViscosity(p.Temperature);
    return std::nullopt;
  }
  if (given.Pressure && !(*given.Pressure <= flow::kWaterHighestPressure)) {
    return RowError{"pressure", "water properties are for pressures up to " +
                                    Amount(row, flow::kWaterHighestPressure,
                                           flow::UnitQuantity::Pressure, true)};
  }
  const flow::WaterLineProperties properties =
      flow::WaterPropertiesAt(p.Temperature, given.Pressure);
  const flow::UnitQuantity pressure = flow::UnitQuantity::Pressure;
  const std::string hot =
      "water at " + Amount(row, p.Temperature, flow::UnitQuantity::Temperature) + " boils below " +
      Amount(row, properties.SaturationPressure, pressure, true);
  if (properties.Boils) {
    return RowError{"pressure", hot + ", above the " +
                                    Amount(row, *given.Pressure, pressure, true) + " of the row"};
  }
  if (!given.Pressure && properties.SaturationPressure > kAtmosphere) {
    row.HoldAbove = properties.SaturationPressure;
  }
  p.SpecificGravity = properties.SpecificGravity;
  p.Viscosity = properties.Viscosity;
  return std::nullopt;
}

std::optional<RowError> PrepareSolved(const EngineeringRow& row, const Road& road,
                                      const GivenInputs& given, P& p) {
  if (row.Solve != SolveFor::Flow && row.Solve != SolveFor::Length) {
    if (row.HasPressureDrop) {
      return RowError{"pressure_drop",
                      "a pressure drop is asked for by solve=flow or solve=length"};
    }
    return std::nullopt;
  }
  const bool flowSolved = row.Solve == SolveFor::Flow;
  if (flowSolved ? given.FlowRate : given.LineLength) {
    return RowError{
        flowSolved ? "flow_rate" : "line_length",
        std::string("solve=") + (flowSolved ? "flow" : "length") + " finds it: leave it empty"};
  }
  if (!row.HasPressureDrop) {
    const char* what = flowSolved ? "flow" : "length";
    return RowError{"pressure_drop", std::string("solve=") + what +
                                         " needs the pressure drop the " + what + " is to give"};
  }
  if (!(row.PressureDrop > 0) && !(row.ElevationChange < 0)) {
    return RowError{"pressure_drop",
                    "a pressure drop of zero or below is reached only by a line that "
                    "falls (elevation_change below 0)"};
  }
  p.*SolvedField(row.Solve, road, p) = 1;  // the search sets it
  return std::nullopt;
}

// The name of a handbook method of the fittings, for a message.
const char* FittingsMethodName(flow::FittingsMethod method) {
  return method == flow::FittingsMethod::Hooper ? "Hooper's 2-K method" : "Darby's 3-K method";
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The resistances the row charges in velocity heads, the fittings' constants
// summed over their counts.
std::optional<RowError> PrepareFittings(EngineeringRow& row, const GivenInputs& given, const P& p) {
  if (row.LineEntrance == flow::Entrance::Rounded && !(row.RoundingOverDiameter > 0)) {
    return RowError{"entrance_r_d",
                    "a rounded entrance needs its rounding radius over the diameter"};
  }
  if (row.RoundingOverDiameter != 0 && row.LineEntrance != flow::Entrance::Rounded) {
    return RowError{"entrance_r_d", "a rounding radius goes with entrance=rounded"};
  }
  row.Charge = flow::FittingsCharge{.Method = row.FittingsBy,
                                    .LineEntrance = row.LineEntrance,
                                    .RoundingOverDiameter = row.RoundingOverDiameter,
                                    .Exit = row.Exit,
                                    .ExtraK = row.ExtraK};
  row.TableDiameters = p.EquivalentDiameters;
  switch (row.FittingsBy) {
    case flow::FittingsMethod::EquivalentLength:
      return std::nullopt;
    case flow::FittingsMethod::Crane:
      // K = f_T sum n L/D: the equivalent diameters as read, from the table
      // or given as one figure.
      row.Charge.SumLD = p.EquivalentDiameters;
      return std::nullopt;
    case flow::FittingsMethod::Hooper:
    case flow::FittingsMethod::Darby:
      break;
  }
  std::array<std::string, kFittingSlots> names;
  std::array<float, kFittingSlots> lengthOverDiameter{};
  flow::FillFittingTable(names, lengthOverDiameter);
  const std::array<float, kFittingSlots> none{};
  const std::array<float, kFittingSlots>& counts =
      given.FittingCounts != nullptr ? *given.FittingCounts : none;
  if (const std::optional<int> slot =
          flow::SumFittingConstants(row.Charge, counts, lengthOverDiameter)) {
    return RowError{"fittings", "fitting " + std::to_string(*slot) + ", " +
                                    WithoutTrailingBlanks(names[static_cast<std::size_t>(*slot)]) +
                                    ", has no constants in " + FittingsMethodName(row.FittingsBy)};
  }
  if (row.Charge.SumK1 == 0 && p.EquivalentDiameters != 0) {
    return RowError{"equivalent_diameters",
                    std::string(FittingsMethodName(row.FittingsBy)) +
                        " charges each fitting of the fittings column by its constants, "
                        "not a sum of equivalent diameters"};
  }
  return std::nullopt;
}

std::optional<RowError> GasColumnsOnLiquid(const EngineeringRow& row, const Road& road) {
  if (!LineOfLiquid(road)) return std::nullopt;
  if (row.Method != GasMethod::InletDensity) {
    return RowError{"gas_method", "a column of gas lines"};
  }
  if (row.MaxLossPercent != 0 || row.MaxSonicPercent != 0) {
    return RowError{row.MaxLossPercent != 0 ? "max_loss_percent" : "max_sonic_percent",
                    "a limit of gas lines"};
  }
  return std::nullopt;
}

// The first engineering column whose value the row sets, or null.
const char* FirstColumnUsed(const EngineeringRow& row) {
  const struct {
    const char* Column;
    bool Used;
  } columns[] = {
      {"solve", row.Solve != SolveFor::PressureDrop},
      {"nominal_size", row.NominalSize.has_value()},
      {"schedule", row.Schedule.has_value()},
      {"pressure_drop", row.HasPressureDrop || row.PressureDrop != 0},
      {"max_pressure_gradient", row.MaxPressureGradient != 0},
      {"max_velocity", row.MaxVelocity != 0},
      {"max_pressure_drop", row.MaxPressureDrop != 0},
      {"max_loss_percent", row.MaxLossPercent != 0},
      {"max_sonic_percent", row.MaxSonicPercent != 0},
      {"elevation_change", row.ElevationChange != 0},
      {"gas_method", row.Method != GasMethod::InletDensity},
      {"pipeline_efficiency", row.PipelineEfficiency != 1},
      {"fluid", row.Fluid != FluidChoice::Given},
      {"fittings_method", row.FittingsBy != flow::FittingsMethod::EquivalentLength},
      {"entrance", row.LineEntrance != flow::Entrance::None},
      {"entrance_r_d", row.RoundingOverDiameter != 0},
      {"exit", row.Exit},
      {"extra_k", row.ExtraK != 0},
  };
  for (const auto& column : columns) {
    if (column.Used) return column.Column;
  }
  return nullptr;
}

}  // namespace

std::optional<RowError> PrepareEngineeringRow(EngineeringRow& row, const Road& road,
                                              const GivenInputs& given, P& p) {
  if (road.Line == nullptr) {
    if (const char* column = FirstColumnUsed(row)) {
      return RowError{column,
                      "a column of pipe lines; the " + std::string(road.Name) + " road has none"};
    }
    return std::nullopt;
  }
  if (auto error = GasColumnsOnLiquid(row, road)) return error;
  if (auto error = PreparePipe(row, given, p)) return error;
  if (auto error = PrepareFluid(row, road, given, p)) return error;
  if (auto error = PrepareFittings(row, given, p)) return error;
  return PrepareSolved(row, road, given, p);
}

std::optional<RowError> SolveEngineeringRow(EngineeringRow& row, const Road& road, P& p,
                                            EngineeringResults& results, bool withResults) {
  results = EngineeringResults{};
  std::optional<RowError> error;
  switch (row.Solve) {
    case SolveFor::PressureDrop:
      CalculateAt(row, road, p);
      break;
    case SolveFor::Diameter:
      error = SolveForDiameter(row, road, p, results);
      break;
    case SolveFor::Flow:
    case SolveFor::Length:
      error = SolveForDrop(row, road, p, results);
      break;
  }
  if (error) return error;
  if (row.NominalSize) results.NominalText = flow::NominalSizeText(*row.NominalSize);
  if (withResults && road.Line != nullptr) FinishResults(row, road, p, results);
  return std::nullopt;
}

}  // namespace torvex
