#pragma once

#include <string>

namespace torvex {

struct LocalTime {
  int Year = 2000, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0;
};

// The system clock: local date and time of day.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
};

std::string DateText(const LocalTime& t);  // mm-dd-yyyy
std::string TimeText(const LocalTime& t);  // hh:mm:ss

}  // namespace torvex
