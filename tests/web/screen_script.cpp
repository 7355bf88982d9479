// Runs the program headless on a key script and prints, as JSON, what the
// browser tests compare the web page with: the screen at each "snap" (every
// cell's character as Unicode, its foreground and background, the cursor and
// the bells so far), the bytes the file printer wrote and the time log.
//
//   torvex_screen_script SCRIPT
//
// A script has one command a line:
//   type TEXT     the characters of TEXT as keys, as the program receives them
//   key NAME      Enter, Esc, Backspace, Tab, F1..F12, Up, Down, Left, Right,
//                 Home, End, PgUp, PgDn, Ins, Del
//   time H:M:S    the clock moves to that time of day (the date stays)
//   snap LABEL    the screen once the program waits for the next key (or,
//                 after the end, the last screen)
// The clock starts at 12-23-2026 09:30:00, the page's test clock too.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/keys.h"
#include "core/run.h"
#include "core/text_screen.h"
#include "core/traps.h"
#include "platform/cp437.h"
#include "platform/file_printer.h"
#include "platform/file_time_log.h"
#include "program/run_loop.h"
#include "support/scripted_terminal.h"

namespace {

using torvex::testing::ScriptedTerminal;

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ScreenJson(const torvex::TextScreen& screen, long bells) {
  const torvex::ScreenBuffer& b = screen.Buffer();
  std::string out = "{\"cells\":[";
  for (int r = 1; r <= torvex::kRows; ++r) {
    out += r > 1 ? ",[" : "[";
    for (int c = 1; c <= torvex::kCols; ++c) {
      const torvex::Cell& cell = b.At(r, c);
      std::string glyph;
      torvex::AppendUtf8CodePoint(glyph, torvex::Cp437ToUnicode(cell.Char));
      out += (c > 1 ? ",[" : "[") + JsonString(glyph) + "," + std::to_string(cell.Foreground) +
             "," + std::to_string(cell.Background) + "]";
    }
    out += "]";
  }
  out += "],\"cursor\":[" + std::to_string(b.CursorRow) + "," + std::to_string(b.CursorCol) + "," +
         (b.CursorVisible ? "true" : "false") + "],\"bells\":" + std::to_string(bells) + "}";
  return out;
}

const std::map<std::string, std::string>& NamedKeys() {
  namespace k = torvex::keys;
  static const std::map<std::string, std::string> named = {
      {"Enter", k::Char(k::kEnter)},         {"Esc", k::Char(k::kEsc)},
      {"Backspace", k::Char(k::kBackspace)}, {"Tab", k::Char('\t')},
      {"Up", k::Extended(k::kScanUp)},       {"Down", k::Extended(k::kScanDown)},
      {"Left", k::Extended(k::kScanLeft)},   {"Right", k::Extended(k::kScanRight)},
      {"Home", k::Extended(k::kScanHome)},   {"End", k::Extended(k::kScanEnd)},
      {"PgUp", k::Extended(k::kScanPgUp)},   {"PgDn", k::Extended(k::kScanPgDn)},
      {"Ins", k::Extended(k::kScanIns)},     {"Del", k::Extended(k::kScanDel)},
  };
  return named;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: torvex_screen_script SCRIPT\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("torvex_screen_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  ScriptedTerminal terminal;
  torvex::testing::FakeClock clock;
  torvex::FileTimeLog log((dir / "torvex.log").string());
  torvex::FilePrinter printer((dir / "torvex.prn").string());
  torvex::TextScreen screen(terminal);
  torvex::Run run(screen, clock, log, printer);

  std::vector<std::string> snaps;
  std::ifstream script(argv[1]);
  std::string line;
  while (std::getline(script, line)) {
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
    if (command.empty() || command[0] == '#') continue;
    if (command == "type") {
      terminal.Type(arg);
    } else if (command == "key") {
      const auto named = NamedKeys().find(arg);
      if (named != NamedKeys().end()) {
        terminal.Key(named->second);
      } else if (arg.size() >= 2 && arg[0] == 'F') {
        terminal.Key(torvex::keys::Function(std::stoi(arg.substr(1))));
      } else {
        std::cerr << "unknown key " << arg << "\n";
        return 2;
      }
    } else if (command == "time") {
      int h = 0, m = 0, s = 0;
      std::sscanf(arg.c_str(), "%d:%d:%d", &h, &m, &s);
      terminal.Then([&clock, h, m, s] { clock.SetTime(h, m, s); });
    } else if (command == "snap") {
      terminal.Then([&snaps, &screen, arg] {
        snaps.push_back("{\"label\":" + JsonString(arg) +
                        ",\"screen\":" + ScreenJson(screen, screen.BellCount()) + "}");
      });
    } else {
      std::cerr << "unknown command " << command << "\n";
      return 2;
    }
  }

  bool ended = true;
  std::string failure;
  try {
    torvex::RunProgram(run);
  } catch (const torvex::InputEnded&) {
    ended = false;
  } catch (const std::exception& e) {
    failure = std::string("torvex: ") + e.what();
  }

  // Snaps after the end see the last screen, as the page keeps it.
  for (ScriptedTerminal::Entry& entry : terminal.script) {
    if (auto* action = std::get_if<std::function<void()>>(&entry)) (*action)();
  }

  std::cout << "{\"snaps\":[";
  for (std::size_t i = 0; i < snaps.size(); ++i) std::cout << (i ? "," : "") << snaps[i];
  std::cout << "],\"final\":" << ScreenJson(screen, screen.BellCount())
            << ",\"ended\":" << (ended ? "true" : "false") << ",\"failure\":" << JsonString(failure)
            << ",\"paper\":" << JsonString(ReadFile(dir / "torvex.prn"))
            << ",\"log\":" << JsonString(ReadFile(dir / "torvex.log")) << "}\n";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
