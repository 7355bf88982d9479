#pragma once

namespace torvex {

// Whether tigetstr's answer is a string: not absent (0) and not a capability
// of another kind (-1).
inline bool IsString(const char* cap) {
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1);
}

}  // namespace torvex
