// The job-control shell the pseudo-terminal tests run the program under: a
// stop it has been told of is a stop until the job is continued, whatever
// state the job shows meanwhile.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "pty/pty_run.h"

namespace torvex {
namespace {

namespace fs = std::filesystem;
using pty::Describe;
using pty::ShellRun;
using std::chrono::milliseconds;

// A job stopped while its tracer holds it shows a tracing stop when the shell
// hears of the stop, and stays stopped when the tracer lets go: the shell
// takes the terminal back, reports the stop and brings the job back, and the
// job then ends.
TEST(JobShellTest, AStopHeardWhileATracerHoldsTheJobIsReportedAndTheJobBroughtBack) {
  std::error_code ec;
  const fs::path fixture =
      fs::read_symlink("/proc/self/exe", ec).parent_path() / "torvex_traced_stop";
  if (ec || !fs::exists(fixture)) GTEST_SKIP() << "no torvex_traced_stop next to the tests";
  const fs::path dir = fs::temp_directory_path() / ("torvex_shell_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ShellRun run(fixture, dir);
  ASSERT_TRUE(run.Started());
  ASSERT_EQ(run.NextReport(milliseconds(5000)).kind, 'P');

  const pty::Report stopped = run.NextReport(milliseconds(10000));
  if (stopped.kind == 'X' && WIFEXITED(stopped.value) && WEXITSTATUS(stopped.value) == 77) {
    fs::remove_all(dir);
    GTEST_SKIP() << "processes may not be traced here";
  }
  ASSERT_EQ(stopped.kind, 'S') << "the stop was not reported: the job is left stopped";
  EXPECT_EQ(stopped.value, pty::kModesBack);  // the job never touched the terminal's modes
  ASSERT_TRUE(run.BringBack());
  const pty::Report ended = run.NextReport(milliseconds(10000));
  ASSERT_EQ(ended.kind, 'X') << "the job was not brought back";
  EXPECT_TRUE(WIFEXITED(ended.value) && WEXITSTATUS(ended.value) == 0) << Describe(ended.value);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvex
