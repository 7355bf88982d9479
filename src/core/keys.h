#pragma once

#include <string>

namespace torvex::keys {

// A key is a text: one character for an ordinary key, or code 0 followed by the
// scan code for a function or cursor key.
inline constexpr char kBackspace = 8;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;

inline constexpr unsigned char kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr unsigned char kScanF10 = 68;
inline constexpr unsigned char kScanF11 = 133;
inline constexpr unsigned char kScanF12 = 134;
inline constexpr unsigned char kScanHome = 71;
inline constexpr unsigned char kScanUp = 72;
inline constexpr unsigned char kScanPgUp = 73;
inline constexpr unsigned char kScanLeft = 75;
inline constexpr unsigned char kScanCenter = 76;  // keypad 5 with Num Lock off
inline constexpr unsigned char kScanRight = 77;
inline constexpr unsigned char kScanEnd = 79;
inline constexpr unsigned char kScanDown = 80;
inline constexpr unsigned char kScanPgDn = 81;
inline constexpr unsigned char kScanIns = 82;
inline constexpr unsigned char kScanDel = 83;
inline constexpr unsigned char kScanShiftTab = 15;

inline std::string Extended(unsigned char scan) {
  return std::string{'\0', static_cast<char>(scan)};
}
inline std::string Function(int n) {  // F1..F12
  return Extended(n <= 10 ? static_cast<unsigned char>(kScanF1 + n - 1)
                          : static_cast<unsigned char>(n == 11 ? kScanF11 : kScanF12));
}
inline std::string Char(char c) {
  return std::string(1, c);
}

inline bool IsExtended(const std::string& key, unsigned char scan) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scan;
}

}  // namespace torvex::keys
