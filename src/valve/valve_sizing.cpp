#include "valve/valve_sizing.h"

#include <algorithm>
#include <cmath>

#include "core/arithmetic.h"

namespace torvex::valve {

namespace {

constexpr Quantity kCoefficient{"valve flow coefficient",
                                "flow rate, inlet pressure, outlet pressure"};
constexpr Quantity kFactor{"valve piping factors", "valve size, pipe sizes"};
constexpr Quantity kReynolds{"valve Reynolds number", "flow rate, viscosity"};
constexpr Quantity kFluid{"valve fluid properties", "pressures, temperature, gas properties"};
constexpr Quantity kFlow{"flow through the valve", "rated Cv, pressures"};

// Above it the flow is turbulent and FR = 1.
constexpr double kTurbulentReynolds = 10000;
// The standard's step of the non-turbulent iteration: Ci raised by 30 %.
constexpr float kStep = 1.3f;
constexpr int kMostPasses = 200;

double Squared(double v) {
  return v * v;
}

// True when a pipe other than the valve's size is on that side.
bool HasFitting(float valveSize, float pipe) {
  return pipe != 0 && pipe != valveSize;
}

// The fittings' loss coefficients of a duty: the sum and the upstream part.
struct Zetas {
  float Sum = 0;
  float Inlet = 0;
};

Zetas FittingZetas(const ValveDuty& duty) {
  Zetas z;
  double sum = 0;
  double inlet = 0;
  if (HasFitting(duty.ValveSize, duty.UpstreamPipe)) {
    inlet = D(InletReducerCoefficient(duty.ValveSize, duty.UpstreamPipe)) +
            D(BernoulliCoefficient(duty.ValveSize, duty.UpstreamPipe));
    sum += inlet;
  }
  if (HasFitting(duty.ValveSize, duty.DownstreamPipe)) {
    sum += D(OutletExpanderCoefficient(duty.ValveSize, duty.DownstreamPipe)) -
           D(BernoulliCoefficient(duty.ValveSize, duty.DownstreamPipe));
  }
  z.Sum = StoreFloat(sum, kFactor);
  z.Inlet = StoreFloat(inlet, kFactor);
  return z;
}

bool DutyHasFittings(const ValveDuty& duty) {
  return HasFitting(duty.ValveSize, duty.UpstreamPipe) ||
         HasFitting(duty.ValveSize, duty.DownstreamPipe);
}

float Pipe(const ValveDuty& duty) {
  return duty.UpstreamPipe != 0 ? duty.UpstreamPipe : duty.ValveSize;
}

// A gas's mass flow from a flow in the duty's basis.
float GasMass(const ValveUnits& units, const ValveDuty& duty, float flow) {
  return duty.VolumeFlow ? GasMassFlow(units, flow, duty.MolecularWeight) : flow;
}

float RevFlow(const ValveUnits& units, const ValveDuty& duty, float flow) {
  if (duty.Kind == Service::Liquid) return flow;
  return GasVolumeFlow(units, GasMass(units, duty, flow),
                       GasDensity(units, duty.InletPressure, duty.MolecularWeight,
                                  duty.Compressibility, duty.Temperature));
}

float Drop(const ValveDuty& duty) {
  return StoreFloat(D(duty.InletPressure) - D(duty.OutletPressure), kCoefficient);
}

// The factors of a duty at a flow coefficient c in turbulent flow: FP, FLP,
// xTP and what follows from them (the choked limit, Y), and the C they give.
ValveFactors TurbulentFactors(const ValveUnits& units, const ValveDuty& duty, float c) {
  ValveFactors f;
  f.Fittings = DutyHasFittings(duty);
  const Zetas z = f.Fittings ? FittingZetas(duty) : Zetas{};
  f.FP = f.Fittings ? PipingGeometryFactor(units, z.Sum, c, duty.ValveSize) : 1.0f;
  if (duty.Kind == Service::Liquid) {
    f.FF = CriticalPressureRatioFactor(duty.VapourPressure, duty.CriticalPressure);
    f.FLP =
        f.Fittings ? CombinedRecoveryFactor(units, duty.FL, z.Inlet, c, duty.ValveSize) : duty.FL;
    f.ChokedDrop = ChokedPressureDrop(f.FLP, f.FP, duty.InletPressure, f.FF, duty.VapourPressure);
    const float drop = Drop(duty);
    f.Choked = drop >= f.ChokedDrop;
    f.Coefficient =
        f.Choked ? ChokedLiquidCoefficient(units, duty.Flow, duty.SpecificGravity,
                                           duty.InletPressure, f.FF, duty.VapourPressure, f.FLP)
                 : LiquidCoefficient(units, duty.Flow, duty.SpecificGravity, drop, f.FP);
  } else {
    f.Fgamma = SpecificHeatRatioFactor(duty.SpecificHeatRatio);
    f.X = PressureDifferentialRatio(duty.InletPressure, duty.OutletPressure);
    f.XTP = f.Fittings
                ? CombinedPressureRatioFactor(units, duty.XT, f.FP, z.Inlet, c, duty.ValveSize)
                : duty.XT;
    f.ChokedX = StoreFloat(D(f.Fgamma) * D(f.XTP), kFactor);
    f.Choked = f.X >= f.ChokedX;
    f.Y = ExpansionFactor(f.X, f.ChokedX);
    const float x = std::min(f.X, f.ChokedX);
    f.Coefficient =
        duty.VolumeFlow
            ? GasVolumeCoefficient(units, duty.Flow, duty.InletPressure, f.Y, x, duty.Temperature,
                                   duty.Compressibility, duty.MolecularWeight, f.FP)
            : GasCoefficient(units, duty.Flow, duty.InletPressure, f.Y, x, duty.Temperature,
                             duty.Compressibility, duty.MolecularWeight, f.FP);
  }
  return f;
}

// The C of a duty in non-turbulent flow with FR = 1 (no fittings).
float NonTurbulentCoefficient(const ValveUnits& units, const ValveDuty& duty) {
  return duty.Kind == Service::Liquid
             ? LiquidCoefficient(units, duty.Flow, duty.SpecificGravity, Drop(duty), 1)
             : NonTurbulentGasCoefficient(units, GasMass(units, duty, duty.Flow),
                                          duty.InletPressure, duty.OutletPressure, duty.Temperature,
                                          duty.MolecularWeight);
}

float ReynoldsAt(const ValveUnits& units, const ValveDuty& duty, float flow, float c) {
  return ValveReynoldsNumber(units, duty.Fd, RevFlow(units, duty, flow), duty.KinematicViscosity, c,
                             duty.FL, Pipe(duty));
}

// The liquid's figures that hold in any regime: FF, the choked drop without
// fittings, flashing and cavitation.
void MarkLiquid(const ValveDuty& duty, ValveFactors& f) {
  if (duty.Kind != Service::Liquid) return;
  if (!f.Fittings || !f.Turbulent) {
    f.FLP = duty.FL;
    f.FF = CriticalPressureRatioFactor(duty.VapourPressure, duty.CriticalPressure);
    f.ChokedDrop = ChokedPressureDrop(duty.FL, 1, duty.InletPressure, f.FF, duty.VapourPressure);
  }
  f.Flashing = duty.OutletPressure <= duty.VapourPressure;
  // The vena contracta pressure by FL's definition, p1 - dp / FLP^2 (with FP).
  const double drop = D(duty.InletPressure) - D(duty.OutletPressure);
  const double venaContracta = D(duty.InletPressure) - drop * Squared(D(f.FP)) / Squared(D(f.FLP));
  f.Cavitation = !f.Flashing && !f.Choked && venaContracta <= D(duty.VapourPressure);
}

}  // namespace

float CriticalPressureRatioFactor(float vapourPressure, float criticalPressure) {
  return StoreFloat(0.96 - 0.28 * std::sqrt(D(vapourPressure) / D(criticalPressure)), kFluid);
}

float ChokedPressureDrop(float flp, float fp, float inletPressure, float ff, float vapourPressure) {
  return StoreFloat(Squared(D(flp) / D(fp)) * (D(inletPressure) - D(ff) * D(vapourPressure)),
                    kFactor);
}

float SpecificHeatRatioFactor(float specificHeatRatio) {
  return StoreFloat(D(specificHeatRatio) / 1.40, kFluid);
}

float PressureDifferentialRatio(float inletPressure, float outletPressure) {
  return StoreFloat((D(inletPressure) - D(outletPressure)) / D(inletPressure), kFluid);
}

float ExpansionFactor(float x, float chokedX) {
  return StoreFloat(1 - std::min(D(x), D(chokedX)) / (3 * D(chokedX)), kFactor);
}

float InletReducerCoefficient(float valveSize, float pipe) {
  return StoreFloat(0.5 * Squared(1 - Squared(D(valveSize) / D(pipe))), kFactor);
}

float OutletExpanderCoefficient(float valveSize, float pipe) {
  return StoreFloat(Squared(1 - Squared(D(valveSize) / D(pipe))), kFactor);
}

float BernoulliCoefficient(float valveSize, float pipe) {
  return StoreFloat(1 - Squared(Squared(D(valveSize) / D(pipe))), kFactor);
}

float PipingGeometryFactor(const ValveUnits& units, float sumZeta, float c, float valveSize) {
  const double opening = Squared(D(c) / Squared(D(valveSize)));
  return StoreFloat(1 / std::sqrt(1 + D(sumZeta) / D(units.N2) * opening), kFactor);
}

float CombinedRecoveryFactor(const ValveUnits& units, float fl, float inletZeta, float c,
                             float valveSize) {
  const double opening = Squared(D(c) / Squared(D(valveSize)));
  return StoreFloat(D(fl) / std::sqrt(1 + Squared(D(fl)) / D(units.N2) * D(inletZeta) * opening),
                    kFactor);
}

float CombinedPressureRatioFactor(const ValveUnits& units, float xt, float fp, float inletZeta,
                                  float c, float valveSize) {
  const double opening = Squared(D(c) / Squared(D(valveSize)));
  return StoreFloat((D(xt) / Squared(D(fp))) / (1 + D(xt) * D(inletZeta) / D(units.N5) * opening),
                    kFactor);
}

float ValveReynoldsNumber(const ValveUnits& units, float fd, float volumeFlow, float nu, float c,
                          float fl, float pipe) {
  const double approach = Squared(D(fl) * D(c)) / (D(units.N2) * Squared(Squared(D(pipe)))) + 1;
  return StoreFloat(D(units.N4) * D(fd) * D(volumeFlow) / (D(nu) * std::sqrt(D(c) * D(fl))) *
                        std::pow(approach, 0.25),
                    kReynolds);
}

float ReynoldsNumberFactor(const ValveUnits& units, float fl, float c, float valveSize,
                           float reynolds) {
  if (D(reynolds) > kTurbulentReynolds) return 1;
  const double opening = D(c) / Squared(D(valveSize));
  const bool reducedTrim = opening < 0.016 * D(units.N18);
  const double n = reducedTrim ? 1 + D(units.N32) * std::pow(opening, 2.0 / 3.0)
                               : D(units.N2) / Squared(opening);
  const double laminar = 0.026 / D(fl) * std::sqrt(n * D(reynolds));
  double factor = laminar;
  if (D(reynolds) >= 10) {
    const double transitional =
        1 + 0.33 * std::sqrt(D(fl)) / std::pow(n, 0.25) * std::log10(D(reynolds) / 10000);
    factor = std::min(transitional, laminar);
  }
  return StoreFloat(std::clamp(factor, 0.0, 1.0), kReynolds);
}

float LiquidCoefficient(const ValveUnits& units, float flow, float specificGravity, float drop,
                        float fp) {
  return StoreFloat(D(flow) / (D(units.N1) * D(fp)) * std::sqrt(D(specificGravity) / D(drop)),
                    kCoefficient);
}

float ChokedLiquidCoefficient(const ValveUnits& units, float flow, float specificGravity,
                              float inletPressure, float ff, float vapourPressure, float flp) {
  const double head = D(inletPressure) - D(ff) * D(vapourPressure);
  return StoreFloat(D(flow) / (D(units.N1) * D(flp)) * std::sqrt(D(specificGravity) / head),
                    kCoefficient);
}

float GasCoefficient(const ValveUnits& units, float massFlow, float inletPressure, float y, float x,
                     float temperature, float compressibility, float molecularWeight, float fp) {
  return StoreFloat(
      D(massFlow) / (D(units.N8) * D(fp) * D(inletPressure) * D(y)) *
          std::sqrt(D(temperature) * D(compressibility) / (D(x) * D(molecularWeight))),
      kCoefficient);
}

float GasVolumeCoefficient(const ValveUnits& units, float volumeFlow, float inletPressure, float y,
                           float x, float temperature, float compressibility, float molecularWeight,
                           float fp) {
  return StoreFloat(D(volumeFlow) / (D(units.N9) * D(fp) * D(inletPressure) * D(y)) *
                        std::sqrt(D(molecularWeight) * D(temperature) * D(compressibility) / D(x)),
                    kCoefficient);
}

float NonTurbulentGasCoefficient(const ValveUnits& units, float massFlow, float inletPressure,
                                 float outletPressure, float temperature, float molecularWeight) {
  const double p1 = D(inletPressure);
  const double p2 = D(outletPressure);
  return StoreFloat(D(massFlow) / D(units.N27) *
                        std::sqrt(D(temperature) / ((p1 - p2) * (p1 + p2) * D(molecularWeight))),
                    kCoefficient);
}

float GasDensity(const ValveUnits& units, float pressure, float molecularWeight,
                 float compressibility, float temperature) {
  return StoreFloat(D(pressure) * D(molecularWeight) /
                        (D(compressibility) * D(units.GasConstant) * D(temperature)),
                    kFluid);
}

float KinematicViscosity(const ValveUnits& units, float viscosityCp, float density) {
  return StoreFloat(D(viscosityCp) * D(units.KinematicFromDensity) / D(density), kFluid);
}

float GasMassFlow(const ValveUnits& units, float standardVolumeFlow, float molecularWeight) {
  return StoreFloat(D(standardVolumeFlow) * D(molecularWeight) / D(units.StandardMolarVolume),
                    kFluid);
}

float LiquidVolumeFlow(const ValveUnits& units, float massFlow, float specificGravity) {
  return StoreFloat(
      D(massFlow) / (D(specificGravity) * D(units.WaterDensity)) * D(units.HourlyVolumeToN1Flow),
      kFluid);
}

float GasVolumeFlow(const ValveUnits& units, float massFlow, float density) {
  return StoreFloat(D(massFlow) / D(density) * D(units.HourlyVolumeToN1Flow), kFluid);
}

ValveFactors SizeValve(const ValveUnits& units, const ValveDuty& duty) {
  ValveDuty bare = duty;  // the valve alone, for the first C and the regime
  bare.UpstreamPipe = 0;
  bare.DownstreamPipe = 0;
  ValveFactors f = TurbulentFactors(units, bare, 0);
  const float first = f.Coefficient;
  f.Reynolds = ReynoldsAt(units, duty, duty.Flow, first);
  if (D(f.Reynolds) > kTurbulentReynolds) {
    if (DutyHasFittings(duty)) {
      // FP, FLP and xTP fall as C grows, so C rises pass by pass to where the
      // factors of the C found give that C again.
      float c = first;
      for (int pass = 0; pass < kMostPasses; ++pass) {
        const ValveFactors next = TurbulentFactors(units, duty, c);
        f = next;
        if (!(next.Coefficient > c)) break;
        c = next.Coefficient;
      }
      f.Reynolds = ReynoldsAt(units, duty, duty.Flow, f.Coefficient);
    }
    f.Turbulent = true;
    f.ReynoldsFactor = 1;
  } else {
    const float c = NonTurbulentCoefficient(units, duty);
    float ci = StoreFloat(D(kStep) * D(c), kCoefficient);
    float factor = 1;
    float reynolds = f.Reynolds;
    for (int pass = 0; pass < kMostPasses; ++pass) {
      reynolds = ReynoldsAt(units, duty, duty.Flow, ci);
      factor = ReynoldsNumberFactor(units, duty.FL, ci, duty.ValveSize, reynolds);
      if (factor > 0 && D(c) / D(factor) <= D(ci)) break;
      ci = StoreFloat(D(kStep) * D(ci), kCoefficient);
    }
    // The required C is the equation's, C / FR, with FR at the Ci accepted.
    f.Coefficient = StoreFloat(D(c) / D(factor), kCoefficient);
    f.Reynolds = reynolds;
    f.Turbulent = false;
    f.ReynoldsFactor = factor;
    f.Fittings = false;
    f.FP = 1;
    f.Choked = false;
    if (duty.Kind == Service::Gas) {
      f.XTP = duty.XT;
      f.ChokedX = StoreFloat(D(f.Fgamma) * D(duty.XT), kFactor);
    }
  }
  MarkLiquid(duty, f);
  return f;
}

namespace {

// The flow of a duty through c in turbulent flow, the factors at c.
double TurbulentFlow(const ValveUnits& units, const ValveDuty& duty, float c) {
  const ValveFactors f = TurbulentFactors(units, duty, c);
  // C is proportional to the flow at fixed factors: scale the duty's flow.
  return D(duty.Flow) * D(c) / D(f.Coefficient);
}

// The flow of a duty through c in non-turbulent flow with FR = 1.
double NonTurbulentFullFlow(const ValveUnits& units, const ValveDuty& duty, float c) {
  return D(duty.Flow) * D(c) / D(NonTurbulentCoefficient(units, duty));
}

}  // namespace

float FlowThroughValve(const ValveUnits& units, const ValveDuty& duty, float c) {
  ValveDuty probe = duty;
  probe.Flow = 1;  // the coefficients scale with the flow
  const float turbulent = StoreFloat(TurbulentFlow(units, probe, c), kFlow);
  if (D(ReynoldsAt(units, duty, turbulent, c)) > kTurbulentReynolds) return turbulent;
  // Non-turbulent: the flow q at which q = FR(Rev(q)) q_full, by bisection on
  // (0, q_full]; FR rises with the flow.
  const double full = NonTurbulentFullFlow(units, probe, c);
  double low = 0;
  double high = full;
  for (int pass = 0; pass < kMostPasses && high - low > 1e-9 * high; ++pass) {
    const double mid = 0.5 * (low + high);
    const float q = StoreFloat(mid, kFlow);
    const float fr =
        ReynoldsNumberFactor(units, duty.FL, c, duty.ValveSize, ReynoldsAt(units, duty, q, c));
    if (mid - D(fr) * full < 0) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return StoreFloat(0.5 * (low + high), kFlow);
}

std::optional<float> DropThroughValve(const ValveUnits& units, const ValveDuty& duty, float c) {
  const float reynolds = ReynoldsAt(units, duty, duty.Flow, c);
  const double p1 = D(duty.InletPressure);
  if (D(reynolds) <= kTurbulentReynolds) {
    const double fr = D(ReynoldsNumberFactor(units, duty.FL, c, duty.ValveSize, reynolds));
    const double passed = fr * D(c);
    if (duty.Kind == Service::Liquid) {
      const double drop = D(duty.SpecificGravity) * Squared(D(duty.Flow) / (D(units.N1) * passed));
      if (!(drop < p1)) return std::nullopt;
      return StoreFloat(drop, kFlow);
    }
    const double mass = D(GasMass(units, duty, duty.Flow));
    const double outletSquared = p1 * p1 - Squared(mass / (D(units.N27) * passed)) *
                                               D(duty.Temperature) / D(duty.MolecularWeight);
    if (!(outletSquared > 0)) return std::nullopt;
    return StoreFloat(p1 - std::sqrt(outletSquared), kFlow);
  }
  // Turbulent: the flow through c rises with the drop up to the choked one;
  // bisect on the outlet pressure between the inlet and zero.
  double low = 0;  // an outlet at which the valve passes at least the flow
  double high = p1;
  ValveDuty probe = duty;
  probe.OutletPressure = 0;
  if (duty.Kind == Service::Liquid) {
    probe.OutletPressure = std::min(duty.VapourPressure, duty.InletPressure);
  } else {
    probe.OutletPressure = StoreFloat(p1 * 1e-6, kFlow);
  }
  if (probe.OutletPressure >= duty.InletPressure) return std::nullopt;
  if (TurbulentFlow(units, probe, c) < D(duty.Flow)) return std::nullopt;
  low = D(probe.OutletPressure);
  for (int pass = 0; pass < kMostPasses && high - low > 1e-9 * p1; ++pass) {
    const double mid = 0.5 * (low + high);
    probe.OutletPressure = StoreFloat(mid, kFlow);
    if (probe.OutletPressure >= duty.InletPressure) {
      high = mid;
      continue;
    }
    if (TurbulentFlow(units, probe, c) >= D(duty.Flow)) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return StoreFloat(p1 - 0.5 * (low + high), kFlow);
}

}  // namespace torvex::valve
