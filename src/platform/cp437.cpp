#include "platform/cp437.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/cell_text.h"

namespace torvex {
namespace {

// Glyphs of codes 128-255, in the order of the code page 437 chart.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    // 128-143: C cedilla .. A ring
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  //
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    // 144-159: E acute .. f hook
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  //
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    // 160-175: a acute .. right guillemet
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  //
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    // 176-191: shades, single and double line drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  //
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    // 192-207
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    // 208-223: line drawing, then the blocks
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  //
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    // 224-239: Greek and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  //
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    // 240-255 (255, a no-break space on the chart, is shown blank)
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  //
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020,  //
};

// Glyphs of codes 0-31: blank, then the picture characters.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
};

constexpr char32_t kHouse = 0x2302;  // code 127

// ASCII stand-ins of codes 0-31.
constexpr std::array<char, 32> kLowAscii = {
    ' ', 'o', 'O', '*', '*', '*', '*', '*', '#', 'o', '#', '*', '*', '*', '*', '*',
    '>', '<', '|', '!', 'P', 'S', '#', '|', '^', 'v', '>', '<', '+', '-', '^', 'v',
};

// ASCII stand-ins of codes 128-255.
constexpr std::array<char, 128> kHighAscii = {
    // 128-143
    'C',
    'u',
    'e',
    'a',
    'a',
    'a',
    'a',
    'c',
    'e',
    'e',
    'e',
    'i',
    'i',
    'i',
    'A',
    'A',
    // 144-159
    'E',
    'a',
    'A',
    'o',
    'o',
    'o',
    'u',
    'u',
    'y',
    'O',
    'U',
    'c',
    'L',
    'Y',
    'P',
    'f',
    // 160-175
    'a',
    'i',
    'o',
    'u',
    'n',
    'N',
    'a',
    'o',
    '?',
    '-',
    '-',
    '/',
    '/',
    '!',
    '<',
    '>',
    // 176-191
    '#',
    '#',
    '#',
    '|',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '|',
    '+',
    '+',
    '+',
    '+',
    '+',
    // 192-207
    '+',
    '+',
    '+',
    '+',
    '-',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '=',
    '+',
    '+',
    // 208-223
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '+',
    '#',
    '#',
    '#',
    '#',
    '#',
    // 224-239
    'a',
    'B',
    'G',
    'p',
    'S',
    's',
    'u',
    't',
    'F',
    'O',
    'O',
    'd',
    '8',
    'o',
    'e',
    'n',
    // 240-255
    '=',
    '+',
    '>',
    '<',
    '|',
    '|',
    '/',
    '~',
    'o',
    '.',
    '.',
    'v',
    'n',
    '2',
    '#',
    ' ',
};

// Characters a user may type for a PC glyph they resemble closely.
struct Alias {
  char32_t cp;
  unsigned char code;
};
constexpr std::array<Alias, 5> kAliases = {{
    {0x00A0, 255},  // no-break space
    {0x03B2, 225},  // Greek beta, drawn like sharp s on the PC
    {0x03BC, 230},  // Greek mu, the micro sign
    {0x2126, 234},  // ohm sign, Greek capital omega
    {0x2211, 228},  // n-ary summation, Greek capital sigma
}};

// A code that is the same byte in the batch files' UTF-8: printable ASCII,
// and the CR, LF and FF that end lines and pages.
constexpr bool StaysAsItIs(unsigned char code) {
  return (code >= 32 && code < 127) || code == '\r' || code == '\n' || code == '\f';
}

// Whether all eight codes held as the bytes of a word stay as they are. For
// bytes below 128 no sum below carries from one byte into the next, and the
// top bit of each byte's sum says: b + 96 reaches 128 from b = 32 on, b + 1
// from b = 127 on, and (b ^ c) + 127 everywhere but at b = c.
constexpr bool AllStayAsTheyAre(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kTops = kOnes * 0x80;
  if ((word & kTops) != 0) return false;
  const std::uint64_t printable = (word + kOnes * (0x80 - 32)) & ~(word + kOnes * (0x80 - 127));
  if ((printable & kTops) == kTops) return true;  // most words: no line end in them
  const auto equal = [word](unsigned char code) {
    return ~((word ^ (kOnes * code)) + kOnes * 0x7F);
  };
  return ((printable | equal('\r') | equal('\n') | equal('\f')) & kTops) == kTops;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char code) {
  if (code < 32) return kLowGlyphs[code];
  if (code < 127) return code;
  if (code == 127) return kHouse;
  return kHighGlyphs[code - 128];
}

char Cp437ToAscii(unsigned char code) {
  if (code < 32) return kLowAscii[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';
  return kHighAscii[code - 128];
}

std::optional<unsigned char> UnicodeToCp437(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (unsigned code = 1; code < 32; ++code) {
    if (kLowGlyphs[code] == cp) return static_cast<unsigned char>(code);
  }
  if (cp == kHouse) return static_cast<unsigned char>(127);
  for (unsigned i = 0; i < 127; ++i) {  // 255 is blank: it is reached through its alias
    if (kHighGlyphs[i] == cp) return static_cast<unsigned char>(128 + i);
  }
  for (const Alias& alias : kAliases) {
    if (alias.cp == cp) return alias.code;
  }
  return std::nullopt;
}

void AppendUtf8CodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The length of a UTF-8 sequence from its first byte; 0 for a byte that
// cannot begin one.
std::size_t Utf8SequenceLength(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  if (first >= 0xF0 && first <= 0xF4) return 4;
  return 0;
}

// The code point of a whole sequence, or none when it is not well formed
// (a continuation byte wrong, an overlong form, a surrogate, beyond U+10FFFF).
bool DecodeUtf8Sequence(const unsigned char* s, std::size_t length, char32_t& cp) {
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  cp = length == 1 ? s[0] : s[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  return cp >= kLeast[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

std::size_t AppendUtf8CharacterAsPc(std::string& out, const unsigned char* s,
                                    std::size_t available) {
  const std::size_t length = Utf8SequenceLength(s[0]);
  char32_t cp = 0;
  if (length == 0 || available < length || !DecodeUtf8Sequence(s, length, cp)) {
    AppendLackedByte(out, s[0]);
    return 1;
  }
  const auto code = cp == 0 ? std::nullopt : UnicodeToCp437(cp);
  if (code) {
    out += static_cast<char>(*code);
  } else {
    AppendLackedCharacter(out, cp);
  }
  return length;
}

std::string Utf8ToPcText(std::string_view text) {
  std::string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    at += AppendUtf8CharacterAsPc(out, s + at, text.size() - at);
  }
  return out;
}

std::string PcTextToUtf8(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 128) {
      out += c;
    } else {
      AppendUtf8CodePoint(out, Cp437ToUnicode(code));
    }
  }
  return out;
}

std::string PcGlyphTextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    // A run of printable ASCII and line ends goes in one piece.
    const std::size_t run = PlainGlyphLength(text);
    out.append(text.substr(0, run));
    if (run == text.size()) break;
    AppendUtf8CodePoint(out, Cp437ToUnicode(static_cast<unsigned char>(text[run])));
    text.remove_prefix(run + 1);
  }
  return out;
}

std::size_t PlainGlyphLength(std::string_view text) {
  // Sixteen codes at a time where the processor compares that many at once,
  // eight at a time as the bytes of one word, while all of them stay; then
  // code by code from the first group that has one that does not.
  std::size_t i = 0;
#if defined(__SSE2__)
  // As signed bytes the codes from 128 on are below zero, so "above 31 and
  // below 127" is printable ASCII.
  const __m128i belowPrintable = _mm_set1_epi8(31);
  const __m128i house = _mm_set1_epi8(127);
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ff = _mm_set1_epi8('\f');
  constexpr int kAllSixteen = 0xFFFF;
  for (; i + sizeof(__m128i) <= text.size(); i += sizeof(__m128i)) {
    const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i printable =
        _mm_and_si128(_mm_cmpgt_epi8(codes, belowPrintable), _mm_cmplt_epi8(codes, house));
    const __m128i lineEnds =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(codes, cr), _mm_cmpeq_epi8(codes, lf)),
                     _mm_cmpeq_epi8(codes, ff));
    if (_mm_movemask_epi8(_mm_or_si128(printable, lineEnds)) != kAllSixteen) break;
  }
#endif
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (!AllStayAsTheyAre(word)) break;
  }
  while (i < text.size() && StaysAsItIs(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

}  // namespace torvex
