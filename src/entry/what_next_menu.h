#pragma once

#include <string>

#include "core/text_screen.h"

namespace torvex {

// The What-next menu of both roads on a cleared screen: "What next?" at row
// 10, column 10, and the five choices at column 15 of rows 12 to 16.
void DrawWhatNextMenu(TextScreen& screen);

// The choice number of a key: the numeric value of its text, 0 when it does not
// begin with a digit (function and cursor keys begin with code 0).
int ChoiceNumber(const std::string& key);

}  // namespace torvex
