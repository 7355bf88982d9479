#include "aids/viscosity_aid.h"

#include <array>
#include <cstddef>
#include <optional>

#include "entry/form_frame.h"
#include "entry/number_entry.h"
#include "flow/viscosity_interpolation.h"

namespace torvex {

namespace {

constexpr int kFieldMaxLength = 6;
constexpr bool kRefusesMinus = true;
constexpr int kLabelColumn = 1;
constexpr int kEntryColumn = 42;
constexpr int kResultRow = 15;

// The five fields in entry order, rows 6 to 10. Every label is 29 characters,
// so the zone step after it lands on column 43.
enum Field : std::size_t { kMu1, kT1, kMu2, kT2, kTd, kFieldCount };
constexpr std::array<const char*, kFieldCount> kLabels = {
    "Viscosity at first temp, cp: ", "First temperature, deg F:    ",
    "Viscosity at second temp, cp:", "Second temperature, deg F:   ",
    "Desired temperature, deg F:  "};
constexpr int kFirstRow = 6;

int RowOf(std::size_t field) {
  return kFirstRow + static_cast<int>(field);
}

// Fields in order from `from`, round again after the desired temperature,
// until ESC. A field takes a value only when something was typed for it.
void EditFields(TextScreen& screen, std::array<float, kFieldCount>& values, std::size_t from) {
  for (std::size_t field = from;; field = (field + 1) % kFieldCount) {
    screen.Locate(RowOf(field), kEntryColumn);
    const NumberEntry entry = EnterNumber(screen, kFieldMaxLength, kRefusesMinus, values[field]);
    if (entry.Entered) values[field] = entry.Value;
    if (entry.EscPressed) return;
  }
}

// The field the entry resumes at when the values cannot be interpolated, or
// kFieldCount when they can.
std::size_t RefusedAt(const std::array<float, kFieldCount>& v) {
  if (v[kMu1] == 0) return kMu1;
  if (v[kMu2] == 0) return kMu2;
  if (v[kMu2] == v[kMu1]) return kMu1;
  if (v[kT2] == v[kT1]) return kMu1;
  return kFieldCount;
}

}  // namespace

void ViscosityAid(TextScreen& screen, float& viscosity) {
  std::array<float, kFieldCount> values{};

  screen.Clear();
  for (std::size_t field = 0; field < kFieldCount; ++field) {
    screen.Locate(RowOf(field), kLabelColumn);
    screen.Print(kLabels[field], Ending::Zone);
    screen.PrintNumber(values[field]);
  }
  screen.PrintAt(20, 18, "Press enter to advance to next entry.");
  screen.PrintAt(21, 18, "Press escape to proceed.");

  std::size_t from = kMu1;
  for (;;) {
    EditFields(screen, values, from);
    screen.Locate(kResultRow, 1);
    from = RefusedAt(values);
    if (from == kFieldCount) {
      if (const std::optional<float> result = flow::ViscosityAtTemperature(
              {values[kMu1], values[kT1]}, {values[kMu2], values[kT2]}, values[kTd])) {
        viscosity = *result;
        break;
      }
      from = kMu1;  // a result no 32-bit value holds: the data again
    }
    screen.Beep();
  }

  screen.Locate(kResultRow, 1);
  screen.Print("viscosity at ");
  screen.PrintUsing("#####.", values[kTd]);
  screen.Print(" degrees is ");
  screen.PrintNumber(viscosity);
  screen.Print(" centipoise");

  screen.PrintAt(19, 10, "NOTE:  This calculation uses a linear viscosity-temperature");
  screen.PrintAt(20, 17, "relationship when plotted on log paper.  This is ");
  screen.PrintAt(21, 17, "often a good approximation for interpolating, but it");
  screen.PrintAt(22, 17, "is an approximation.  Be sure of your data.");
  screen.PrintAt(23, 25, "Press any key to exit.");
  screen.WaitKey();
  screen.Clear();
}

}  // namespace torvex
