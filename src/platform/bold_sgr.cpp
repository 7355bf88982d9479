#include "platform/bold_sgr.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <cstring>
#include <string>

#include "platform/screen_render.h"
#include "platform/terminfo.h"

namespace torvex {

void UseBoldOnlySgr() {
  char* sgr = tigetstr("sgr");
  const char* bold = tigetstr("bold");
  const char* reset = tigetstr("sgr0");
  if (!IsString(sgr) || !IsString(bold) || !IsString(reset)) return;
  const std::string shorter = BoldOnlySgr(bold, reset);
  if (shorter.size() > std::strlen(sgr)) return;
  std::memcpy(sgr, shorter.c_str(), shorter.size() + 1);
}

}  // namespace torvex
