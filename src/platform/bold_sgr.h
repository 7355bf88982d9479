#pragma once

namespace torvex {

// Shortens what curses sends to set bold, on the terminal curses has just
// opened (call it before the first refresh).
//
// On a terminal of eight colours the bright foregrounds are drawn in bold.
// curses sets attributes through the terminal's set-attributes string (sgr),
// which on xterm resets and selects the character set as well
// ("ESC ( B ESC [ 0 ; 1 m", nine bytes), and since curses returns to normal
// attributes at the end of every update, each typed character pays for it
// again. The program shows no attribute but bold, so sgr is rewritten, where
// curses keeps it, to the terminal's own bold ("ESC [ 1 m") or reset string
// (BoldOnlySgr). Left as it is when the terminal lacks one of the three or the
// new string would not fit in the old one's place.
void UseBoldOnlySgr();

}  // namespace torvex
