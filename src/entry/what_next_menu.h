#pragma once

#include "core/run.h"
#include "core/steps.h"
#include "core/text_screen.h"

namespace torvex {

// The What-next menu of both roads on a cleared screen: "What next?" at row
// 10, column 10, and the five choices at column 15 of rows 12 to 16.
void DrawWhatNextMenu(TextScreen& screen);

// What a road does with the choices of its What-next menu.
struct WhatNextRoad {
  void (*DrawForm)(Run& run);     // 1: after a clear, the form with the values kept...
  Step EditForm;                  // ...and its field loop
  void (*PrintReport)(Run& run);  // 2: the report, then this menu again
  Step Menu;
  void (*ForgetProblem)(ProblemRecord& problem);  // 3: null when the new problem sets all
  Step NewProblem;
};

// The menu and its wait: 1 recalculate, 2 print the report, 3 new problem,
// 4 starting menu, 5 leave; every other key is ignored.
Step WhatNext(Run& run, const WhatNextRoad& road);

}  // namespace torvex
