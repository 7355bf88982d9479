#include "platform/bold_sgr.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <cstring>
#include <string>

#include "platform/screen_render.h"

namespace torvex {

namespace {

// tigetstr's answer for a capability that is absent (0) or not a string (-1).
bool IsString(const char* cap) {
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1);
}

}  // namespace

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
