#include "core/wait_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/traps.h"
#include "support/scripted_terminal.h"

namespace torvex {
namespace {

using testing::ScriptedTerminal;

TEST(WaitForChoiceTest, TakesTheFirstChoiceKeyAndBeepsOrIgnoresTheRest) {
  struct Case {
    std::vector<std::string> keys;
    OtherKeys others;
    std::size_t place;
    long bells;
    const char* name;
  };
  const std::string f5 = testing::F(5);
  const std::string up = testing::Up();
  const Case cases[] = {
      {{"g"}, OtherKeys::Beep, 1, 0, "a choice at once"},
      {{"x", f5, up, "Q"}, OtherKeys::Beep, 4, 3, "three others beep"},
      {{"x", f5, up, "Q"}, OtherKeys::Ignore, 4, 0, "three others ignored"},
      // Code 0 opens every function key; "\0" among the choices matches none.
      {{f5, "L"}, OtherKeys::Beep, 2, 1, "a function key is no choice"},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    TextScreen screen{terminal};
    for (const std::string& key : c.keys) terminal.Key(key);
    const std::string choices("GgLlQq\0", 7);
    EXPECT_EQ(WaitForChoice(screen, choices, c.others), c.place) << c.name;
    EXPECT_EQ(screen.BellCount(), c.bells) << c.name;
    EXPECT_TRUE(terminal.script.empty()) << c.name;
  }
}

TEST(WaitForChoiceTest, F10StillLeaves) {
  ScriptedTerminal terminal;
  TextScreen screen{terminal};
  terminal.Key(testing::F(10));
  terminal.Key("1");
  EXPECT_THROW(WaitForChoice(screen, "12345", OtherKeys::Ignore), LeaveTrap);
}

}  // namespace
}  // namespace torvex
