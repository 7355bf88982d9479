#include "core/printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/traps.h"
#include "support/scripted_terminal.h"

namespace torvex {
namespace {

using testing::MemoryPrinter;
using testing::ScriptedTerminal;

class PrinterTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  TextScreen screen{terminal};
  MemoryPrinter device;
  Printer printer{device, screen};
};

// The console's rules on the printed line: columns from the start of the line,
// at most 80 of them, CR LF for a new line.
TEST_F(PrinterTest, LineRules) {
  const std::string x27(27, 'x');
  const std::string x59(59, 'x');
  const std::string x75(75, 'x');
  const std::string x80(80, 'x');
  struct Case {
    const char* what;
    std::function<void(Printer&)> print;
    std::string paper;
    int column;
  } cases[] = {
      {"new line", [](Printer& p) { p.Print("ab", Ending::NewLine); }, "ab\r\n", 1},
      {"tab forward",
       [](Printer& p) {
         p.Print("abc");
         p.Tab(6);
       },
       "abc  ", 6},
      {"tab to where it stands",
       [](Printer& p) {
         p.Print("abcde");
         p.Tab(6);
       },
       "abcde", 6},
      {"tab beyond the line blanks to its end",
       [](Printer& p) {
         p.Print("abc");
         p.Tab(200);
       },
       "abc" + std::string(77, ' '), 81},
      {"tab back starts a new line",
       [](Printer& p) {
         p.Print("abcdefg");
         p.Tab(3);
       },
       "abcdefg\r\n  ", 3},
      {"zone step from column 28", [&](Printer& p) { p.Print(x27, Ending::Zone); }, x27 + " ", 29},
      {"zone step from column 60", [&](Printer& p) { p.Print(x59, Ending::Zone); }, x59 + "\r\n",
       1},
      {"exactly 80 columns stay on the line", [&](Printer& p) { p.Print(x80); }, x80, 81},
      {"80 columns and a new line", [&](Printer& p) { p.Print(x80, Ending::NewLine); },
       x80 + "\r\n", 1},
      {"the 81st character goes on the next line", [&](Printer& p) { p.Print(x80 + "yz"); },
       x80 + "\r\nyz", 3},
      {"PrintNumber: sign position and trailing blank",
       [](Printer& p) {
         p.PrintNumber(100);
         p.PrintNumber(-1.5f, Ending::NewLine);
       },
       " 100 -1.5 \r\n", 1},
      {"PrintUsing overflow", [](Printer& p) { p.PrintUsing("##.##", 123.456f); }, "%123.46", 8},
      {"PrintUsing overflow by more than four positions",
       [](Printer& p) { p.PrintUsing("######.", 276138622976.0f); }, "%2.761386E+11", 14},
      {"PrintUsing of a negative value rounding to zero",
       [](Printer& p) { p.PrintUsing("#######.", -0.4f); }, "     -0.", 9},
      {"PrintUsing that just fits the line stays on it",
       [&](Printer& p) {
         p.Print(x75);
         p.PrintUsing("####.", 12.0f);
       },
       x75 + "  12.", 81},
      {"PrintUsing that would pass the line's end goes on on the next line",
       [&](Printer& p) {
         p.Print(x75);
         p.PrintUsing("####.##", 12.5f, Ending::NewLine);
       },
       x75 + "  12.\r\n50\r\n", 1},
      {"PrintUsing past the end of the line",
       [&](Printer& p) {
         p.Print(x80);
         p.PrintUsing("#.#", 1.25f);
       },
       x80 + "\r\n1.3", 4},
      {"PrintUsing with a control code among the picture's literal characters",
       [](Printer& p) { p.PrintUsing("##.#\t|", 1.5f, Ending::Zone); },
       " 1.5 |" + std::string(8, ' '), 15},
      {"form feed ejects and keeps the column",
       [](Printer& p) {
         p.Print("ab\f");
         p.Print("", Ending::NewLine);
       },
       "ab\f\r\n", 1},
      {"carriage return goes to column 1", [](Printer& p) { p.Print("abc\rd"); }, "abc\rd", 2},
      {"other control codes print as blanks", [](Printer& p) { p.Print("A\x01\x1b\tB"); }, "A   B",
       6},
      {"a control code among the last few of a longer text",
       [](Printer& p) { p.Print("ABCDEFGHIJ\x01K"); }, "ABCDEFGHIJ K", 13},
      {"a control code among long runs, PC codes above 127 printed as they are",
       [](Printer& p) {
         p.Print(
             "ABCDEFGHIJKLMNOP\x1fQRSTUVWXYZ\xe9\xb0\x80\xff"
             "123456789");
       },
       "ABCDEFGHIJKLMNOP QRSTUVWXYZ\xe9\xb0\x80\xff"
       "123456789",
       41},
  };
  // The same rules on a device and on the batch mode's paper string, which
  // takes some steps by a shorter way.
  for (const Case& c : cases) {
    MemoryPrinter device;
    Printer p{device, screen};
    c.print(p);
    EXPECT_EQ(device.paper, c.paper) << c.what;
    EXPECT_EQ(p.Column(), c.column) << c.what;
    std::string paper = "before|";
    Printer onPaper{paper};
    c.print(onPaper);
    EXPECT_EQ(paper, "before|" + c.paper) << c.what << " (on paper)";
    EXPECT_EQ(onPaper.Column(), c.column) << c.what << " (on paper)";
  }
}

TEST_F(PrinterTest, EachCallIsOneStepThatReachesThePrinterBeforeTheNext) {
  std::vector<std::size_t> stepsBefore;
  device.beforeSend = [&](int) { stepsBefore.push_back(device.steps.size()); };
  printer.Print("Label");
  printer.Tab(10);
  printer.PrintUsing("##.#", 1.25f, Ending::NewLine);
  printer.Tab(1);  // nothing to write: still a step
  EXPECT_EQ(device.steps, (std::vector<std::string>{"Label", "    ", " 1.3\r\n", ""}));
  EXPECT_EQ(stepsBefore, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST_F(PrinterTest, F10TypedMeanwhileLeavesBeforeTheNextStepOtherKeysAreKept) {
  terminal.Type("ab");
  printer.Print("one");
  EXPECT_EQ(terminal.script.size(), 0u);  // taken into the console's queue
  EXPECT_EQ(screen.ReadKey(), "a");
  EXPECT_EQ(screen.WaitKey(), "b");

  terminal.Type("c");
  terminal.Key(testing::F(10));
  EXPECT_THROW(printer.Print("two"), LeaveTrap);
  EXPECT_EQ(device.paper, "one");
  EXPECT_EQ(screen.ReadKey(), "");  // the keys before F10 went with it
}

TEST_F(PrinterTest, FaultRepeatsTheStepFromItsBeginningAfterTheHandler) {
  std::vector<int> codes;
  printer.ArmRecovery([&](const PrinterFault& f) { codes.push_back(f.Code); });
  printer.Print("abc");
  device.FailAt(2, 2);
  printer.Tab(10);
  printer.Print("x");
  EXPECT_EQ(codes, (std::vector<int>{kPrinterDeviceFault, kPrinterDeviceFault}));
  EXPECT_EQ(device.paper, "abc      x");  // the tab once, from column 4
  EXPECT_EQ(device.attempts, 5);
}

TEST_F(PrinterTest, WithoutRecoveryAFaultEndsTheProgramWithItsMessage) {
  device.FailAt(1, 1, kPrinterOutOfPaper);
  try {
    printer.Print("abc");
    FAIL() << "no failure";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()), "Printer fault 27 on memory");
  }
  EXPECT_EQ(device.paper, "");
  EXPECT_EQ(printer.Column(), 1);
}

}  // namespace
}  // namespace torvex
