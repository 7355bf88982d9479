#pragma once

#include <string>

#include "core/screen_buffer.h"

namespace torvex {

// What stands behind the console: a real terminal, or a scripted one in tests.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen. The buffer outlives the terminal; it may keep the
  // reference to redraw it later (after a resize). A terminal may hold the
  // frame back while keys are waiting, and then draw only the last one.
  virtual void Present(const ScreenBuffer& screen) = 0;
  // Blocks until a key arrives and returns its code (see keys.h). Throws
  // InputEnded when no key can come any more, SignalStop on Ctrl-C or a signal.
  virtual std::string WaitKey() = 0;
  // Returns the waiting key, or an empty text when none is waiting.
  virtual std::string ReadKey() = 0;
  virtual void Beep() = 0;
  // Caps Lock on; Num Lock, Scroll Lock and Insert off.
  virtual void SetKeyboardLocks() = 0;
};

}  // namespace torvex
