// The real program on a pseudo-terminal: key strings learned from the
// terminal's description, a window that reports no size, and F10 while the
// window is too small.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pty/pty_test.h"

namespace torvex {
namespace {

using pty::Describe;
using pty::Options;
using pty::ProgramPath;
using pty::PtyRun;
namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr const char* kTooSmall = "Please make this window";

using TerminalTest = pty::PtyTest;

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
    run.Write(pty::kF10);  // F10 leaves either way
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
  run.Write(pty::kF10);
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

// A Ctrl-S typed while the terminal still has the shell's modes stops its
// output; in the program's modes no key starts it again, and the program
// would hang in its first write().
TEST_F(TerminalTest, OutputStoppedBeforeTheStartIsStartedAgain) {
  Options stopped;
  stopped.outputStopped = true;
  PtyRun run(program_, dir_, stopped);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.WaitFor("DISCLAIMER", seconds(10))) << "nothing drawn";
  run.Write("x");
  ASSERT_TRUE(run.WaitFor("Q QUITS", seconds(10)));
  run.Write("q");
  ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(10000)));
  EXPECT_TRUE(WIFEXITED(run.Status()) && WEXITSTATUS(run.Status()) == 0) << Describe(run.Status());
  EXPECT_TRUE(run.ModesGivenBack());
}

// A key waiting with a stop: poll() sees both, the stop gives the terminal to
// the shell, a Ctrl-Z typed there throws the key away, and the shell brings
// the program back. What poll() saw is gone; the program must not wait in a
// read of the empty terminal, deaf to SIGTERM. The terminal's output is held
// (TCOOFF) while the program sounds the bell, so that the key and the stop
// both come before it waits again.
TEST_F(TerminalTest, KeyThrownAwayWhileStoppedLeavesTheProgramResponsive) {
  pty::ShellRun run(program_, dir_);
  ASSERT_TRUE(run.Started());
  const int master = run.Master();
  std::string output;
  auto drain = [&] {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(master, buffer, sizeof buffer)) > 0) output.append(buffer, n);
  };
  auto waitFor = [&](const std::string& text) {
    const auto deadline = pty::Clock::now() + seconds(10);
    while (output.find(text) == std::string::npos && pty::Clock::now() < deadline) {
      pollfd fd{master, POLLIN, 0};
      ::poll(&fd, 1, 10);
      drain();
    }
    return output.find(text) != std::string::npos;
  };
  auto type = [&](const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  };
  ASSERT_EQ(run.NextReport(std::chrono::milliseconds(5000)).kind, 'P');
  const pid_t job = run.Job();
  ASSERT_TRUE(waitFor("DISCLAIMER"));
  type("x");
  ASSERT_TRUE(waitFor("Q QUITS"));

  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  ASSERT_EQ(::tcflow(slave, TCOOFF), 0);
  type("\x1b[99~");  // no key: the bell, which cannot be written now
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  type("7");
  ::kill(job, SIGTSTP);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(::tcflow(slave, TCOON), 0);
  ::close(slave);
  drain();

  const pty::Report stopped = run.NextReport(std::chrono::milliseconds(5000));
  ASSERT_EQ(stopped.kind, 'S') << "the program did not stop";
  type("\x1a");  // the shell's suspend character: the waiting key is thrown away
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(run.BringBack());  // fg
  ASSERT_TRUE(waitFor("Q QUITS"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(job, SIGTERM);
  const pty::Report ended = run.NextReport(std::chrono::milliseconds(5000));
  EXPECT_EQ(ended.kind, 'X') << "the program does not answer SIGTERM";
  EXPECT_TRUE(WIFEXITED(ended.value) && WEXITSTATUS(ended.value) == 143) << Describe(ended.value);
}

}  // namespace
}  // namespace torvex

namespace torvex {
namespace {

using pty::Options;
using pty::PtyRun;
using std::chrono::seconds;

struct HugeWindow {
  unsigned short rows;
  unsigned short cols;
};
// Past what curses can hold (its sizes are 16-bit), in either direction.
constexpr HugeWindow kHugeWindows[] = {{32768, 80}, {25, 32768}, {100, 40000}};

std::string SizeName(const HugeWindow& w) {
  return std::to_string(w.rows) + " x " + std::to_string(w.cols);
}

// Any process on the terminal can give it a size curses cannot hold (stty
// rows 32768). The program shows the notice and takes no key but F10 until
// the window is usable again, and it then draws the screen as before.
TEST_F(TerminalTest, WindowTooLargeForCursesShowsTheNoticeAndF10StillLeaves) {
  for (const HugeWindow& huge : kHugeWindows) {
    const std::string name = SizeName(huge);
    PtyRun run(program_, dir_);
    pty::ReachStartingMenu(run);
    ASSERT_FALSE(HasFatalFailure()) << name;
    run.Resize(huge.rows, huge.cols);
    ASSERT_TRUE(run.WaitFor("at most", seconds(10))) << name << ": " << run.Output();
    run.Write("q");  // refused while the screen cannot be shown
    ASSERT_TRUE(run.WaitFor("\a", seconds(10))) << name << ": no bell for the refused key";
    run.Resize(25, 80);
    ASSERT_TRUE(run.WaitFor("Q QUITS", seconds(10))) << name << ": the menu did not come back";
    EXPECT_FALSE(run.Ended()) << name << ": a key other than F10 was taken";
    run.Resize(huge.rows, huge.cols);
    ASSERT_TRUE(run.WaitFor("at most", seconds(10))) << name;
    run.Write(pty::kF10);
    ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(10000))) << name << ": F10 did not leave";
    EXPECT_TRUE(run.ExitedWith(0)) << name << ": " << pty::Describe(run.Status());
    EXPECT_NE(run.Output().find("TIME SPENT IN THIS PROGRAM"), std::string::npos) << name;
    EXPECT_TRUE(run.ModesGivenBack()) << name;
    EXPECT_TRUE(LogWritten()) << name;
  }
}

// Started in such a window, the program says what is wrong: the window's
// size, not the terminal type.
TEST_F(TerminalTest, StartInAWindowTooLargeNamesItsSize) {
  for (const HugeWindow& huge : kHugeWindows) {
    const std::string name = SizeName(huge);
    Options options;
    options.rows = huge.rows;
    options.cols = huge.cols;
    PtyRun run(program_, dir_, options);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitEnd(std::chrono::milliseconds(10000))) << name;
    EXPECT_TRUE(run.ExitedWith(1)) << name << ": " << pty::Describe(run.Status());
    const std::string& out = run.Output();
    EXPECT_NE(out.find(std::to_string(huge.rows) + " rows"), std::string::npos) << name << out;
    EXPECT_NE(out.find(std::to_string(huge.cols) + " columns"), std::string::npos) << name << out;
    EXPECT_EQ(out.find("terminal type"), std::string::npos) << name << out;
    EXPECT_TRUE(run.ModesGivenBack()) << name;
  }
}

}  // namespace
}  // namespace torvex
