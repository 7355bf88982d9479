#pragma once

#include <string>

#include "core/text_screen.h"

namespace torvex {

// The numeric field editor. The caller places the cursor at the field's first
// column (at least 4) in the field's colours; afterwards the cursor is at column
// 1 of the next row. Value is 0 unless something was typed; Entered is 1 when
// the entry ended with a text; EscPressed is 1 when ESC ended it. F1 (while the
// help key is enabled) abandons the entry by throwing HelpTrap.
void NENT(TextScreen& screen, float& Value, float& EscPressed, float MaxLength, float RefuseMinus,
          float& Entered);

// The text field editor: refuses nothing, has no length limit.
void AENT(TextScreen& screen, std::string& Text, float& EscPressed, float& Entered);

}  // namespace torvex
