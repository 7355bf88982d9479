#include "layout/result_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "core/traps.h"
#include "support/harness.h"

namespace torvex {
namespace {

using testing::Harness;

bool Never(const ProblemRecord&) {
  return false;
}

float Failing(const ProblemRecord&) {
  throw FatalError("Overflow in the test quantity");
}

constexpr LayoutRow kRows[] = {
    {"Head"},
    {"Id", 6, ShownText::Identifier},
    {"Date ", 0, ShownText::Date},
    {"Time ", 0, ShownText::Time},
    {"V", 4, "##.#", &ProblemRecord::Velocity},
    {"Hidden", 4, "#", &ProblemRecord::Velocity, Never},
    {"Z", 4, nullptr, &ProblemRecord::Compressibility},
    {""},
};

// On paper every label, tab and value is a step of its own, a row whose
// condition fails prints nothing, and the date and the time come from one
// reading of the clock, taken when the date line begins.
TEST(ResultLayoutTest, PrintsEachRowAsItsOwnStepsWithOneClockReading) {
  Harness h;
  h.AsIfStartedUp();
  h.run->Problem.Identifier = "P-7";
  h.run->Problem.Velocity = 2.5f;
  h.run->Problem.Compressibility = 1;
  h.clock.SetTime(10, 0, 0);
  h.printer.beforeSend = [&h](int step) { h.clock.SetTime(10, 0, step); };
  PrintRows(h.run->PrinterChannel, *h.run, h.run->SystemClock, kRows);
  // Step 4 (the identifier) was the last before the date line began.
  EXPECT_EQ(h.printer.paper,
            "Head\r\n"
            "Id   P-7\r\n"
            "Date 12-23-2026\r\n"
            "Time 10:00:04\r\n"
            "V   2.5\r\n"
            "Z   1 \r\n"
            "\r\n");
  const std::vector<std::string> steps = {
      "Head\r\n", "Id", "   ",      "P-7\r\n", "Date ", "12-23-2026\r\n", "Time ", "10:00:04\r\n",
      "V",        "  ", " 2.5\r\n", "Z",       "  ",    " 1 \r\n",        "\r\n"};
  EXPECT_EQ(h.printer.steps, steps);
}

// A number that fails is worked out before its label, which never shows.
TEST(ResultLayoutTest, AFailingNumberLeavesNoLabel) {
  constexpr LayoutRow rows[] = {{"Before"}, {"Broken", 10, "#.#", Failing}};
  Harness h;
  h.AsIfStartedUp();
  h.screen.Clear();
  EXPECT_THROW(DrawRows(h.screen, *h.run, h.run->SystemClock, rows), FatalError);
  EXPECT_EQ(h.Row(1), testing::PadRow("Before"));
  EXPECT_EQ(h.Row(2), testing::PadRow(""));
}

}  // namespace
}  // namespace torvex
