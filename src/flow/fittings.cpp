#include "flow/fittings.h"

#include <cstddef>

#include "core/arithmetic.h"

namespace torvex::flow {

namespace {

struct Fitting {
  const char* Name;  // exactly as stored, trailing blanks included
  float LD;          // equivalent length in pipe diameters
};

// Slots 1 to 31 of the fitting table, in slot order.
constexpr Fitting kFittings[] = {
    {"Globe valve, perp stem, flat, bevel, plug seat", 340},  // 1
    {"Globe valve, perp stem, wing or pin disc ", 450},       // 2
    {"Globe valve, 60 degree Y pattern ", 175},               // 3
    {"Globe valve, 45 degree Y pattern ", 145},               // 4
    {"Angle valve, no obstruction ", 145},                    // 5
    {"Angle valve, wing or pin guided disc", 200},            // 6
    {"Gate valve, full open ", 13},                           // 7
    {"Gate valve, 3/4 open  ", 35},                           // 8
    {"Gate valve, 1/2 open  ", 160},                          // 9
    {"Gate valve, 1/4 open ", 900},                           // 10
    {"Ball or plug valves, full open ", 3},                   // 11
    {"Check valve, swing ", 135},                             // 12
    {"Check valve, clearway swing", 50},                      // 13
    {"Check valve, globe lift or stop; perp stem ", 340},     // 14
    {"Check valve, angle lift or stop ", 145},                // 15
    {"Check valve, in-line ball", 150},                       // 16
    {"Foot valve w/strainer, poppet lift-type disc ", 420},   // 17
    {"Foot valve w/strainer, leather-hinged disc ", 75},      // 18
    {"Butterfly valve (8 inch and larger)  ", 40},            // 19
    {"Cock, straight through", 18},                           // 20
    {"Cock, three way, flow straight through ", 44},          // 21
    {"Cock, three way, flow through branch    ", 140},        // 22
    {"90 degree standard elbow ", 30},                        // 23
    {"45 degree standard elbow ", 16},                        // 24
    {"90 degree long radius elbow  ", 20},                    // 25
    {"90 degree street elbow  ", 50},                         // 26
    {"45 degree street elbow  ", 26},                         // 27
    {"Square corner elbow  ", 57},                            // 28
    {"Standard tee, flow through run  ", 20},                 // 29
    {"Standard tee, flow through branch ", 60},               // 30
    {"Close pattern return bend  ", 50},                      // 31
};

}  // namespace

void FillFittingTable(std::array<std::string, kFittingSlots>& names,
                      std::array<float, kFittingSlots>& lengthOverDiameter) {
  for (int i = 1; i <= kFittingTypes; ++i) {
    names[static_cast<std::size_t>(i)] = kFittings[i - 1].Name;
    lengthOverDiameter[static_cast<std::size_t>(i)] = kFittings[i - 1].LD;
  }
}

float SumEquivalentDiameters(const std::array<float, kFittingSlots>& counts,
                             const std::array<float, kFittingSlots>& lengthOverDiameter) {
  // Each addition in double, stored as float before the next, in slot order.
  float sum = 0;
  for (int i = 1; i <= kFittingTypes; ++i) {
    sum = StoreFloat(D(sum) + D(counts[static_cast<std::size_t>(i)]) *
                                  lengthOverDiameter[static_cast<std::size_t>(i)],
                     "equivalent diameters of fittings");
  }
  return sum;
}

}  // namespace torvex::flow
