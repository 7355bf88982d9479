#include "aids/unit_menu.h"

#include <string>

#include "entry/form_frame.h"

namespace torvex {

namespace {

constexpr float kMenuColumn = 10;
constexpr float kTitleRow = 5;
constexpr float kFirstEntryRow = 7;

}  // namespace

void DrawUnitMenu(TextScreen& screen, std::string_view title, std::span<const char* const> entries,
                  float questionCol, float questionRow, std::string_view question) {
  screen.Clear();
  PrintAt(screen, kMenuColumn, kTitleRow, title);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PrintAt(screen, kMenuColumn, kFirstEntryRow + static_cast<float>(i), entries[i]);
  }
  PrintAt(screen, questionCol, questionRow, question);
}

char WaitUnitKey(TextScreen& screen, std::string_view choices) {
  for (;;) {
    const std::string key = screen.WaitKey();
    if (key.size() == 1 && choices.find(key[0]) != std::string_view::npos) return key[0];
  }
}

}  // namespace torvex
