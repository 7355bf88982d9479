#include "core/palette.h"

#include <cmath>

namespace torvex {

int ColorNumber(float value) {
  return static_cast<int>(std::nearbyint(value));
}

void SelectColors(TextScreen& screen, ColorPair colors) {
  screen.SetColor(ColorNumber(colors.Foreground), ColorNumber(colors.Background));
}

}  // namespace torvex
