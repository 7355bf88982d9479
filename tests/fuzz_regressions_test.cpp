// Key sequences the whole-program fuzzer (tests/fuzz/program_driver.cpp) has
// run into, replayed from start-up with every check of the fuzzer, and the
// ways a run ends that the fuzzer tells apart.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/program_fuzzer.h"
#include "support/scripted_terminal.h"

namespace torvex::fuzzing {
namespace {

using testing::Enter;
using testing::Esc;
using testing::F;

Outcome Replay(const std::vector<std::string>& keys) {
  ListedKeys stream(keys);
  return RunOnce(stream);
}

std::vector<std::string> Repeat(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), key);
}

// From the title screen to the What-next menu of a liquid problem: 100 gpm of
// water through 2 inches of pipe.
const std::vector<std::string> kLiquidResults = Keys({{Enter()},
                                                      Typed("L"),
                                                      {Enter()},
                                                      Typed("100"),
                                                      {Enter(), Enter(), Enter(), Enter()},
                                                      Typed("2"),
                                                      {Enter(), Esc()},
                                                      Typed("x")});

// The program's own ends are not faults; the fuzzer restarts after them.
TEST(FuzzRegressions, EndsOfARun) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    End end;
  };
  const Case cases[] = {
      {"Q at the starting menu", Keys({{Enter()}, Typed("q")}), End::Quit},
      {"F10 on the title screen", Keys({{F(10)}}), End::Leave},
      {"Ctrl-C in a form", Keys({{Enter()}, Typed("L12\x03")}), End::Interrupt},
      // Viscosities 999999 and .00001 one degree apart: the slope is so steep
      // that the interpolation has no float value; the aid beeps and asks
      // again, and F10 leaves from there.
      {"viscosity interpolation beyond the float range",
       Keys({{Enter()},
             Typed("L"),
             {Enter(), Enter(), Enter(), Enter(), F(1)},
             Typed("999999"),
             Typed("1"),
             {Enter()},
             Typed(".00001"),
             Typed("2"),
             {Enter(), Enter(), Esc(), F(10)}}),
       End::Leave},
      {"keys run out in a form", Keys({{Enter()}, Typed("G1")}), End::KeysRanOut},
      // A report on a printer that is off at its first step, then on.
      {"printer device fault, then the report and choice 5",
       Keys({kLiquidResults, Typed("2"), {PrinterFails(25)}, Typed("x5")}), End::Leave},
      // Out of paper: the message, a key, the What-next menu again, choice 5.
      {"printer out of paper, then choice 5",
       Keys({kLiquidResults, Typed("2"), {PrinterFails(27)}, Typed("x5")}), End::Leave},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Replay(c.keys);
    EXPECT_EQ(EndName(outcome.Ending), std::string(EndName(c.end)))
        << c.name << ": " << outcome.Failure;
  }
}

// A run of exactly one minute logs the shortest line there is, a bare "1":
// "12-23-2026","",1 CR LF.
TEST(FuzzRegressions, OneMinuteAtTheTitleScreenThenF10) {
  std::vector<std::string> keys = Repeat("x", 59);
  keys.push_back(F(10));
  const Outcome outcome = Replay(keys);
  EXPECT_EQ(EndName(outcome.Ending), std::string(EndName(End::Leave))) << outcome.Failure;
}

}  // namespace
}  // namespace torvex::fuzzing
