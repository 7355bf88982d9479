// TORVEX in a web page: wires the page's terminal, printer, time log and clock
// to the program. The page calls torvex_run for each run and is told how it
// ended.

#include <emscripten.h>

#include <exception>
#include <string>

#include "core/run.h"
#include "core/text_screen.h"
#include "core/traps.h"
#include "platform/web/web_platform.h"
#include "program/run_loop.h"

namespace {

// clang-format off
EM_JS(void, PageRunEnded, (const char* message), {
  torvex.ended(UTF8ToString(message));
});
// clang-format on

// Runs the program to its end and returns the message of a failure that
// ended it, or an empty text.
std::string RunInPage() {
  torvex::WebTerminal terminal;
  torvex::WebClock clock;
  torvex::WebTimeLog log;
  torvex::WebPrinter printer;
  torvex::TextScreen screen(terminal);
  torvex::Run run(screen, clock, log, printer);
  try {
    torvex::RunProgram(run);
    screen.Present();
    return {};
  } catch (const std::exception& e) {
    screen.Present();
    return std::string("torvex: ") + e.what();
  } catch (...) {
    screen.Present();
    return "torvex: unexpected failure";
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void torvex_run() {
  const std::string message = RunInPage();
  PageRunEnded(message.c_str());
}
