#include "platform/file_time_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/traps.h"
#include "platform/cp437.h"

namespace torvex {

namespace {

// Takes back the `written` bytes a short append left at the end of the file,
// unless another program has appended after them meanwhile.
void CutBack(int fd, off_t written) {
  const off_t end = ::lseek(fd, 0, SEEK_CUR);  // after our bytes (O_APPEND)
  struct stat now {};
  if (end < written || ::fstat(fd, &now) != 0 || now.st_size != end) return;
  while (::ftruncate(fd, end - written) != 0 && errno == EINTR) {
  }
}

}  // namespace

void FileTimeLog::Append(const std::string& line) {
  const std::string bytes = PcTextToUtf8(line);
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw FatalError("Cannot open the time log " + path_ + ": " + std::strerror(errno));
  }
  // One write takes the whole line; the rest of a short one is tried once
  // more, to learn why the line did not fit.
  std::size_t done = 0;
  int failure = 0;
  while (done < bytes.size() && failure == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0) {
      failure = ENOSPC;
    } else if (errno != EINTR) {
      failure = errno;
    }
  }
  if (failure != 0 && done > 0) CutBack(fd, static_cast<off_t>(done));
  ::close(fd);
  if (failure != 0) {
    throw FatalError("Cannot write the time log " + path_ + ": " + std::strerror(failure));
  }
}

}  // namespace torvex
