// The real program on a pseudo-terminal with a printer that stalls: a FIFO
// whose reader has stopped reading, full to the brim. While a report step
// waits for it, signals, F10 and the terminal still act at once, and keys
// typed meanwhile are kept for after the report.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "pty/pty_test.h"

namespace torvex {
namespace {

using pty::Options;
using pty::PtyRun;
using std::chrono::milliseconds;
using std::chrono::seconds;
namespace fs = std::filesystem;

class PrinterStallTest : public pty::PtyTest {
 protected:
  // A new FIFO, a reader that never reads, and the pipe filled.
  void MakeStalledPrinter() {
    if (reader_ >= 0) ::close(reader_);
    fifo_ = dir_ / "printer.fifo";
    fs::remove(fifo_);
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
    const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ::fcntl(writer, F_SETPIPE_SZ, 4096);
    const std::string block(4096, '.');
    while (::write(writer, block.data(), block.size()) > 0) {
    }
    ::close(writer);
  }
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
    pty::PtyTest::TearDown();
  }

  // Waits until the program has the printer open: its report step has begun.
  bool PrinterOpened(pid_t pid) const {
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    const fs::path fifo = fs::canonical(fifo_);  // as /proc names it
    const auto deadline = pty::Clock::now() + seconds(10);
    while (pty::Clock::now() < deadline) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(fds, ec)) {
        if (fs::read_symlink(entry.path(), ec) == fifo) return true;
      }
      std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
  }

  // Reads the printer's side empty, once.
  void TakeWhatWasPrinted() {
    char buffer[4096];
    while (::read(reader_, buffer, sizeof buffer) > 0) {
    }
  }

  Options WithPrinter() const {
    Options options;
    options.env = {"TORVEX_PRINTER=" + fifo_.string()};
    return options;
  }

  fs::path fifo_;
  int reader_ = -1;
};

// Each ends the program at once, as it would anywhere else, long before the
// printer's 30-second time-out.
TEST_F(PrinterStallTest, SignalsAndF10ActWhileAReportStepWaits) {
  struct Case {
    const char* name;
    int signal;        // sent to the program, or 0
    const char* keys;  // typed, when no signal; neither: the terminal hangs up
    int status;
  };
  const Case cases[] = {
      {"SIGTERM", SIGTERM, nullptr, 143}, {"SIGHUP", SIGHUP, nullptr, 129},
      {"SIGINT", SIGINT, nullptr, 130},   {"Ctrl-C", 0, "\x03", 130},
      {"F10", 0, pty::kF10, 0},           {"hang-up", 0, nullptr, 129},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "torvex.log");
    MakeStalledPrinter();
    ASSERT_FALSE(HasFatalFailure());
    PtyRun run(program_, dir_, WithPrinter());
    ASSERT_TRUE(run.Started());
    pty::PrintWaterReport(run);
    ASSERT_FALSE(HasFatalFailure()) << c.name;
    ASSERT_TRUE(PrinterOpened(run.Pid())) << c.name << ": the report did not start";
    const bool hangUp = c.signal == 0 && c.keys == nullptr;
    if (c.signal != 0) {
      ::kill(run.Pid(), c.signal);
    } else if (!hangUp) {
      run.Write(c.keys);
    } else {
      run.HangUp();
    }
    ASSERT_TRUE(run.WaitEnd(milliseconds(10000))) << c.name << ": still waiting for the printer";
    EXPECT_TRUE(run.ExitedWith(c.status)) << c.name << ": " << pty::Describe(run.Status());
    if (!hangUp) {
      EXPECT_TRUE(run.ModesGivenBack()) << c.name;
    }
    const bool left = c.status == 0;
    EXPECT_EQ(run.Output().find("TIME SPENT IN THIS PROGRAM") != std::string::npos, left) << c.name;
    EXPECT_EQ(LogWritten(), left) << c.name;
  }
}

// Keys typed while the printer stalls wait their turn: once the printer
// takes the report, "4" returns to the starting menu and "q" quits there.
TEST_F(PrinterStallTest, KeysTypedWhileAStepWaitsAreKeptInOrder) {
  MakeStalledPrinter();
  PtyRun run(program_, dir_, WithPrinter());
  ASSERT_TRUE(run.Started());
  pty::PrintWaterReport(run);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(PrinterOpened(run.Pid()));
  run.Write("4q");
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_FALSE(run.Ended()) << "a key acted before the report was printed";
  const auto deadline = pty::Clock::now() + seconds(10);
  while (!run.Ended() && pty::Clock::now() < deadline) {
    TakeWhatWasPrinted();
    std::this_thread::sleep_for(milliseconds(5));
  }
  ASSERT_TRUE(run.Ended()) << "the program did not go on once the printer took the report";
  EXPECT_TRUE(run.ExitedWith(0)) << pty::Describe(run.Status());
  EXPECT_NE(run.Output().find("Q QUITS"), std::string::npos);
  EXPECT_FALSE(LogWritten());
  EXPECT_TRUE(run.ModesGivenBack());
}

}  // namespace
}  // namespace torvex
