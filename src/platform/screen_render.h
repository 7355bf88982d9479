#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_buffer.h"
#include "platform/cp437.h"

namespace torvex {

// The pure side of showing the PC screen on a terminal: colour numbering,
// colour pairs, glyphs and the cursor left when the program ends. No curses here.

// How many colours the terminal can show.
enum class ColorDepth {
  kNone,             // monochrome: bright foregrounds in bold, nothing else
  kEight,            // 8 colours: bright foregrounds are the base colour in bold
  kSixteen,          // 16 colours: bright foregrounds are the terminal's colours 8-15
  kTerminalDefault,  // NO_COLOR: the terminal's own colours; reverse video and bold
                     // tell the band and the help lines from the form
};

// Whether the user asked for no colours: NO_COLOR set and not empty.
bool NoColorRequested(const char* noColorVariable);

// The depth to use for a terminal that reports `colors` colours and
// `pairs` colour pairs (curses' COLORS and COLOR_PAIRS). Sixteen colours need
// 129 pairs (0 plus 128), eight need 64.
ColorDepth DepthFor(bool hasColors, int colors, int pairs);

// The terminal's (curses' and ANSI's) number of a PC colour. The PC palette
// counts blue as 1 and red as 4, the terminal red as 1 and blue as 4: bits 0
// and 2 trade places. 0-7 map to 0-7 and 8-15 to 8-15.
int PcToTerminalColor(int pc);

// How one cell is drawn in curses: the colour pair, whether bold, whether
// the glyph gives way to a blank (foreground and background the same colour
// on an eight-colour terminal, which has no pair for it), and whether in
// reverse video.
struct CellStyle {
  int Pair = 0;
  bool Bold = false;
  bool Blank = false;
  bool Reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// Style of a cell with PC foreground 0-15 and background 0-7.
CellStyle StyleFor(int foreground, int background, ColorDepth depth);

// The pairs that StyleFor hands out, with the terminal colours each one needs.
struct PairColors {
  int Pair;
  int Foreground;
  int Background;
};
std::vector<PairColors> PairsFor(ColorDepth depth);

// The code point shown for each PC character code: its code page 437 glyph in
// a UTF-8 locale, when `fits` accepts it (one column wide), else its ASCII
// stand-in.
using GlyphTable = std::array<char32_t, 256>;
GlyphTable MakeGlyphTable(bool utf8, const std::function<bool(char32_t)>& fits);

// Where the terminal's cursor is put when the program ends, so that what
// follows (the shell's prompt, or a closing message) comes where the program's
// cursor stands, below the last screen left in place. Row and Col are 1-based
// positions of a window of `lines` x `cols`; NewLine asks for a new line
// after placing the cursor, for a cursor that would stand below the window.
struct ExitCursor {
  int Row = 1;
  int Col = 1;
  bool NewLine = false;
  bool operator==(const ExitCursor&) const = default;
};

// The program's cursor (row, and column 81 past the end of the row) in a
// window of `lines` x `cols`. A cursor past the end of its row goes to the
// start of the next row; with `ownLine` so does any cursor not at column 1,
// so that a message starts a line of its own.
ExitCursor ExitCursorFor(int cursorRow, int cursorCol, int lines, int cols, bool ownLine);

// A terminal's set-attributes string (terminfo sgr) for a program that shows
// no attribute but bold: the terminal's own bold string when parameter 6
// (bold) is set, otherwise its reset (sgr0); a "%" in either is doubled. curses
// sets the colours again after every use of the string.
std::string BoldOnlySgr(std::string_view bold, std::string_view reset);

}  // namespace torvex
