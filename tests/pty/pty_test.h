#pragma once

// A test of the real program on a pseudo-terminal, each in a fresh directory
// of its own (the program's time log and printer file land there).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pty/pty_run.h"

namespace torvex::pty {

// Starts past the title screen: the starting menu is shown.
inline void ReachStartingMenu(PtyRun& run) {
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.WaitFor("DISCLAIMER", std::chrono::seconds(10)));
  run.Write("x");
  ASSERT_TRUE(run.WaitFor("Q QUITS", std::chrono::seconds(10)));
}

// Types a problem of 500 gpm of water through 3.068 in pipe (the other
// entries kept) and asks for the report. The screens are told by texts that
// come whole onto a cleared screen.
inline void PrintWaterReport(PtyRun& run) {
  ReachStartingMenu(run);
  if (testing::Test::HasFatalFailure()) return;
  // Keys typed ahead are taken in order; ESC comes last with nothing after
  // it, or it would start an escape sequence.
  run.Write("lT\r500\r\r\r\r3.068\r");
  run.Write("\x1b");
  ASSERT_TRUE(run.WaitFor("CALCULATED RESULTS", std::chrono::seconds(10)));
  run.Write("x");
  ASSERT_TRUE(run.WaitFor("What next?", std::chrono::seconds(10)));
  run.Write("2");
}

class PtyTest : public testing::Test {
 protected:
  void SetUp() override {
    program_ = ProgramPath();
    if (program_.empty() || !fs::exists(program_)) GTEST_SKIP() << "no torvex next to the tests";
    dir_ =
        fs::temp_directory_path() / ("torvex_pty_" + std::to_string(::getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  bool LogWritten() const { return fs::exists(dir_ / "torvex.log"); }

  // The whole of a file the program wrote ("" when there is none).
  std::string FileText(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path program_;
  fs::path dir_;
};

}  // namespace torvex::pty
