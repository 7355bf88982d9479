#pragma once

#include <string>

#include "core/machine.h"

namespace torvex {

// The time log on disk: each line is appended with a single write on a
// descriptor opened for appending (created 0644), so two programs leaving at
// once never interleave. PC characters 128-255 are written as UTF-8. A line
// that does not go in whole (a full disk, the file-size limit) is cut off
// again, so the log only ever holds whole lines.
class FileTimeLog : public TimeLog {
 public:
  explicit FileTimeLog(std::string path) : path_(std::move(path)) {}
  void Append(const std::string& line) override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace torvex
