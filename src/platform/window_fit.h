#pragma once

#include <string>

#include "core/screen_buffer.h"
#include "platform/screen_render.h"

namespace torvex {

// The pure side of fitting the 25 x 80 screen to the terminal's window.

struct WindowSize {
  int Rows = kRows;
  int Cols = kCols;
  bool operator==(const WindowSize&) const = default;
};

// The window's size from what the tty reports. A dimension reported as 0 (a
// pseudo-terminal that was never given a size) comes from the environment's
// LINES or COLUMNS (`linesVariable`, `columnsVariable`, either may be null) when that holds a
// whole number from 1 to 9999, else it is the screen's own 25 rows or 80 columns.
WindowSize EffectiveWindowSize(int reportedRows, int reportedCols, const char* linesVariable,
                               const char* columnsVariable);

// The screen as lines of plain text, for a window too short to show it in
// place when the program ends: the terminal scrolls, so its last rows (the
// time-spent lines, a failure's message after them) stay in view. Rows 1 up to
// the program's cursor are written, each cut to `cols` columns, without
// trailing blanks and ended by CR LF; the cursor's row up to the cursor. The
// cursor then stands where the program's cursor does, or at the start of a
// line of its own when `ownLine` (see ExitCursorFor).
std::string ScreenAsLines(const ScreenBuffer& screen, const GlyphTable& glyphs, bool utf8, int cols,
                          bool ownLine);

}  // namespace torvex
