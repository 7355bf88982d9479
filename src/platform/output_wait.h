#pragma once

namespace torvex {

// What a device whose output stalls waits on besides itself: the run's
// signals and the keyboard, so that nothing stops acting while it waits. The
// terminal offers it; the printer waits through it.
class OutputWait {
 public:
  enum class Outcome {
    kReady,     // the descriptor takes output (or has failed: the write tells)
    kTimedOut,  // nothing within the time given
    kOther,     // a signal was handled or keys came: look at the keys, then wait again
  };

  virtual ~OutputWait() = default;
  // Waits up to `timeoutMs` for `fd` to take output. A signal acts as it does
  // anywhere else: a terminating one throws SignalStop, a resize redraws, a
  // stop gives the terminal back. Keys typed meanwhile are held for the key
  // reading, in order; a terminal that hung up throws InputEnded.
  virtual Outcome WaitWritable(int fd, int timeoutMs) = 0;
};

}  // namespace torvex
