#include "flow/fitting_resistance.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "core/arithmetic.h"
#include "flow/constants.h"

namespace torvex::flow {

namespace {

constexpr Quantity kTurbulentFriction{"fully turbulent friction factor",
                                      "roughness, inside diameter"};
constexpr Quantity kFittingResistance{"resistance coefficient of the fittings",
                                      "fittings, inside diameter"};
constexpr Quantity kEntrance{"resistance coefficient of the entrance", "entrance_r_d"};
constexpr Quantity kFittingsDrop{"pressure drop of the fittings",
                                 "fittings, flow rate, inside diameter"};

// The table's slots with a fitting of the same kind in an author's table: the
// slot and its constants.
struct HooperRow {
  int Slot;
  HooperConstants Constants;
};
struct DarbyRow {
  int Slot;
  DarbyConstants Constants;
};

// Hooper 1981, table 1, the row of each fitting of the table beside it. The
// standard elbows, tees and return bend of the table are the threaded ones.
constexpr HooperRow kHooperRows[] = {
    {1, {1500, 4.0f}},    // globe valve, standard
    {3, {1000, 2.0f}},    // globe valve, angle or Y-type
    {4, {1000, 2.0f}},    // globe valve, angle or Y-type
    {5, {1000, 2.0f}},    // angle valve (globe, angle or Y-type)
    {7, {300, 0.10f}},    // gate, ball or plug valve, full line size, beta = 1
    {11, {300, 0.10f}},   // gate, ball or plug valve, full line size, beta = 1
    {12, {1500, 1.5f}},   // check valve, swing
    {14, {2000, 10}},     // check valve, lift
    {19, {800, 0.25f}},   // butterfly valve
    {20, {300, 0.10f}},   // plug valve, full line size, beta = 1
    {23, {800, 0.40f}},   // elbow 90 deg, standard (R/D = 1), threaded
    {24, {500, 0.20f}},   // elbow 45 deg, standard (R/D = 1), all types
    {25, {800, 0.20f}},   // elbow 90 deg, long radius (R/D = 1.5), all types
    {28, {1000, 1.15f}},  // elbow 90 deg, mitered, 1 weld (90 deg)
    {29, {200, 0.10f}},   // tee, run through, threaded
    {30, {500, 0.70f}},   // tee used as elbow, standard, threaded
    {31, {1000, 0.60f}},  // 180 deg bend, standard (R/D = 1), threaded
};

// Darby 2001, table 7-3, the row of each fitting of the table beside it.
constexpr DarbyRow kDarbyRows[] = {
    {1, {1500, 1.7f, 3.6f}},    // globe valve, standard, beta = 1
    {5, {1000, 0.69f, 4.0f}},   // angle valve, 90 deg, full line size
    {7, {300, 0.037f, 3.9f}},   // gate valve, standard, beta = 1
    {11, {300, 0.017f, 3.5f}},  // ball valve, standard, beta = 1
    {12, {1500, 0.46f, 4.0f}},  // swing check
    {14, {2000, 2.85f, 3.8f}},  // lift check
    {20, {300, 0.084f, 3.9f}},  // plug valve, straight through
    {21, {300, 0.14f, 4.0f}},   // plug valve, three-way, flow through
    {22, {500, 0.41f, 4.0f}},   // plug valve, branch flow
    {23, {800, 0.14f, 4.0f}},   // elbow 90 deg, threaded, standard (r/D = 1)
    {24, {500, 0.071f, 4.2f}},  // elbow 45 deg, threaded, standard (r/D = 1)
    {25, {800, 0.071f, 4.2f}},  // elbow 90 deg, threaded, long radius (r/D = 1.5)
    {28, {1000, 0.27f, 4.0f}},  // elbow 90 deg, mitered, 1 weld (90 deg)
    {29, {200, 0.091f, 4.0f}},  // tee, run through, threaded (r/D = 1)
    {30, {500, 0.274f, 4.0f}},  // tee, through branch (as elbow), threaded (r/D = 1)
    {31, {1000, 0.23f, 4.0f}},  // 180 deg, threaded, close-return bend (r/D = 1)
};

// Crane TP-410, A-29: the rounded entrance, r/D and K.
struct RoundedRow {
  float RoundingOverDiameter;
  float Resistance;
};
constexpr std::array<RoundedRow, 6> kRoundedEntrance{{
    {0, 0.5f},
    {0.02f, 0.28f},
    {0.04f, 0.24f},
    {0.06f, 0.15f},
    {0.10f, 0.09f},
    {0.15f, 0.04f},
}};

}  // namespace

float FullyTurbulentFriction(float roughnessIn, float insideDiameterIn) {
  const double term = std::log10(D(roughnessIn) / (3.7 * D(insideDiameterIn)));
  return StoreFloat(0.25 / (term * term), kTurbulentFriction);
}

float CraneResistance(float lengthOverDiameter, float fullyTurbulentFriction) {
  return StoreFloat(D(fullyTurbulentFriction) * D(lengthOverDiameter), kFittingResistance);
}

float HooperResistance(const HooperConstants& constants, float reynolds, float insideDiameterIn) {
  return StoreFloat(
      D(constants.K1) / D(reynolds) + D(constants.KInfinity) * (1 + 1 / D(insideDiameterIn)),
      kFittingResistance);
}

float DarbyResistance(const DarbyConstants& constants, float reynolds, float nominalDiameterIn) {
  return StoreFloat(
      D(constants.K1) / D(reynolds) +
          D(constants.Ki) * (1 + D(constants.Kd) / std::pow(D(nominalDiameterIn), 0.3)),
      kFittingResistance);
}

std::optional<HooperConstants> HooperConstantsOf(int slot) {
  for (const HooperRow& row : kHooperRows) {
    if (row.Slot == slot) return row.Constants;
  }
  return std::nullopt;
}

std::optional<DarbyConstants> DarbyConstantsOf(int slot) {
  for (const DarbyRow& row : kDarbyRows) {
    if (row.Slot == slot) return row.Constants;
  }
  return std::nullopt;
}

float EntranceResistance(Entrance entrance, float roundingOverDiameter) {
  switch (entrance) {
    case Entrance::None:
      return 0;
    case Entrance::Sharp:
      return 0.5f;
    case Entrance::Inward:
      return 0.78f;
    case Entrance::Rounded:
      break;
  }
  const float ratio = roundingOverDiameter;
  if (!(ratio > 0)) return kRoundedEntrance.front().Resistance;
  for (std::size_t i = 1; i < kRoundedEntrance.size(); ++i) {
    const RoundedRow& low = kRoundedEntrance[i - 1];
    const RoundedRow& high = kRoundedEntrance[i];
    if (ratio <= high.RoundingOverDiameter) {
      const double share = (D(ratio) - D(low.RoundingOverDiameter)) /
                           (D(high.RoundingOverDiameter) - D(low.RoundingOverDiameter));
      return StoreFloat(D(low.Resistance) + share * (D(high.Resistance) - D(low.Resistance)),
                        kEntrance);
    }
  }
  return kRoundedEntrance.back().Resistance;
}

float VelocityHeadsDrop(float resistance, float densityLbFt3, float velocityFtS) {
  return StoreFloat(D(resistance) * D(densityLbFt3) * D(velocityFtS) * D(velocityFtS) /
                        (2 * D(kGravitational) * D(kSquareInchesPerFoot)),
                    kFittingsDrop);
}

}  // namespace torvex::flow
