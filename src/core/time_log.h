#pragma once

#include <string>

namespace torvex {

// Where the time log's lines go. Append writes one whole line at once or throws
// FatalError naming the file and the reason.
class TimeLog {
 public:
  virtual ~TimeLog() = default;
  virtual void Append(const std::string& line) = 0;
};

}  // namespace torvex
