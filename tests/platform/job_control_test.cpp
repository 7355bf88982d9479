// The real program on a pseudo-terminal: Ctrl-Z typed again and again while
// the program ends must neither crash it nor leave the terminal in its modes.
// After the terminal's modes are given back, byte 26 is the terminal's
// suspend character again and reaches the program as SIGTSTP, racing with the
// freeing of the curses screen.
//
// The child runs in a session of its own, so its process group is orphaned
// and the kernel drops a stop by default action: the run goes on to its end.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "pty/pty_run.h"

namespace torvex {
namespace {

using pty::Describe;
using pty::ProgramPath;
using pty::PtyRun;
namespace fs = std::filesystem;

TEST(JobControlTest, CtrlZWhileTheProgramEndsNeitherCrashesNorLeavesTheModes) {
  const fs::path program = ProgramPath();
  if (program.empty() || !fs::exists(program)) GTEST_SKIP() << "no torvex next to the tests";
  const fs::path dir = fs::temp_directory_path() / ("torvex_jobs_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  struct Ending {
    const char* name;
    const char* key;
    int status;
  };
  const Ending endings[] = {
      {"Q at the starting menu", "q", 0},
      {"F10", pty::kF10, 0},
      {"Ctrl-C", "\x03", 130},
  };
  constexpr int kRunsEach = 40;
  for (const Ending& ending : endings) {
    for (int run = 0; run < kRunsEach; ++run) {
      PtyRun pty(program, dir);
      ASSERT_TRUE(pty.Started());
      ASSERT_TRUE(pty.WaitFor("DISCLAIMER", std::chrono::seconds(10))) << ending.name;
      pty.Write("x");
      ASSERT_TRUE(pty.WaitFor("Q QUITS", std::chrono::seconds(10))) << ending.name;
      pty.Write(ending.key);
      ASSERT_TRUE(
          pty.HammerUntilEnd('\x1a', std::chrono::microseconds(200), std::chrono::seconds(10)))
          << ending.name << ", run " << run << ": the program did not end";
      ASSERT_TRUE(WIFEXITED(pty.Status()) && WEXITSTATUS(pty.Status()) == ending.status)
          << ending.name << ", run " << run << ": " << Describe(pty.Status());
      ASSERT_TRUE(pty.ModesGivenBack())
          << ending.name << ", run " << run << ": the terminal was left in the program's modes";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvex
