#pragma once

#include <string>
#include <string_view>

namespace torvex {

// What a text may keep of its control characters when it goes to a terminal
// or into a message.
enum class KeptControls {
  kNone,       // one line of a message: not even LF
  kLineFeeds,  // a message: only LF, which ends it
  kLineEnds,   // an output shown on a terminal: LF, CR before LF, FF
};

// UTF-8 text with every control character a terminal would act on in a
// visible form: C0 and DEL as "\x1b", C1 as "\u009b", a character that
// reorders or hides text (a right-to-left override, a zero-width space, the
// byte order mark) as "\u202e", a byte that is not UTF-8 as "\xff"; the
// controls `kept` allows stay as they are.
std::string VisibleText(std::string_view text, KeptControls kept);

}  // namespace torvex
