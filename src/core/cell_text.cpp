#include "core/cell_text.h"

namespace torvex {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr char32_t kNotUtf8 = 0x110000;  // and the byte: what a lacked byte holds
constexpr unsigned kSevenBits = 0x7F;
constexpr unsigned char kHigh = 0x80;

void AppendHex(std::string& out, char32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

void AppendHeld(std::string& out, char32_t held) {
  out += '\0';
  out += static_cast<char>(kHigh | ((held >> 14) & kSevenBits));
  out += static_cast<char>(kHigh | ((held >> 7) & kSevenBits));
  out += static_cast<char>(kHigh | (held & kSevenBits));
}

// What the lacked character at `at` holds, when there is one there.
bool HeldAt(std::string_view text, std::size_t at, char32_t& held) {
  if (text[at] != '\0' || text.size() - at < kLackedCharacterBytes) return false;
  held = 0;
  for (std::size_t i = 1; i < kLackedCharacterBytes; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & kHigh) == 0) return false;
    held = (held << 7) | (byte & kSevenBits);
  }
  return held < kNotUtf8 + 256;
}

}  // namespace

void AppendByteEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  AppendHex(out, byte, 2);
}

void AppendCodePointEscape(std::string& out, char32_t codePoint) {
  const bool beyond = codePoint > 0xFFFF;
  out += beyond ? "\\U" : "\\u";
  AppendHex(out, codePoint, beyond ? 8 : 4);
}

void AppendLackedCharacter(std::string& out, char32_t codePoint) {
  AppendHeld(out, codePoint);
}

void AppendLackedByte(std::string& out, unsigned char byte) {
  AppendHeld(out, kNotUtf8 + byte);
}

std::size_t CharacterLength(std::string_view text, std::size_t at) {
  char32_t held = 0;
  return HeldAt(text, at, held) ? kLackedCharacterBytes : 1;
}

std::string WithCodePointsShown(std::string_view text) {
  if (text.find('\0') == std::string_view::npos) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t held = 0;
    if (!HeldAt(text, i, held)) {
      if (text[i] == '\0') {
        AppendByteEscape(out, 0);
      } else {
        out += text[i];
      }
      ++i;
      continue;
    }
    if (held == 0 || held >= kNotUtf8) {
      AppendByteEscape(out, static_cast<unsigned char>(held == 0 ? 0 : held - kNotUtf8));
    } else {
      AppendCodePointEscape(out, held);
    }
    i += kLackedCharacterBytes;
  }
  return out;
}

std::string WithLackedCharactersAs(std::string_view text, char stand) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharacterLength(text, i);
    out += text[i] == '\0' ? stand : text[i];
    i += length;
  }
  return out;
}

}  // namespace torvex
