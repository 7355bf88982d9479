#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_screen.h"

namespace torvex {

// `text` in lines of at most `width` characters: a text that fits is one line
// as it stands; a longer one is broken at the last blank that fits (the blanks
// at the break are dropped), a word longer than the width is cut.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// A message that waits for a key: the screen is cleared, the paragraphs are
// printed from row 10, column 10, each wrapped to the columns left on the row,
// any key is waited for and the screen is cleared again.
void ShowKeyMessage(TextScreen& screen, std::initializer_list<std::string_view> paragraphs);

}  // namespace torvex
