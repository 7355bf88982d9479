#pragma once

#include <array>

#include "core/text_screen.h"

namespace torvex {

// A foreground and a background colour number of the 16-colour PC text palette,
// held as floats like every number of the run.
struct ColorPair {
  float Foreground = 0;
  float Background = 0;
};

// What a colour pair is used for. The title screen, the menus, the results and
// the forms' entry marker are all written in form text.
enum class ColorRole { FormText, Band, HelpLine, Divider };

struct RoleColors {
  ColorRole Role;
  ColorPair Colors;
};

// Every colour the program draws in, by role.
inline constexpr std::array<RoleColors, 4> kPalette{{
    {ColorRole::FormText, {14, 1}},  // yellow on blue
    {ColorRole::Band, {7, 0}},       // white on black: the message band, rows 21 to 25
    {ColorRole::HelpLine, {10, 0}},  // light green on black: a field's help lines
    {ColorRole::Divider, {4, 0}},    // red on black: the rule above the message band
}};

constexpr ColorPair PaletteColors(ColorRole role) {
  for (const RoleColors& entry : kPalette) {
    if (entry.Role == role) return entry.Colors;
  }
  return {};
}

// The fixed colour numbers of forms and the message band, set once at start-up.
struct ColorSchemeRecord {
  float NormalForeground = 0;
  float NormalBackground = 0;
  float BandForeground = 0;
  float BandBackground = 0;
};

constexpr ColorSchemeRecord PaletteColorScheme() {
  const ColorPair normal = PaletteColors(ColorRole::FormText);
  const ColorPair band = PaletteColors(ColorRole::Band);
  return {normal.Foreground, normal.Background, band.Foreground, band.Background};
}

// The console's colour number of a stored one: rounded half to even, like a
// position. Every stored colour is a whole number.
int ColorNumber(float value);

// Selects a colour pair for every following write.
void SelectColors(TextScreen& screen, ColorPair colors);
inline void SelectColors(TextScreen& screen, ColorRole role) {
  SelectColors(screen, PaletteColors(role));
}

}  // namespace torvex
