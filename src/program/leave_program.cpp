#include "program/leave_program.h"

#include <cmath>

#include "program/startup.h"
#include "shell/number_format.h"

namespace torvex {

TimeSpent SplitElapsed(float elapsedSeconds) {
  const double elapsed = elapsedSeconds;
  TimeSpent t;
  t.Hours = static_cast<float>(std::floor(elapsed / 3600));
  const float rest = static_cast<float>(elapsed - 3600.0 * t.Hours);
  t.Minutes = static_cast<float>(std::floor(static_cast<double>(rest) / 60));
  t.Seconds = static_cast<float>(static_cast<double>(rest) - 60.0 * t.Minutes);
  return t;
}

std::string TimeLogLine(const LocalTime& now, const std::string& identifier, float elapsedSeconds) {
  // A control code in the identifier (Ctrl-J can be typed into the field)
  // would break the one line per run; it is written as a blank.
  std::string id = identifier;
  for (char& c : id) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = ' ';
  }
  const float minutes = static_cast<float>(static_cast<double>(elapsedSeconds) / 60);
  return "\"" + DateText(now) + "\",\"" + id + "\"," + FreeFormat(minutes) + "\r\n";
}

void LeaveProgram(Run& run) {
  TextScreen& s = run.Screen;
  s.EnableHelpKey(false);
  const LocalTime now = run.SystemClock.Now();
  const float elapsed =
      static_cast<float>(static_cast<double>(SecondsOfDay(now)) - run.StartSeconds);
  s.Clear();
  const TimeSpent t = SplitElapsed(elapsed);
  s.Locate(16, 1);
  s.Print("TIME SPENT IN THIS PROGRAM ", Ending::NewLine);
  s.Print("", Ending::NewLine);
  const std::pair<float, const char*> lines[] = {
      {t.Hours, "HOURS"}, {t.Minutes, "MINUTES"}, {t.Seconds, "SECONDS"}};
  for (const auto& [value, unit] : lines) {
    s.Tab(25);
    s.PrintNumber(value, Ending::Zone);
    s.Tab(43);
    s.Print(unit, Ending::NewLine);
  }
  s.Present();
  run.Log.Append(TimeLogLine(now, run.Problem.Identifier, elapsed));
}

}  // namespace torvex
