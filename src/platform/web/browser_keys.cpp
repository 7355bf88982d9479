#include "platform/web/browser_keys.h"

#include <array>

#include "core/keys.h"
#include "platform/cp437.h"

namespace torvex {
namespace {

// Keys the browser names, by their KeyboardEvent key: those that type a
// control character, and the cursor keys (F1 to F12 are read from their names).
struct CharacterKey {
  std::string_view Name;
  char Code;
};
constexpr std::array<CharacterKey, 4> kCharacterKeys = {{
    {"Enter", keys::kEnter},
    {"Escape", keys::kEsc},
    {"Backspace", keys::kBackspace},
    {"Tab", '\t'},
}};

struct ExtendedKey {
  std::string_view Name;
  unsigned char Scan;
};
constexpr std::array<ExtendedKey, 9> kCursorKeys = {{
    {"ArrowUp", keys::kScanUp},
    {"ArrowDown", keys::kScanDown},
    {"ArrowLeft", keys::kScanLeft},
    {"ArrowRight", keys::kScanRight},
    {"Home", keys::kScanHome},
    {"End", keys::kScanEnd},
    {"PageUp", keys::kScanPgUp},
    {"PageDown", keys::kScanPgDn},
    {"Clear", keys::kScanCenter},  // keypad 5 with Num Lock off, on some systems
}};

// The editing keys, and the numeric keypad with Num Lock off, by physical key.
constexpr std::array<ExtendedKey, 13> kPhysicalKeys = {{
    {"Insert", keys::kScanIns},
    {"Delete", keys::kScanDel},
    {"Numpad0", keys::kScanIns},
    {"Numpad1", keys::kScanEnd},
    {"Numpad2", keys::kScanDown},
    {"Numpad3", keys::kScanPgDn},
    {"Numpad4", keys::kScanLeft},
    {"Numpad5", keys::kScanCenter},
    {"Numpad6", keys::kScanRight},
    {"Numpad7", keys::kScanHome},
    {"Numpad8", keys::kScanUp},
    {"Numpad9", keys::kScanPgUp},
    {"NumpadDecimal", keys::kScanDel},
}};

// F1 to F12 by name, or 0.
int FunctionKeyNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

// Keys that only change what other keys do.
constexpr std::array<std::string_view, 14> kModifierKeys = {
    "Shift",      "Control", "Alt",    "AltGraph", "Meta",    "CapsLock", "NumLock",
    "ScrollLock", "Fn",      "FnLock", "Dead",     "Compose", "Process",  "Hyper"};

// The one code point of a UTF-8 text, or none when it holds more or less.
std::optional<char32_t> SingleCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  char32_t cp = lead;
  if (lead >= 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0x80) {
    return std::nullopt;
  }
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

BrowserKey Key(std::string code) {
  return {BrowserKey::Kind::Key, std::move(code)};
}

}  // namespace

BrowserKey TranslateBrowserKey(const BrowserKeyEvent& event, bool capsLock) {
  for (const ExtendedKey& k : kPhysicalKeys) {
    if (event.Code == k.Name) return Key(keys::Extended(k.Scan));
  }
  if (event.Key == "Tab" && event.Shift) return Key(keys::Extended(keys::kScanShiftTab));
  for (const CharacterKey& k : kCharacterKeys) {
    if (event.Key == k.Name) return Key(keys::Char(k.Code));
  }
  for (const ExtendedKey& k : kCursorKeys) {
    if (event.Key == k.Name) return Key(keys::Extended(k.Scan));
  }
  if (const int n = FunctionKeyNumber(event.Key); n != 0) return Key(keys::Function(n));
  for (std::string_view name : kModifierKeys) {
    if (event.Key == name) return {BrowserKey::Kind::Ignored, {}};
  }
  const std::optional<char32_t> cp = SingleCodePoint(event.Key);
  if (!cp) return {BrowserKey::Kind::Unmapped, {}};
  char32_t c = *cp;
  if (capsLock && c >= 'a' && c <= 'z') {
    c = c - 'a' + 'A';
  } else if (capsLock && c >= 'A' && c <= 'Z') {
    c = c - 'A' + 'a';
  }
  // The picture glyphs of the PC's control positions are not keys: a pasted
  // arrow must not arrive as ESC.
  const std::optional<unsigned char> pc = UnicodeToCp437(c);
  if (!pc || *pc < 0x20 || *pc == 0x7F) return {BrowserKey::Kind::Unmapped, {}};
  return Key(keys::Char(static_cast<char>(*pc)));
}

std::optional<BrowserKeyEvent> ParseBrowserKeyEvent(std::string_view text) {
  const std::size_t first = text.find('\t');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('\t', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view flags = text.substr(second + 1);
  if (flags != "" && flags != "S") return std::nullopt;
  BrowserKeyEvent event;
  event.Code = std::string(text.substr(0, first));
  event.Key = std::string(text.substr(first + 1, second - first - 1));
  event.Shift = flags == "S";
  return event;
}

}  // namespace torvex
