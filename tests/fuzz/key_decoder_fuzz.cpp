// libFuzzer target: random bytes fed to the key decoder in random chunks, with
// the escape delay running out at random points.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Takes every waiting event; returns how many there were.
std::size_t DrainChecked(torvex::KeyDecoder& decoder) {
  std::size_t count = 0;
  while (auto event = decoder.Next()) {
    ++count;
    switch (event->Type) {
      case torvex::KeyEvent::Kind::Key:
        Check(event->Code.size() == 1 || (event->Code.size() == 2 && event->Code[0] == '\0'));
        break;
      case torvex::KeyEvent::Kind::Interrupt:
        Check(event->Code == std::string_view("\x03"));
        break;
      case torvex::KeyEvent::Kind::Suspend:
        Check(event->Code == std::string_view("\x1a"));
        break;
      case torvex::KeyEvent::Kind::Unmapped:
        Check(event->Code.empty());
        break;
    }
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the locale, Caps Lock and whether key strings of a
  // terminal's description are learned (vt100's, with one that the built-in
  // rules would end early); then each chunk is one control byte (length in
  // the low bits, a flush in the top bit) and its data.
  static const std::vector<torvex::KeyString> kLearned = {{"\x1bOx", std::string("\0D", 2)},
                                                          {"\x1bOt", std::string("\0?", 2)},
                                                          {"\x1bOPQ", std::string("\0\x86", 2)},
                                                          {"\x1bxy", std::string("\0\x85", 2)},
                                                          {"\x1b[[A", std::string("\0;", 2)}};
  torvex::KeyDecoder decoder((data[0] & 1) != 0,
                             (data[0] & 4) != 0 ? kLearned : std::vector<torvex::KeyString>{});
  decoder.SetCapsLock((data[0] & 2) != 0);
  std::size_t pos = 1;
  std::size_t fed = 0;
  std::size_t events = 0;
  while (pos < size) {
    const std::uint8_t control = data[pos++];
    const std::size_t length = std::min<std::size_t>(control & 0x3F, size - pos);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + pos), length));
    pos += length;
    fed += length;
    Check(decoder.PendingSize() <= torvex::KeyDecoder::kMaxPending);
    Check(decoder.Pending() == (decoder.PendingSize() > 0));
    if ((control & 0x80) != 0) {
      decoder.Flush();
      Check(!decoder.Pending());
    }
    if ((control & 0x40) != 0) events += DrainChecked(decoder);
  }
  decoder.Flush();
  Check(!decoder.Pending());
  events += DrainChecked(decoder);
  // No byte gives more than one event, and nothing fed is lost without trace.
  Check(events <= fed);
  Check(fed == 0 || events > 0);
  return 0;
}
