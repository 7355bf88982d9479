#pragma once

#include <string_view>

#include "shell/text_screen.h"

namespace torvex {

// Blanks the message band, rows 21 to 25, in the band colours, then selects the
// normal colours again.
void FormFrame(TextScreen& screen, float normalForeground, float normalBackground,
               float bandForeground, float bandBackground);

// A text at a column and row (rounded half to even), with no ending.
void PrintAt(TextScreen& screen, float col, float row, std::string_view text);

}  // namespace torvex
