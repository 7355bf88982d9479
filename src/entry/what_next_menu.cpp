#include "entry/what_next_menu.h"

namespace torvex {

void DrawWhatNextMenu(TextScreen& screen) {
  screen.Clear();
  screen.Locate(10, 10);
  screen.Print("What next?");
  const char* const items[] = {"1  Recalculate", "2  Print report", "3  New problem",
                               "4  Return to starting menu", "5  Quit"};
  for (int i = 0; i < 5; ++i) {
    screen.Locate(static_cast<float>(12 + i), 15);
    screen.Print(items[i]);
  }
}

int ChoiceNumber(const std::string& key) {
  int value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace torvex
