#pragma once

#include <array>
#include <string>

#include "core/clock.h"
#include "core/machine.h"
#include "core/palette.h"
#include "core/printer.h"
#include "core/problem.h"
#include "core/text_screen.h"

namespace torvex {

inline constexpr int kFittingSlots = 51;  // slots 0..50, 1..31 used
inline constexpr int kInsideDiameters = 115;

// Everything that lives for the whole run, handed by reference to every screen.
struct Run {
  Run(TextScreen& screen, Clock& clock, TimeLog& timeLog, PrinterDevice& printer)
      : Screen(screen), SystemClock(clock), Log(timeLog), Printer(printer, screen) {}

  TextScreen& Screen;
  Clock& SystemClock;
  TimeLog& Log;
  torvex::Printer Printer;  // the printer channel; start-up arms its recovery

  ProblemRecord Problem;
  std::array<float, kFittingSlots> FittingCounts{};
  std::array<std::string, kFittingSlots> FittingNames{};
  std::array<float, kFittingSlots> FittingLD{};
  std::array<float, kInsideDiameters + 1> InsideDiameterTable{};  // entries 1..115
  std::string HelpKey;
  ColorSchemeRecord ColorScheme;
  float StartSeconds = 0;
  std::string CriticalNote;
  std::string LaminarNote;

  // Selects the normal colours (yellow on blue).
  void NormalColors() {
    SelectColors(Screen, ColorPair{ColorScheme.NormalForeground, ColorScheme.NormalBackground});
  }
};

}  // namespace torvex
