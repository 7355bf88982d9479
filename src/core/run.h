#pragma once

#include "core/aid_kind.h"
#include "core/clock.h"
#include "core/machine.h"
#include "core/palette.h"
#include "core/printer.h"
#include "core/problem_context.h"
#include "core/steps.h"
#include "core/text_screen.h"

namespace torvex {

// Where a problem kept outside the program comes from (the web page's kept
// problems).
class ProblemInbox {
 public:
  virtual ~ProblemInbox() = default;
  // Puts the problem offered in the context and returns its road; null when
  // none is offered (or it cannot be read), the context untouched.
  virtual const Road* Take(ProblemContext& context) = 0;
};

// What the line sizing and answers screen was last set to, kept for the run so
// that a size taken into the problem and looked at finds the screen as it was
// left: the schedule (by its place in the pipe table's list), the limits (0:
// none) and the climb in US customary units, and the units shown.
struct LineScreenSettings {
  int Schedule = -1;          // -1: not chosen yet, the table's default
  float MaxGradient = 0;      // psi/100 ft
  float MaxVelocity = 0;      // ft/s
  float MaxDrop = 0;          // psi
  float MaxLossPercent = 0;   // per cent of the inlet pressure
  float MaxSonicPercent = 0;  // per cent of sonic velocity
  float ElevationChange = 0;  // ft, outlet above inlet positive
  bool Si = false;
};

// Everything that lives for the whole run, handed by reference to every screen:
// the problem context and the machine the screens work the problem on (the
// console, the clock, the time log, the printer) with the run's own state.
struct Run : ProblemContext {
  Run(TextScreen& screen, Clock& clock, TimeLog& timeLog, PrinterDevice& printer)
      : Screen(screen), SystemClock(clock), Log(timeLog), PrinterChannel(printer, screen) {}

  TextScreen& Screen;
  Clock& SystemClock;
  TimeLog& Log;
  Printer PrinterChannel;  // start-up arms its recovery

  AidKind HelpAid = AidKind::None;  // the aid F1 starts: the last field with one sets it
  ColorSchemeRecord ColorScheme;
  float StartSeconds = 0;
  const torvex::Road* ProblemRoad = nullptr;  // the road of the last problem worked, or null
  ProblemInbox* Inbox = nullptr;              // the problems offered from outside, or none
  LineScreenSettings LineScreen;

  // Selects the normal colours (yellow on blue).
  void NormalColors() {
    SelectColors(Screen, ColorPair{ColorScheme.NormalForeground, ColorScheme.NormalBackground});
  }
};

}  // namespace torvex
