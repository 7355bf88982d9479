#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/machine.h"

namespace torvex::testing {

// Bytes from memory, handed out at most `chunk` at a time (1 puts every
// record across reads).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string text, std::size_t chunk = 1 << 20)
      : text_(std::move(text)), chunk_(chunk) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, text_.size() - pos_});
    std::memcpy(buffer, text_.data() + pos_, n);
    pos_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t pos_ = 0;
};

// Everything written, in memory.
class MemorySink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text += bytes; }
  std::string text;
};

}  // namespace torvex::testing
