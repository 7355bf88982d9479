#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/clock.h"
#include "core/keys.h"
#include "core/machine.h"
#include "core/printer.h"

namespace torvex::testing {

// Key spellings for scripts.
inline std::string Enter() {
  return keys::Char(keys::kEnter);
}
inline std::string Esc() {
  return keys::Char(keys::kEsc);
}
inline std::string Backspace() {
  return keys::Char(keys::kBackspace);
}
inline std::string F(int n) {
  return keys::Function(n);
}
inline std::string Up() {
  return keys::Extended(keys::kScanUp);
}
inline std::string Down() {
  return keys::Extended(keys::kScanDown);
}
inline std::string Left() {
  return keys::Extended(keys::kScanLeft);
}
inline std::string Right() {
  return keys::Extended(keys::kScanRight);
}
inline std::string Home() {
  return keys::Extended(keys::kScanHome);
}

// A terminal fed from a script: each entry is a key, or an action run when the
// program reaches that point of the script (to move the clock, say). When the
// script runs out, WaitKey throws InputEnded and the run stops. Every key of the
// script counts as typed ahead: ReadKey returns the next one (running the
// actions before it), so the first printer step takes all the keys that follow
// into the console's queue and runs the actions among them at that moment.
class ScriptedTerminal : public Terminal {
 public:
  using Entry = std::variant<std::string, std::function<void()>>;

  void Present(const ScreenBuffer&) override { ++presents; }
  std::string WaitKey() override;
  std::string ReadKey() override;
  void Beep() override { ++beeps; }
  void SetKeyboardLocks() override { locksSet = true; }

  // Queues every character of text as a key of its own.
  void Type(const std::string& text);
  void Key(const std::string& key) { script.emplace_back(key); }
  void Then(std::function<void()> action) { script.emplace_back(std::move(action)); }

  std::deque<Entry> script;
  long presents = 0;
  long beeps = 0;
  long keysRead = 0;
  bool locksSet = false;
  // Lowest and highest stack address seen while waiting for keys.
  std::uintptr_t stackLow = ~std::uintptr_t{0};
  std::uintptr_t stackHigh = 0;

 private:
  void RunActions();
};

// A printer in memory: every step that reached it, and faults on demand.
class MemoryPrinter : public PrinterDevice {
 public:
  void Send(std::string_view text) override;
  // Step number `step` (1 = the first step that reaches this printer) fails
  // `times` times with `code`, then goes through.
  void FailAt(int step, int times, int code = kPrinterDeviceFault) {
    failStep = step;
    failuresLeft = times;
    failCode = code;
  }

  std::string paper;               // all that was printed
  std::vector<std::string> steps;  // each step that reached the printer
  long attempts = 0;               // sends, failed ones included
  long faults = 0;
  // Run at every send, with the number of the step being sent.
  std::function<void(int step)> beforeSend;

 private:
  int failStep = 0;
  int failuresLeft = 0;
  int failCode = kPrinterDeviceFault;
};

class FakeClock : public Clock {
 public:
  LocalTime Now() override { return now; }
  void SetTime(int h, int m, int s) {
    now.Hour = h;
    now.Minute = m;
    now.Second = s;
  }
  LocalTime now{2026, 12, 23, 9, 30, 0};
};

}  // namespace torvex::testing
