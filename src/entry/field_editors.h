#pragma once

#include <string>

#include "core/text_screen.h"

namespace torvex {

// The numeric field editor. The caller places the cursor at the field's first
// column (at least 4) in the field's colours; afterwards the cursor is at column
// 1 of the next row. Value is 0 unless something was typed; Entered is 1 when
// the entry ended with a text; EscPressed is 1 when ESC ended it. F1 (while the
// help key is enabled) abandons the entry by throwing HelpTrap. The first
// character typed blanks what the field showed, as wide as a number can be.
void NENT(TextScreen& screen, float& Value, float& EscPressed, float MaxLength, float RefuseMinus,
          float& Entered);

// The text field editor, with the same marker and underscore. It takes at most
// MaxLength characters (the columns the field has on its row) and refuses, with
// the bell, the characters beyond them, control characters and code 0 (a
// function or cursor key). The first character typed blanks the whole field.
void AENT(TextScreen& screen, std::string& Text, float& EscPressed, float MaxLength,
          float& Entered);

}  // namespace torvex
