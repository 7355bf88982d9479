#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvex {

// The PC character set (code page 437) and its meeting with the terminal's text.

// The Unicode glyph of a PC character code. Codes 1-31 and 127 have their
// picture glyphs (faces, suits, arrows, the house); 0 and 255 are blank (U+0020).
char32_t Cp437ToUnicode(unsigned char code);

// A printable ASCII stand-in (32-126) for terminals whose locale is not UTF-8:
// line drawing becomes '+', '-', '|' or '=', blocks '#', accented letters their
// base letter.
char Cp437ToAscii(unsigned char code);

// The PC character code of a typed character: ASCII is itself, anything else is
// the code whose glyph it is (plus a few look-alikes such as Greek beta for 225).
// No value when the PC character set has no such character.
std::optional<unsigned char> UnicodeToCp437(char32_t cp);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8CodePoint(std::string& out, char32_t cp);

// The length of a UTF-8 sequence from its first byte; 0 for a byte that
// cannot begin one.
std::size_t Utf8SequenceLength(unsigned char first);

// The code point of a whole sequence of `length` bytes; false when it is not
// well formed (a continuation byte wrong, an overlong form, a surrogate,
// beyond U+10FFFF).
bool DecodeUtf8Sequence(const unsigned char* s, std::size_t length, char32_t& cp);

// Reads the UTF-8 character that begins at `s` (`available` bytes, all there
// are of the text) as PC text: appends its code, or its lacked character (see
// AppendLackedCharacter) for a NUL, a character the PC character set lacks,
// or a byte that begins no whole sequence; returns how many bytes it read
// (the one byte alone in the last case).
std::size_t AppendUtf8CharacterAsPc(std::string& out, const unsigned char* s,
                                    std::size_t available);

// UTF-8 text (an identifier typed on the web page, say) as PC text, read as
// the batch mode reads its input, a byte order mark included.
std::string Utf8ToPcText(std::string_view text);

// PC text as UTF-8, for files: codes below 128 unchanged, the others their
// code page 437 glyphs.
std::string PcTextToUtf8(std::string_view text);

// PC text as UTF-8, for the files of the batch mode: every code as its
// glyph (code 1 a face, 27 a left arrow), except CR, LF and FF, which end
// the lines and pages of the output and stay as they are.
std::string PcGlyphTextToUtf8(std::string_view text);

// How many codes from the start of the text PcGlyphTextToUtf8 leaves as they
// are (printable ASCII, CR, LF and FF): a text that is all of them is its
// own UTF-8.
std::size_t PlainGlyphLength(std::string_view text);

}  // namespace torvex
