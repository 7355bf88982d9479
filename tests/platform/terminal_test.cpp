// The real program on a pseudo-terminal: key strings learned from the
// terminal's description, a window that reports no size, and F10 while the
// window is too small.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pty/pty_run.h"

namespace torvex {
namespace {

using pty::Describe;
using pty::Options;
using pty::ProgramPath;
using pty::PtyRun;
namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr const char* kTooSmall = "Please make this window";

class TerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    program_ = ProgramPath();
    if (program_.empty() || !fs::exists(program_)) GTEST_SKIP() << "no torvex next to the tests";
    dir_ =
        fs::temp_directory_path() / ("torvex_terminal_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  bool LogWritten() const { return fs::exists(dir_ / "torvex.log"); }

  fs::path program_;
  fs::path dir_;
};

// vt100's F10 is ESC O x, which the built-in sequences read as the keypad's 8
// (Up): the description of the terminal decides.
TEST_F(TerminalTest, F10OfTheTerminalsDescriptionLeaves) {
  Options vt100;
  vt100.term = "vt100";
  PtyRun run(program_, dir_, vt100);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.WaitFor("DISCLAIMER", seconds(10)));
  run.Write("x");
  ASSERT_TRUE(run.WaitFor("Q QUITS", seconds(10)));
  run.Write("\x1bOx");
  ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(10000))) << "F10 did not leave";
  EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 0) << Describe(run.Status());
  EXPECT_NE(run.Output().find("TIME SPENT IN THIS PROGRAM"), std::string::npos);
  EXPECT_TRUE(LogWritten());
  EXPECT_TRUE(run.ModesGivenBack());
}

// The same bytes on a terminal whose F10 is another string stay the keypad's
// Up, which the starting menu refuses.
TEST_F(TerminalTest, KeypadStringOfAnotherTerminalIsNotF10) {
  PtyRun run(program_, dir_);  // xterm-256color: F10 is ESC [ 2 1 ~
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.WaitFor("DISCLAIMER", seconds(10)));
  run.Write("x");
  ASSERT_TRUE(run.WaitFor("Q QUITS", seconds(10)));
  run.Write("\x1bOx");
  ASSERT_TRUE(run.WaitFor("\a", seconds(10))) << "no bell for the keypad's Up";
  EXPECT_FALSE(run.Ended());
  run.Write("q");
  ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(10000)));
  EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 0) << Describe(run.Status());
  EXPECT_FALSE(LogWritten());
}

// A pseudo-terminal never given a size reports 0 x 0: the size comes from
// LINES and COLUMNS, or is 80 x 25.
TEST_F(TerminalTest, WindowReportedAsZeroTakesTheEnvironmentOrTheScreensSize) {
  struct Case {
    std::vector<std::string> env;
    bool fits;
  };
  const Case cases[] = {
      {{}, true},
      {{"LINES=30", "COLUMNS=100"}, true},
      {{"LINES=24", "COLUMNS=80"}, false},
      {{"COLUMNS=79"}, false},
      {{"LINES=junk", "COLUMNS=0"}, true},
  };
  for (const Case& c : cases) {
    Options zero;
    zero.rows = 0;
    zero.cols = 0;
    zero.env = c.env;
    const std::string name = testing::PrintToString(c.env);
    PtyRun run(program_, dir_, zero);
    ASSERT_TRUE(run.Started());
    const char* want = c.fits ? "DISCLAIMER" : kTooSmall;
    ASSERT_TRUE(run.WaitFor(want, seconds(10))) << name << ": " << run.Output();
    EXPECT_EQ(run.Seen().find(c.fits ? kTooSmall : "DISCLAIMER"), std::string::npos) << name;
    run.Write("\x1b[21~");  // F10 leaves either way
    ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(10000))) << name;
    EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 0)
        << name << ": " << Describe(run.Status());
    EXPECT_NE(run.Output().find("TIME SPENT IN THIS PROGRAM"), std::string::npos) << name;
    EXPECT_TRUE(run.ModesGivenBack()) << name;
  }
}

// While the window is too small F10 still leaves, and the time spent is
// written where the terminal shows it; other keys are not taken.
TEST_F(TerminalTest, F10LeavesWhileTheWindowIsTooSmall) {
  Options small;
  small.rows = 10;
  small.cols = 60;
  PtyRun run(program_, dir_, small);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.WaitFor(kTooSmall, seconds(10)));
  run.Write("q\r\x1b[A");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(run.Ended()) << "a key other than F10 was taken";
  run.Write("\x1b[21~");
  ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(10000)));
  EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 0) << Describe(run.Status());
  const std::string& out = run.Output();
  const std::size_t spent = out.find("TIME SPENT IN THIS PROGRAM\r");
  ASSERT_NE(spent, std::string::npos) << out;
  const std::string tail = out.substr(spent);
  for (const char* unit : {"HOURS", "MINUTES", "SECONDS"}) {
    EXPECT_NE(tail.find(unit), std::string::npos) << unit;
  }
  EXPECT_TRUE(LogWritten());
  std::ifstream log(dir_ / "torvex.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("\",\"\","), std::string::npos) << text.str();  // no identifier
  EXPECT_TRUE(run.ModesGivenBack());
}

// A key and a stop arrive together: the stop gives the terminal back and takes
// it again, which may leave nothing to read where the key was seen. The
// program must still be waiting, not stuck in a read, and so end on SIGTERM.
TEST_F(TerminalTest, KeyThatCameWithAStopLeavesTheProgramResponsive) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    PtyRun run(program_, dir_);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitFor("DISCLAIMER", seconds(10)));
    ::kill(run.Pid(), SIGSTOP);
    run.Write(attempt % 2 == 0 ? "\x1a" : "x");
    ::kill(run.Pid(), SIGTSTP);
    ::kill(run.Pid(), SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(run.Pid(), SIGTERM);
    ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(5000)))
        << "attempt " << attempt << ": the program does not answer SIGTERM";
    EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 143)
        << Describe(run.Status());
    EXPECT_TRUE(run.ModesGivenBack());
  }
}

}  // namespace
}  // namespace torvex
