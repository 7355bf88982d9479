#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace torvex {

// What a signal the terminal owns does while the terminal lives.
enum class SignalUse {
  kStop,     // ends the run with 128 + the signal's number
  kResize,   // the window changed size
  kResume,   // continued after a stop from outside
  kSuspend,  // stop: give the terminal back first
  kFatal,    // a crash: give the terminal back, then die of the signal
  kIgnore,   // SIGXFSZ: a write past the file-size limit fails (EFBIG) instead
};

struct OwnedSignal {
  int Number;
  SignalUse Use;
};

inline constexpr std::array kOwnedSignals = {
    OwnedSignal{SIGINT, SignalUse::kStop},     OwnedSignal{SIGTERM, SignalUse::kStop},
    OwnedSignal{SIGHUP, SignalUse::kStop},     OwnedSignal{SIGQUIT, SignalUse::kStop},
    OwnedSignal{SIGWINCH, SignalUse::kResize}, OwnedSignal{SIGCONT, SignalUse::kResume},
    OwnedSignal{SIGTSTP, SignalUse::kSuspend}, OwnedSignal{SIGSEGV, SignalUse::kFatal},
    OwnedSignal{SIGBUS, SignalUse::kFatal},    OwnedSignal{SIGILL, SignalUse::kFatal},
    OwnedSignal{SIGFPE, SignalUse::kFatal},    OwnedSignal{SIGABRT, SignalUse::kFatal},
    OwnedSignal{SIGXFSZ, SignalUse::kIgnore},
};
inline constexpr std::size_t kSignalCount = kOwnedSignals.size();

// What the signal handlers reach, owned by the terminal. Every caught signal
// sets a flag of its own and writes one byte to a self-pipe to wake the wait;
// the flag is what counts, so a full pipe loses no signal. A fatal signal
// writes the strings that give the terminal back and sets the shell's modes
// again, without waiting for a terminal that takes no output, then dies of
// the signal. Everything the handlers touch is async-signal-safe: atomics,
// write(), fcntl(), tcsetattr().
class SignalBoard {
 public:
  // Where the wake-up byte goes (a non-blocking pipe), -1 for none.
  void SetWakeFd(int fd) { wakeFd_ = fd; }
  // What gives the terminal on `ttyFd` back after a crash: the bytes to
  // write (the longest fitting part is kept) and the modes to set.
  void SetCrashRestore(int ttyFd, std::string_view bytes, const termios& modes);

  // The signal handler of kOwnedSignals (the caught and the fatal ones).
  static void Handle(int sig) noexcept;
  // Makes this board the one the handlers reach (nullptr: none).
  static void Publish(SignalBoard* board) noexcept;
  static SignalBoard* Published() noexcept;

  // Sets the flag of `sig` and wakes the wait. Async-signal-safe.
  void Raise(int sig) noexcept;
  // Takes back the flag of `sig`: true when it was raised since.
  bool Take(int sig) noexcept;
  // Gives the terminal back as SetCrashRestore says. Async-signal-safe.
  void RestoreAfterCrash() const noexcept;

 private:
  std::array<std::atomic<bool>, kSignalCount> raised_{};
  int wakeFd_ = -1;
  int ttyFd_ = -1;
  std::array<char, 256> restore_{};
  std::size_t restoreLength_ = 0;
  termios modes_{};
  bool haveModes_ = false;
};

}  // namespace torvex
