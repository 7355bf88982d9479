#pragma once

#include <cstddef>
#include <string_view>

namespace torvex {

// Where the batch mode reads its problems from: a file or standard input, or
// memory in tests. The bytes are PC text (the platform decodes UTF-8).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `size` bytes and returns how many; 0 only at the end of the
  // input. Throws FatalError naming the input when it cannot be read.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Where the batch mode writes its output and its messages (PC text).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all the bytes or throws FatalError naming the output.
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace torvex
