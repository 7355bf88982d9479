#pragma once

#include <cstddef>
#include <string_view>

#include "core/text_screen.h"

namespace torvex {

// What a menu does with a key it does not know: sound the bell, or nothing.
// Either way it keeps waiting without redrawing.
enum class OtherKeys { Beep, Ignore };

// Waits until one of the characters of `choices` is typed and returns its place
// in `choices`. Function and cursor keys are never a choice. F10 (and F1 while
// enabled) act as they always do.
std::size_t WaitForChoice(TextScreen& screen, std::string_view choices, OtherKeys others);

}  // namespace torvex
