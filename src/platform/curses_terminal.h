#pragma once

#include <signal.h>

#include <array>
#include <optional>
#include <string>

#include "platform/key_decoder.h"
#include "platform/screen_render.h"
#include "shell/screen_buffer.h"
#include "shell/terminal.h"

struct screen;  // curses' SCREEN

namespace torvex {

// The real console: the terminal on standard input and output, drawn with
// ncursesw. The 25 x 80 screen stands at the top-left of the window; keys are
// read as bytes from the tty and turned into PC key codes by KeyDecoder.
//
// Waiting blocks in poll() on the tty and a self-pipe that the signal handlers
// write to (SIGWINCH redraws, SIGCONT restores the modes and redraws, SIGINT,
// SIGTERM, SIGHUP and SIGQUIT stop the run with 128 + the signal's number).
// A window smaller than 80 x 25 shows a one-line notice instead of the screen
// and takes no keys until it is large enough again.
//
// Only one may exist at a time. The destructor gives the terminal back
// (Restore) if Finish has not; call Finish to leave the last screen visible.
class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal; throws FatalError when it cannot be used.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const ScreenBuffer& screen) override;
  std::string WaitKey() override;
  std::string ReadKey() override;
  void Beep() override;
  void SetKeyboardLocks() override;

  // Ends curses (the terminal's modes, keypad and cursor as they were before)
  // and puts the signal handlers back. Safe to call more than once.
  void Restore() noexcept;
  // Restore, then writes `last` as plain text with colours, so that it stays
  // in the terminal above the shell's prompt.
  void Finish(const ScreenBuffer& last) noexcept;

  // Delay after a lone ESC (or an unfinished sequence) before it counts as
  // the ESC key.
  static constexpr int kEscapeDelayMs = 25;

 private:
  static constexpr int kSignalCount = 6;

  void InstallSignals();
  void ReleaseSignals() noexcept;
  void EndCurses() noexcept;
  void SetUpColors();

  // Handles what the signal handlers wrote; throws SignalStop for a stop.
  void DrainSignals();
  // Waits up to timeoutMs (-1: for ever) for the tty or the self-pipe and
  // feeds the decoder what the tty has. Returns false on a time-out.
  bool PollOnce(int timeoutMs);
  void ReadInput();
  // The next key the decoder has, dropping unmapped keys with the bell.
  std::optional<std::string> NextKey();

  void Resize();
  void Redraw();
  void Draw(const ScreenBuffer& screen);
  void DrawCell(int row, int col, const Cell& cell);
  void ShowCursor(bool visible);

  struct screen* screen_ = nullptr;
  bool active_ = false;  // curses is running
  bool utf8_;
  KeyDecoder decoder_;
  GlyphTable glyphs_{};
  ColorDepth depth_ = ColorDepth::kNone;
  int pipeRead_ = -1;
  int pipeWrite_ = -1;
  bool signalsInstalled_ = false;
  std::array<struct sigaction, kSignalCount> savedActions_{};

  const ScreenBuffer* shown_ = nullptr;  // the last buffer presented, for redraws
  ScreenBuffer drawn_;                   // what the terminal shows now
  bool drawnValid_ = false;
  bool cursorShown_ = false;
  bool tooSmall_ = false;
};

}  // namespace torvex
