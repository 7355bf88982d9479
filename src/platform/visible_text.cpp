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

// The length of the well-formed UTF-8 sequence at `i`, 0 when there is none.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
  const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
  if (length == 0 || i + length > text.size()) return 0;
  char32_t cp = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + i);
  return DecodeUtf8Sequence(bytes, length, cp) ? length : 0;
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
    const std::size_t length = code < 0x80 ? 0 : SequenceAt(text, i);
    if (length == 0) {
      AppendByteEscape(out, code);  // C0, DEL, or a byte that is not UTF-8
      ++i;
    } else if (code == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      AppendCodePointEscape(out, static_cast<unsigned char>(text[i + 1]));  // C1
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace torvex
