#include "entry/form_frame.h"

#include <cmath>
#include <string>

namespace torvex {

namespace {

// Colour numbers are held as floats; they are whole numbers in every call.
int ColorNumber(float value) {
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void FormFrame(TextScreen& screen, float normalForeground, float normalBackground,
               float bandForeground, float bandBackground) {
  screen.SetColor(ColorNumber(bandForeground), ColorNumber(bandBackground));
  const std::string blankRow(80, ' ');
  for (int row = 21; row <= 25; ++row) PrintAt(screen, 1, static_cast<float>(row), blankRow);
  screen.SetColor(ColorNumber(normalForeground), ColorNumber(normalBackground));
}

void PrintAt(TextScreen& screen, float col, float row, std::string_view text) {
  screen.Locate(row, col);
  screen.Print(text);
}

}  // namespace torvex
