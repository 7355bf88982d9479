#include "core/wait_choice.h"

#include <string>

namespace torvex {

std::size_t WaitForChoice(TextScreen& screen, std::string_view choices, OtherKeys others) {
  for (;;) {
    const std::string key = screen.WaitKey();
    if (key.size() == 1) {
      const std::size_t at = choices.find(key[0]);
      if (at != std::string_view::npos) return at;
    }
    if (others == OtherKeys::Beep) screen.Beep();
  }
}

}  // namespace torvex
