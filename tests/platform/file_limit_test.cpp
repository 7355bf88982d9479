// The real program on a pseudo-terminal under a file-size limit (ulimit -f):
// a write past the limit fails and is reported as the failure it is; it never
// kills the program, leaves the terminal in the program's modes, or leaves
// part of a line in the time log or a step of a report in the printer file.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "pty/pty_test.h"

namespace torvex {
namespace {

using pty::Options;
using pty::PtyRun;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace fs = std::filesystem;
using FileLimitTest = pty::PtyTest;

using pty::kF10;

// The log holds whole lines from earlier runs; the limit lets the next line
// in not at all, or only in part.
TEST_F(FileLimitTest, TimeLogPastTheLimitIsReportedAndKeepsOnlyWholeLines) {
  const std::string earlier = "\"12-22-2026\",\"PUMP LINE 3\",2.5\r\n\"12-22-2026\",\"\",0\r\n";
  struct Case {
    const char* name;
    long room;  // bytes the limit leaves for the new line
  };
  const Case cases[] = {{"at the limit", 0}, {"a few bytes short", 5}};
  for (const Case& c : cases) {
    { std::ofstream(dir_ / "torvex.log", std::ios::binary) << earlier; }
    Options limited;
    limited.fileSizeLimit = static_cast<long>(earlier.size()) + c.room;
    PtyRun run(program_, dir_, limited);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitFor("DISCLAIMER", seconds(10))) << c.name;
    run.Write(kF10);
    ASSERT_TRUE(run.WaitEnd(milliseconds(10000))) << c.name;
    EXPECT_TRUE(run.ExitedWith(1)) << c.name << ": " << pty::Describe(run.Status());
    EXPECT_NE(run.Output().find("TIME SPENT IN THIS PROGRAM"), std::string::npos) << c.name;
    EXPECT_NE(run.Output().find("time log"), std::string::npos) << c.name;
    EXPECT_TRUE(run.ModesGivenBack()) << c.name;
    EXPECT_EQ(FileText("torvex.log"), earlier) << c.name;
  }
}

// The report's first steps: its title line (54 bytes with CR LF), an empty
// line (2), then "Problem identifier" (18). A step that would pass the limit
// is cut off again, whole, and the printer is out of paper: the message, a
// key, and the What-next menu again; what the steps before it printed stays.
TEST_F(FileLimitTest, ReportPastTheLimitIsOutOfPaperAndKeepsOnlyWholeSteps) {
  const std::string title = "PRESSURE DROP CALCULATION BY MARNOLEX PROGRAM TORVEX\r\n";
  struct Case {
    long limit;
    std::string kept;
  };
  const Case cases[] = {{20, ""}, {60, title + "\r\n"}};
  for (const Case& c : cases) {
    const std::string name = "limit " + std::to_string(c.limit);
    fs::remove(dir_ / "torvex.prn");
    Options limited;
    limited.fileSizeLimit = c.limit;
    limited.env = {"TORVEX_PRINTER"};
    PtyRun run(program_, dir_, limited);
    ASSERT_TRUE(run.Started());
    pty::PrintWaterReport(run);
    ASSERT_FALSE(HasFatalFailure()) << name;
    ASSERT_TRUE(run.WaitFor("out of paper", seconds(10))) << name << ": " << run.Output();
    EXPECT_FALSE(run.Ended()) << name << ": " << pty::Describe(run.Status());
    EXPECT_EQ(FileText("torvex.prn"), c.kept) << name;
    run.Write("x");
    ASSERT_TRUE(run.WaitFor("What next?", seconds(10))) << name;
    run.Write("4");
    ASSERT_TRUE(run.WaitFor("Q QUITS", seconds(10))) << name;
    run.Write("q");
    ASSERT_TRUE(run.WaitEnd(milliseconds(10000))) << name;
    EXPECT_TRUE(run.ExitedWith(0)) << name << ": " << pty::Describe(run.Status());
    EXPECT_TRUE(run.ModesGivenBack()) << name;
  }
}

}  // namespace
}  // namespace torvex
