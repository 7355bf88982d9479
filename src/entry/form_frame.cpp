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
  for (int row = 21; row <= 25; ++row) screen.PrintAt(static_cast<float>(row), 1, blankRow);
  screen.SetColor(ColorNumber(normalForeground), ColorNumber(normalBackground));
}

namespace {

constexpr int kHelpForeground = 10;  // light green
constexpr int kHelpBackground = 0;   // black
constexpr int kRuleForeground = 4;   // red
constexpr int kRuleBackground = 0;   // black
constexpr char kRuleChar = '\xC4';   // single horizontal line
constexpr float kHelpColumn = 10;
constexpr float kFirstHelpRow = 21;

}  // namespace

void FormFrame(Run& run) {
  const ColorSchemeRecord& c = run.ColorScheme;
  FormFrame(run.Screen, c.NormalForeground, c.NormalBackground, c.BandForeground, c.BandBackground);
}

void DrawFormFoot(Run& run) {
  TextScreen& s = run.Screen;
  s.PrintAt(19, 10, "ENTER accepts data entry.  ESC accepts screen.");
  s.SetColor(kRuleForeground, kRuleBackground);
  s.PrintAt(20, 1, std::string(80, kRuleChar));
  run.NormalColors();
}

void ShowHelpLines(Run& run, const std::array<const char*, 3>& lines) {
  run.Screen.SetColor(kHelpForeground, kHelpBackground);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == nullptr) continue;
    run.Screen.PrintAt(kFirstHelpRow + static_cast<float>(i), kHelpColumn, lines[i]);
  }
  run.NormalColors();
}

}  // namespace torvex
