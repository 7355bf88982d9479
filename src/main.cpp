// TORVEX: pipe pressure-drop calculator on the terminal. Wires the real
// terminal, clock and time log to the program and turns the ways it can end
// into exit statuses.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_run.h"
#include "core/run.h"
#include "core/text_screen.h"
#include "core/traps.h"
#include "platform/batch_files.h"
#include "platform/curses_terminal.h"
#include "platform/file_printer.h"
#include "platform/file_time_log.h"
#include "platform/system_clock.h"
#include "program/run_loop.h"

namespace {

#ifndef TORVEX_VERSION
#define TORVEX_VERSION "unknown"
#endif

constexpr const char* kUsage =
    "usage: torvex [-h | -V | --batch FILE [--format FORMAT] [--output FILE]]";

constexpr const char* kHelp =
    "TORVEX computes the pressure drop of a liquid or a gas flowing through a pipe\n"
    "line: the Reynolds number, the friction factor, the velocity, the pressure\n"
    "gradient per 100 feet and the total drop; for a liquid also the pump\n"
    "horsepower and the yearly cost of pumping. It runs full screen in a terminal\n"
    "of at least 80 x 25, in US customary units.\n"
    "\n"
    "  ENTER  next field      ESC  calculate      F1  help on the field\n"
    "  F10    leave the program, writing the time spent to torvex.log\n"
    "\n"
    "Reports are appended to the file or device named by TORVEX_PRINTER, or to\n"
    "torvex.prn in the current directory.\n"
    "\n"
    "  -h, --help       this text\n"
    "  -V, --version    the version\n"
    "  --batch FILE     problems from a CSV file (- for standard input), one a\n"
    "                   row, the first row naming the columns (road, identifier,\n"
    "                   flow_rate, inside_diameter, ...); no terminal needed\n"
    "  --format FORMAT  report (the printed reports, the default), csv or jsonl\n"
    "  --output FILE    the output to FILE instead of standard output\n"
    "Batch exit status: 0 every row computed, 1 some rows failed (each named on\n"
    "standard error with its line and column), 2 the run stopped.\n"
    "See torvex(1).\n";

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

// What the command line asks for.
struct CommandLine {
  enum class Action { Interactive, Help, Version, Batch } What = Action::Interactive;
  std::string Input;
  std::string Output = "-";
  torvex::BatchFormat Format = torvex::BatchFormat::Report;
};

int Refuse(const std::string& message) {
  std::fprintf(stderr, "torvex: %s\n%s\n", message.c_str(), kUsage);
  return kUsageStatus;
}

// Reads the arguments into `line`; returns the message naming the argument
// refused, or none. "--name value" and "--name=value" both work.
std::optional<std::string> ParseCommandLine(int argc, char** argv, CommandLine& line) {
  bool formatGiven = false;
  bool outputGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "-V" || arg == "--version") {
      if (argc != 2) return "'" + std::string(arg) + "' stands alone";
      line.What =
          arg == "-h" || arg == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
      return std::nullopt;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (const std::size_t eq = arg.find('=');
        arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    if (name != "--batch" && name != "--format" && name != "--output") {
      return "unknown argument '" + std::string(arg) + "'";
    }
    if (!value) {
      if (i + 1 == argc) return "'" + std::string(name) + "' needs a value";
      value = argv[++i];
    }
    if (name == "--batch") {
      if (line.What == CommandLine::Action::Batch) return "'--batch' given twice";
      line.What = CommandLine::Action::Batch;
      line.Input = std::string(*value);
    } else if (name == "--format") {
      const auto format = torvex::BatchFormatNamed(*value);
      if (!format) return "'--format " + std::string(*value) + "': report, csv or jsonl";
      if (formatGiven) return "'--format' given twice";
      formatGiven = true;
      line.Format = *format;
    } else {
      if (outputGiven) return "'--output' given twice";
      if (value->empty()) return "'--output' needs a file name";
      outputGiven = true;
      line.Output = std::string(*value);
    }
  }
  if (line.What != CommandLine::Action::Batch && (formatGiven || outputGiven)) {
    return std::string(formatGiven ? "'--format'" : "'--output'") + " goes with --batch";
  }
  if (line.What == CommandLine::Action::Batch && line.Input.empty()) {
    return "'--batch' needs a file name (- for standard input)";
  }
  return std::nullopt;
}

// The batch mode: no terminal; the output file is kept only when the run did
// not stop.
int RunBatchFiles(const CommandLine& line) {
  try {
    torvex::BatchInputFile input(line.Input);
    torvex::BatchOutputFile output(line.Output);
    torvex::BatchOutputFile messages(STDERR_FILENO, "standard error");
    torvex::SystemClock clock;
    const int status = torvex::RunBatch(input, output, messages, clock, line.Format);
    if (status != torvex::kBatchStopped) output.Commit();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torvex: %s\n", e.what());
    return torvex::kBatchStopped;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (const auto refusal = ParseCommandLine(argc, argv, line)) return Refuse(*refusal);
  switch (line.What) {
    case CommandLine::Action::Help:
      std::printf("%s\n\n%s", kUsage, kHelp);
      return std::fflush(stdout) == 0 ? 0 : kFatalStatus;
    case CommandLine::Action::Version:
      std::printf("torvex %s\n", TORVEX_VERSION);
      return std::fflush(stdout) == 0 ? 0 : kFatalStatus;
    case CommandLine::Action::Batch:
      return RunBatchFiles(line);
    case CommandLine::Action::Interactive:
      break;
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
