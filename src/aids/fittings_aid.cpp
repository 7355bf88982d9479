#include "aids/fittings_aid.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "entry/number_entry.h"

namespace torvex {

namespace {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = flow::kFittingTypes;
constexpr int kLastSlotPage1 = 16;

constexpr std::string_view kMessageLine = "    PRESS ENTER TO ACCEPT DATA, ESC TO ACCEPT SCREEN";
constexpr int kCountColumn = 52;
constexpr int kLDColumn = 67;

std::size_t Slot(int i) {
  return static_cast<std::size_t>(i);
}

// 80 characters of the single horizontal line.
std::string RuleLine() {
  return std::string(80, '\xC4');
}

// One page: the message line and rule at the bottom, the heading and rule at
// the top, then one row per slot from row 3: name, count, L/D.
void DrawPage(TextScreen& screen, std::string_view heading, int firstSlot, int lastSlot,
              const std::array<std::string, kFittingSlots>& names,
              const std::array<float, kFittingSlots>& counts,
              const std::array<float, kFittingSlots>& lengthOverDiameter) {
  screen.Clear();
  screen.Locate(21, 1);
  screen.Print(kMessageLine);
  screen.Locate(22, 1);
  screen.Print(RuleLine());
  screen.Locate(1, 1);
  screen.Print(heading);
  screen.Tab(kCountColumn);
  screen.Print("Number          L/D");
  screen.Locate(2, 1);
  screen.Print(RuleLine());
  for (int i = firstSlot; i <= lastSlot; ++i) {
    screen.Locate(i - firstSlot + 3, 1);
    screen.Print(names[Slot(i)]);
    screen.Tab(kCountColumn);
    screen.PrintNumber(counts[Slot(i)]);
    screen.Tab(kLDColumn);
    screen.PrintNumber(lengthOverDiameter[Slot(i)]);
  }
}

// The counts of one page, field by field and round again, until ESC. A count
// is stored only when something was typed for it.
void EditPage(TextScreen& screen, int firstSlot, int lastSlot,
              std::array<float, kFittingSlots>& counts) {
  for (;;) {
    for (int i = firstSlot; i <= lastSlot; ++i) {
      screen.Locate(i - firstSlot + 3, kCountColumn + 1);
      float& count = counts[Slot(i)];
      const NumberEntry entry =
          EnterNumber(screen, kFittingCountMaxLength, kFittingCountRefusesMinus, count);
      if (entry.Entered) count = entry.Value;
      if (entry.EscPressed) return;
    }
  }
}

}  // namespace

void FittingsAid(TextScreen& screen, std::array<std::string, kFittingSlots>& names,
                 std::array<float, kFittingSlots>& counts,
                 std::array<float, kFittingSlots>& lengthOverDiameter, float& result) {
  flow::FillFittingTable(names, lengthOverDiameter);

  DrawPage(screen, "Valve or fitting", kFirstSlot, kLastSlotPage1, names, counts,
           lengthOverDiameter);
  EditPage(screen, kFirstSlot, kLastSlotPage1, counts);

  DrawPage(screen, "Type of fitting", kLastSlotPage1 + 1, kLastSlot, names, counts,
           lengthOverDiameter);
  EditPage(screen, kLastSlotPage1 + 1, kLastSlot, counts);

  result = flow::SumEquivalentDiameters(counts, lengthOverDiameter);
}

}  // namespace torvex
