#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torvex {

// The small texts of the cells and their messages.

// The text with the blanks around it dropped (a tab is no blank).
std::string_view Trimmed(std::string_view text);

// The text with its letters A to Z in lower case, every other byte as it is.
std::string Lower(std::string_view text);

// The text in double quotes, as a message quotes a cell: "\"2 1/2\"".
std::string Quoted(std::string_view text);

// How a message shows what it must not send as it is: a byte (a control
// code, a byte that is not UTF-8) as "\x1b"; a code point as "\u009b" up
// to U+FFFF and as "\U0001f600" beyond.
void AppendByteEscape(std::string& out, unsigned char byte);
void AppendCodePointEscape(std::string& out, char32_t codePoint);

// A character of an input file that the PC character set lacks travels in
// the PC text as code 0 and three bytes from 128 up holding its code point,
// seven bits in each: a row refuses it as it refuses code 0, and its message
// still names it. A NUL of the file travels so too (as code point 0), and a
// byte that is not UTF-8 (as 0x110000 and the byte).
inline constexpr std::size_t kLackedCharacterBytes = 4;
void AppendLackedCharacter(std::string& out, char32_t codePoint);
void AppendLackedByte(std::string& out, unsigned char byte);

// How many bytes of `text` from `at` are one character: a lacked character's
// four, otherwise 1.
std::size_t CharacterLength(std::string_view text, std::size_t at);

// The text as a message shows it: each lacked character by its code point
// ("\ufeff"), a byte that was not UTF-8 as "\xff", a NUL and any other code
// 0 as "\x00".
std::string WithCodePointsShown(std::string_view text);

// The text with each lacked character, and each code 0, as `stand`.
std::string WithLackedCharactersAs(std::string_view text, char stand);

}  // namespace torvex
