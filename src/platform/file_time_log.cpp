#include "platform/file_time_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/traps.h"
#include "platform/cp437.h"

namespace torvex {

void FileTimeLog::Append(const std::string& line) {
  const std::string bytes = PcTextToUtf8(line);
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw FatalError("Cannot open the time log " + path_ + ": " + std::strerror(errno));
  }
  ssize_t written;
  do written = ::write(fd, bytes.data(), bytes.size());
  while (written < 0 && errno == EINTR);
  const int writeErrno = errno;
  ::close(fd);
  if (written < 0) {
    throw FatalError("Cannot write the time log " + path_ + ": " + std::strerror(writeErrno));
  }
  if (static_cast<std::size_t>(written) != bytes.size()) {
    throw FatalError("Cannot write the time log " + path_ + ": short write");
  }
}

}  // namespace torvex
