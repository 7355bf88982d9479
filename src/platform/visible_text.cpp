#include "platform/visible_text.h"

#include "core/cell_text.h"
#include "platform/cp437.h"

namespace torvex {

namespace {

bool Kept(std::string_view text, std::size_t i, KeptControls kept) {
  const char c = text[i];
  if (kept == KeptControls::kNone) return false;
  if (c == '\n') return true;
  if (kept == KeptControls::kLineFeeds) return false;
  return c == '\f' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

// The length of the well-formed UTF-8 sequence at `i`, its character in
// `cp`; 0 when there is none.
std::size_t SequenceAt(std::string_view text, std::size_t i, char32_t& cp) {
  const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
  if (length == 0 || i + length > text.size()) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + i);
  return DecodeUtf8Sequence(bytes, length, cp) ? length : 0;
}

// A character that reorders, hides or breaks the text around it: the bidi
// marks, embeddings, overrides and isolates, the zero-width characters, the
// byte order mark and the line and paragraph separators (Unicode's Bidi_Control
// and Default_Ignorable format characters that a terminal acts on silently).
bool ActsOnText(char32_t cp) {
  return cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

}  // namespace

std::string VisibleText(std::string_view text, KeptControls kept) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto code = static_cast<unsigned char>(text[i]);
    if ((code >= 0x20 && code < 0x7F) || (code < 0x20 && Kept(text, i, kept))) {
      out += text[i++];
      continue;
    }
    char32_t cp = 0;
    const std::size_t length = code < 0x80 ? 0 : SequenceAt(text, i, cp);
    if (length == 0) {
      AppendByteEscape(out, code);  // C0, DEL, or a byte that is not UTF-8
      ++i;
    } else if (cp < 0xA0 || ActsOnText(cp)) {  // C1, or a character acting on the text
      AppendCodePointEscape(out, cp);
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace torvex
