// TORVEX: pipe pressure-drop calculator on the terminal. Wires the real
// terminal, clock and time log to the program and turns the ways it can end
// into exit statuses.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "platform/curses_terminal.h"
#include "platform/file_printer.h"
#include "platform/file_time_log.h"
#include "platform/system_clock.h"
#include "program/run_loop.h"
#include "shell/run.h"
#include "shell/text_screen.h"
#include "shell/traps.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFatalStatus = 1;
constexpr int kHangUpStatus = 129;

int Fatal(const char* message) {
  std::fprintf(stderr, "torvex: %s\n", message);
  return kFatalStatus;
}

int RunOnTerminal(torvex::CursesTerminal& terminal) {
  torvex::SystemClock clock;
  torvex::FileTimeLog log("torvex.log");
  torvex::FilePrinter printer(torvex::PrinterPathFromEnvironment());
  torvex::TextScreen screen(terminal);
  torvex::Run run(screen, clock, log, printer);
  try {
    torvex::RunProgram(run);
    terminal.Finish(screen.Buffer());
    return 0;
  } catch (const torvex::SignalStop& stop) {
    terminal.Finish(screen.Buffer());
    return stop.status;
  } catch (const torvex::InputEnded&) {
    terminal.Finish(screen.Buffer());
    return kHangUpStatus;
  } catch (const std::exception& e) {
    terminal.Finish(screen.Buffer());
    return Fatal(e.what());
  } catch (...) {
    terminal.Finish(screen.Buffer());
    return Fatal("unexpected failure");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s (TORVEX takes no arguments)\n", argv[0]);
    return kUsageStatus;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "torvex: needs a terminal on standard input and output\n");
    return kUsageStatus;
  }
  std::setlocale(LC_ALL, "");
  try {
    torvex::CursesTerminal terminal;
    return RunOnTerminal(terminal);
  } catch (const std::exception& e) {
    return Fatal(e.what());
  }
}
