#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvex {

// One keyboard event of the page, as the page's script hands it over: the
// KeyboardEvent's `code` (the physical key, "Numpad7"; empty for a pasted
// character), its `key` (what it types or names, "a", "F1", "ArrowUp") and
// whether Shift was held.
struct BrowserKeyEvent {
  std::string Code;
  std::string Key;
  bool Shift = false;
};

// What a browser key event is to the program.
struct BrowserKey {
  enum class Kind { Key, Ignored, Unmapped };
  Kind Type = Kind::Ignored;
  std::string Code;  // the PC key (see core/keys.h) for Key
};

// The PC key of a browser key event, with the keyboard locks as the program
// set them: with Caps Lock on the case of ASCII letters is inverted, as the
// terminal's are; with Num Lock off the numeric keypad's digits and point are
// the cursor keys. Modifier and lock keys on their own are Ignored; a key or
// character the PC keyboard has no code for is Unmapped (the caller rings).
BrowserKey TranslateBrowserKey(const BrowserKeyEvent& event, bool capsLock);

// The event text the page sends: code, TAB, key, TAB, and "S" when Shift was
// held. No value when it is not of that form.
std::optional<BrowserKeyEvent> ParseBrowserKeyEvent(std::string_view text);

}  // namespace torvex
