#pragma once

#include <string>

#include "core/clock.h"
#include "core/run.h"

namespace torvex {

struct TimeSpent {
  float Hours = 0;  // negative when the run passed midnight
  float Minutes = 0;
  float Seconds = 0;
};

// Hours, minutes and seconds of an elapsed time in seconds.
TimeSpent SplitElapsed(float elapsedSeconds);

// One line of the time log, in PC text, ended by CR LF: the date between quotes,
// the identifier between quotes (control codes written as blanks), the minutes.
std::string TimeLogLine(const LocalTime& now, const std::string& identifier, float elapsedSeconds);

// The time-spent screen and the log line. The program ends after it.
void LeaveProgram(Run& run);

}  // namespace torvex
