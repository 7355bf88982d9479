// TORVEX: pipe pressure-drop calculator on the terminal. Wires the real
// terminal, clock and time log to the program and turns the ways it can end
// into exit statuses.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/run.h"
#include "core/text_screen.h"
#include "core/traps.h"
#include "platform/curses_terminal.h"
#include "platform/file_printer.h"
#include "platform/file_time_log.h"
#include "platform/system_clock.h"
#include "program/run_loop.h"

namespace {

#ifndef TORVEX_VERSION
#define TORVEX_VERSION "unknown"
#endif

constexpr const char* kUsage = "usage: torvex [--help | --version]";

constexpr const char* kHelp =
    "TORVEX computes the pressure drop of a liquid or a gas flowing through a pipe\n"
    "line: the Reynolds number, the friction factor, the velocity, the pressure\n"
    "gradient per 100 feet and the total drop; for a liquid also the pump\n"
    "horsepower and the yearly cost of pumping. It runs full screen in a terminal\n"
    "of at least 80 x 25, in US customary units, and takes no other arguments.\n"
    "\n"
    "  ENTER  next field      ESC  calculate      F1  help on the field\n"
    "  F10    leave the program, writing the time spent to torvex.log\n"
    "\n"
    "Reports are appended to the file or device named by TORVEX_PRINTER, or to\n"
    "torvex.prn in the current directory. See torvex(1).\n";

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
  printer.WatchWhileWaiting(terminal, [&screen] { screen.TakeTypedKeys(); });
  torvex::Run run(screen, clock, log, printer);
  // F10 and Q end where the program's cursor stands; every other ending
  // leaves the screen as it is and goes on below it.
  using Place = torvex::CursesTerminal::ExitPlace;
  try {
    torvex::RunProgram(run);
    terminal.Finish(screen.Buffer());
    return 0;
  } catch (const torvex::SignalStop& stop) {
    terminal.Finish(screen.Buffer(), Place::kBelowScreen);
    return stop.status;
  } catch (const torvex::InputEnded&) {
    terminal.Finish(screen.Buffer(), Place::kBelowScreen);
    return kHangUpStatus;
  } catch (const torvex::LeaveFailure& e) {
    terminal.Finish(screen.Buffer(), Place::kMessageAtCursor);  // below the time spent
    return Fatal(e.what());
  } catch (const std::exception& e) {
    terminal.Finish(screen.Buffer(), Place::kBelowScreen);
    return Fatal(e.what());
  } catch (...) {
    terminal.Finish(screen.Buffer(), Place::kBelowScreen);
    return Fatal("unexpected failure");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("%s\n\n%s", kUsage, kHelp);
    return std::fflush(stdout) == 0 ? 0 : kFatalStatus;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("torvex %s\n", TORVEX_VERSION);
    return std::fflush(stdout) == 0 ? 0 : kFatalStatus;
  }
  if (argc > 1) {
    std::fprintf(stderr, "%s\n", kUsage);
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
