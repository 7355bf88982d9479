#pragma once

#include <stdexcept>
#include <string>

namespace torvex {

// F10: unwinds whatever is running to the run loop, which leaves the program.
struct LeaveTrap {};

// F1 while a form has the help key enabled: abandons the field being edited and
// lands in the form's field loop, which runs the help dispatch.
struct HelpTrap {};

// The key source is gone (the test script ran out, or the terminal hung up).
struct InputEnded {};

// A signal or Ctrl-C stops the run at once; main restores the terminal and exits
// with this status.
struct SignalStop {
  int status;
};

// Any failure other than the printer's device fault ends the program with a
// message that names it.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& what) : std::runtime_error(what) {}
};

// The time log could not be written while leaving: the program ends with the
// time-spent lines on the screen and the message below them.
class LeaveFailure : public FatalError {
 public:
  using FatalError::FatalError;
};

}  // namespace torvex
