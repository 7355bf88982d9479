#include "platform/web/browser_keys.h"

#include <array>

#include "core/keys.h"
#include "platform/cp437.h"

namespace torvex {
namespace {

constexpr unsigned char kScanShiftTab = 15;

struct NamedKey {
  std::string_view Name;
  std::string_view Code;
};

// Keys the browser names, by their KeyboardEvent key.
const std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", "\r"},           {"Escape", "\x1b"},
    {"Backspace", "\b"},       {"Tab", "\t"},
    {"F1", {"\0;", 2}},        {"F2", {"\0<", 2}},
    {"F3", {"\0=", 2}},        {"F4", {"\0>", 2}},
    {"F5", {"\0?", 2}},        {"F6", {"\0@", 2}},
    {"F7", {"\0A", 2}},        {"F8", {"\0B", 2}},
    {"F9", {"\0C", 2}},        {"F10", {"\0D", 2}},
    {"F11", {"\0\x85", 2}},    {"F12", {"\0\x86", 2}},
    {"ArrowUp", {"\0H", 2}},   {"ArrowDown", {"\0P", 2}},
    {"ArrowLeft", {"\0K", 2}}, {"ArrowRight", {"\0M", 2}},
    {"Home", {"\0G", 2}},      {"End", {"\0O", 2}},
    {"PageUp", {"\0I", 2}},    {"PageDown", {"\0Q", 2}},
    {"Clear", {"\0L", 2}},  // keypad 5 with Num Lock off, on some systems
}};

// The editing keys, and the numeric keypad with Num Lock off, by physical key.
const std::array<NamedKey, 13> kPhysicalKeys = {{
    {"Insert", {"\0R", 2}},
    {"Delete", {"\0S", 2}},
    {"Numpad0", {"\0R", 2}},
    {"Numpad1", {"\0O", 2}},
    {"Numpad2", {"\0P", 2}},
    {"Numpad3", {"\0Q", 2}},
    {"Numpad4", {"\0K", 2}},
    {"Numpad5", {"\0L", 2}},
    {"Numpad6", {"\0M", 2}},
    {"Numpad7", {"\0G", 2}},
    {"Numpad8", {"\0H", 2}},
    {"Numpad9", {"\0I", 2}},
    {"NumpadDecimal", {"\0S", 2}},
}};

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
  for (const NamedKey& k : kPhysicalKeys) {
    if (event.Code == k.Name) return Key(std::string(k.Code));
  }
  if (event.Key == "Tab" && event.Shift) return Key(keys::Extended(kScanShiftTab));
  for (const NamedKey& k : kNamedKeys) {
    if (event.Key == k.Name) return Key(std::string(k.Code));
  }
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
