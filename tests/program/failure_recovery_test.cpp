// Arithmetic failures of a road: the message at row 10, column 10 with the
// entries to look at, a key, and the form back with every value kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_format.h"
#include "support/harness.h"

namespace torvex {
namespace {

using testing::F;
using testing::Harness;
using testing::PadRow;
using testing::RowWith;

struct Case {
  const char* What;
  const char* Road;                  // the starting menu's key
  std::string Keys;                  // the form, ended by ESC
  std::vector<std::string> Message;  // rows 10 on
  int ValueColumn;
  int FlowRow;
  float Flow;
  int DiameterRow;
  float Diameter;
};

// Each failure: the bell, the message alone on the screen, and after a key the
// form drawn again with the values typed, the identifier being edited; the run
// goes on, and F10 leaves it with its log line.
TEST(FailureRecoveryTest, TheFormComesBackWithEveryValueKept) {
  const std::vector<Case> cases = {
      // 1000000 gpm through .0001 in over 9999999999 ft: every stored result
      // fits, the total drop (2.7E+31 psi per 100 ft over 1E+10 ft) does not;
      // found while the results screen is drawn.
      {"total drop on the results screen",
       "L",
       "PIPE 9\r1000000\r\r\r\r.0001\r\r9999999999\r\x1b",
       {"Overflow in the total pressure drop.",
        "Look at these entries: flow rate, inside diameter, line length.", "Press any key."},
       41,
       3,
       1000000,
       7,
       0.0001f},
      // 9999999999 gpm through .0001 in: the gradient 1.35 / 1E-20 x 0.2 x 1E+20
      // is 2.7E+39 psi per 100 ft; found in the calculation.
      {"gradient in the liquid calculation",
       "L",
       "PIPE 9\r9999999999\r\r\r.0001\x1b",
       {"Overflow in the pressure gradient.",
        "Look at these entries: flow rate, specific gravity, inside diameter.", "Press any key."},
       41,
       3,
       9999999999.0f,
       7,
       0.0001f},
      // 9999999999 SCFM of air through .00001 in: the gradient is about 1.8E+43.
      {"gradient in the gas calculation",
       "G",
       "PIPE 9\r\r\r\r\r\r9999999999\r.00001\x1b",
       {"Overflow in the pressure gradient.",
        "Look at these entries: flow rate, specific gravity, temperature,",
        "pressure, compressibility, inside diameter.", "Press any key."},
       40,
       8,
       9999999999.0f,
       10,
       0.00001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Harness h;
    h.Key("x");  // title screen
    h.Type(c.Road);
    h.Type(c.Keys);
    h.Then([&] {
      EXPECT_EQ(h.terminal.beeps, 1);
      for (int r = 1; r <= 25; ++r) {
        const std::size_t line = static_cast<std::size_t>(r - 10);
        const std::string want =
            r >= 10 && line < c.Message.size() ? RowWith(10, c.Message[line]) : PadRow("");
        EXPECT_EQ(h.Row(r), want) << "row " << r << "\n" << h.Dump();
      }
    });
    h.Key("k");
    h.Then([&] {
      EXPECT_EQ(h.Text(2, c.ValueColumn - 2, 8), "=>PIPE 9");
      EXPECT_EQ(h.CursorRow(), 2);
      EXPECT_EQ(h.CursorCol(), c.ValueColumn);
      const std::string flow = NumberText(c.Flow);
      const std::string diameter = NumberText(c.Diameter);
      EXPECT_EQ(h.Text(c.FlowRow, c.ValueColumn, static_cast<int>(flow.size())), flow);
      EXPECT_EQ(h.Text(c.DiameterRow, c.ValueColumn, static_cast<int>(diameter.size())), diameter);
      EXPECT_EQ(h.Text(21, 10, 37), "Anything descriptive of your problem.");
    });
    h.Key(F(10));
    EXPECT_TRUE(h.RunProgram());
    EXPECT_EQ(h.run->Problem.Identifier, "PIPE 9");
    EXPECT_EQ(h.run->Problem.InsideDiameter, c.Diameter);
    EXPECT_EQ(h.Row(16), PadRow("TIME SPENT IN THIS PROGRAM "));
    EXPECT_NE(h.LogContents().find("\"PIPE 9\""), std::string::npos);
  }
}

}  // namespace
}  // namespace torvex
