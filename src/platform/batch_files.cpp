#include "platform/batch_files.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/cell_text.h"
#include "core/traps.h"
#include "platform/cp437.h"
#include "platform/file_time_log.h"
#include "platform/visible_text.h"

namespace torvex {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

[[noreturn]] void Fail(const std::string& what, const std::string& name, int error) {
  throw FatalError(what + " " + name + ": " + std::strerror(error));
}

}  // namespace

BatchInputFile::BatchInputFile(const std::string& path) {
  if (path == "-") {
    name_ = "standard input";
    fd_ = STDIN_FILENO;
    return;
  }
  name_ = "the input " + path;
  do fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) Fail("Cannot open", name_, errno);
  ownFd_ = true;
}

BatchInputFile::~BatchInputFile() {
  if (ownFd_) ::close(fd_);
}

bool BatchInputFile::Fill() {
  // Keep an unfinished sequence at the front.
  const std::size_t kept = end_ - pos_;
  std::memmove(raw_.data(), raw_.data() + pos_, kept);
  pos_ = 0;
  end_ = kept;
  if (ended_) return false;
  ssize_t n;
  do n = ::read(fd_, raw_.data() + end_, raw_.size() - end_);
  while (n < 0 && errno == EINTR);
  if (n < 0) Fail("Cannot read", name_, errno);
  if (n == 0) {
    ended_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(n);
  return true;
}

std::size_t BatchInputFile::TakeLacked(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, lacked_.size() - lackedAt_);
  std::memcpy(buffer, lacked_.data() + lackedAt_, n);
  lackedAt_ += n;
  if (lackedAt_ == lacked_.size()) {
    lacked_.clear();
    lackedAt_ = 0;
  }
  return n;
}

std::size_t BatchInputFile::Read(char* buffer, std::size_t size) {
  std::size_t out = TakeLacked(buffer, size);
  while (out < size) {
    if (pos_ == end_ && !Fill()) break;
    const unsigned char first = raw_[pos_];
    if (first != 0 && first < 0x80) {
      // A run of ASCII is the PC's own text, byte for byte.
      const std::size_t most = std::min(size - out, end_ - pos_);
      std::size_t run = 1;
      while (run < most && static_cast<unsigned char>(raw_[pos_ + run] - 1) < 0x7F) ++run;
      std::memcpy(buffer + out, raw_.data() + pos_, run);
      pos_ += run;
      out += run;
      started_ = true;
      continue;
    }
    const bool firstCharacter = !started_;
    started_ = true;
    const std::size_t length = Utf8SequenceLength(first);
    while (length != 0 && end_ - pos_ < length && Fill()) {
    }
    char32_t cp = 0;
    if (length == 0 || end_ - pos_ < length ||
        !DecodeUtf8Sequence(raw_.data() + pos_, length, cp)) {
      // A stray byte, or one that begins no whole sequence (the next byte
      // may begin one of its own).
      AppendLackedByte(lacked_, first);
      ++pos_;
    } else {
      pos_ += length;
      if (firstCharacter && cp == kByteOrderMark) continue;
      const auto code = cp == 0 ? std::nullopt : UnicodeToCp437(cp);
      if (code) {
        buffer[out++] = static_cast<char>(*code);
        continue;
      }
      AppendLackedCharacter(lacked_, cp);
    }
    out += TakeLacked(buffer + out, size - out);
  }
  return out;
}

namespace {

constexpr int kMostLinks = 40;  // as the system follows them
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// The file a path leads to: its symbolic links followed to the name that is
// not one, which may not be there yet.
std::string FollowLinks(const std::string& path, const std::string& name) {
  std::string target = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat there {};
    if (::lstat(target.c_str(), &there) != 0 || !S_ISLNK(there.st_mode)) return target;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) Fail("Cannot open", name, errno);
    if (static_cast<std::size_t>(n) == link.size()) Fail("Cannot open", name, ENAMETOOLONG);
    link.resize(static_cast<std::size_t>(n));
    const std::size_t slash = target.rfind('/');
    if (!link.starts_with('/') && slash != std::string::npos) {
      link.insert(0, target, 0, slash + 1);
    }
    target = link;
  }
  Fail("Cannot open", name, ELOOP);
}

// A pattern for mkstemp beside `target`: its name, cut where the suffix would
// pass the longest name its directory takes.
std::string TemporaryPattern(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = target.substr(dir.size());
  long most = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
  if (most <= 0) most = NAME_MAX;
  const auto room = static_cast<std::size_t>(most) - kTemporarySuffix.size();
  if (base.size() > room) base.resize(room);
  return dir + base + std::string(kTemporarySuffix);
}

std::string TemporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

bool IsStandardOutput(const struct stat& there) {
  struct stat out {};
  return ::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == there.st_dev &&
         out.st_ino == there.st_ino;
}

// A name as a message shows it: every control character escaped, a line
// feed included (a message is one line).
std::string InMessage(std::string_view text) {
  std::string shown;
  for (const char c : VisibleText(text, KeptControls::kLineFeeds)) {
    if (c == '\n') {
      shown += "\\x0a";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Makes sure `size` bytes from the start of the file `fd` can be written
// without its file system filling up or the file-size limit being passed, and
// without touching what it holds: the room is taken beyond its end. Returns 0,
// or the error that stands in the way.
int MakeRoom(int fd, off_t size) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur) {
    return EFBIG;
  }
  if (size == 0) return 0;
#if defined(__linux__) && defined(FALLOC_FL_KEEP_SIZE)  // room set aside beyond the end
  int result;
  do result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
  while (result != 0 && errno == EINTR);
  if (result == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
#endif
  // A file system that cannot set room aside: its free blocks are counted.
  struct stat there {};
  struct statvfs room {};
  if (::fstat(fd, &there) != 0 || ::fstatvfs(fd, &room) != 0) return 0;
  const auto held = static_cast<unsigned long long>(there.st_blocks) * 512u;
  const unsigned long long block = room.f_frsize != 0 ? room.f_frsize : 512u;
  const unsigned long long wanted =
      (static_cast<unsigned long long>(size) + block - 1) / block * block;
  if (wanted > held && static_cast<unsigned long long>(room.f_bavail) * block < wanted - held) {
    return ENOSPC;
  }
  return 0;
}

void WriteAll(int fd, std::string_view text, const std::string& name) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("Cannot write", name, n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

BatchOutputFile::BatchOutputFile(const std::string& path, BatchStops* stops)
    : path_(path), name_("the output " + path), stops_(stops) {
  if (path == "-") {
    name_ = "standard output";
    fd_ = STDOUT_FILENO;
    terminal_ = ::isatty(fd_) == 1;
    return;
  }
  struct stat there {};
  const bool exists = ::stat(path.c_str(), &there) == 0;
  if (!exists && errno != ENOENT) Fail("Cannot open", name_, errno);
  if (exists && IsStandardOutput(there)) {
    fd_ = STDOUT_FILENO;  // where it stands, as a redirection left it
    terminal_ = ::isatty(fd_) == 1;
    return;
  }
  if (exists && !S_ISREG(there.st_mode)) {
    OpenInPlace(path);
    return;
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) Fail("Cannot write", name_, errno);
  path_ = FollowLinks(path, name_);
  OpenTemporary(path_, exists ? &there : nullptr);
}

BatchOutputFile::BatchOutputFile(int fd, std::string name, BatchText text)
    : name_(std::move(name)), fd_(fd), terminal_(::isatty(fd) == 1), text_(text) {}

void BatchOutputFile::OpenInPlace(const std::string& path) {
  do fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) Fail("Cannot open", name_, errno);
  ownFd_ = true;
  terminal_ = ::isatty(fd_) == 1;
}

void BatchOutputFile::OpenTemporary(const std::string& target, const struct stat* existing) {
  const BatchStops::Hold hold(stops_);  // no temporary a stop would not find
  std::string pattern = TemporaryPattern(target);
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  const int error = errno;
  if (fd_ < 0 && existing != nullptr) {
    // A file the user may write in a directory they may not: the output is
    // gathered elsewhere and copied into it at the end.
    pattern = TemporaryDirectory() + "/torvex" + std::string(kTemporarySuffix);
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    copyAtCommit_ = true;
  }
  if (fd_ < 0) Fail("Cannot create", name_, error);
  ownFd_ = true;
  temporary_ = pattern;
  if (stops_ != nullptr) {
    stops_->RemoveOnStop(temporary_);
    stops_->TellOnStop(": " + InMessage(name_) +
                       (existing != nullptr ? " is as it was" : " was not made"));
  }
  if (existing != nullptr) {
    KeepModeAndOwner(*existing);
    return;
  }
  // The permissions a new file gets, as the process's mask leaves them.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
}

// The temporary takes the place of the file only when it can have all of
// it: its owner, its group and its mode, and no other name of the file
// (a hard link) would keep the old text. Otherwise it is copied in.
void BatchOutputFile::KeepModeAndOwner(const struct stat& existing) {
  if (copyAtCommit_) return;
  struct stat mine {};
  const bool sameOwner =
      ::fstat(fd_, &mine) == 0 && mine.st_uid == existing.st_uid && mine.st_gid == existing.st_gid;
  if (existing.st_nlink > 1 ||
      (!sameOwner && ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) ||
      ::fchmod(fd_, existing.st_mode & 07777) != 0) {
    copyAtCommit_ = true;
  }
}

BatchOutputFile::~BatchOutputFile() {
  if (ownFd_) ::close(fd_);
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  if (stops_ != nullptr) stops_->RemoveOnStop("");
}

void BatchOutputFile::Write(std::string_view bytes) {
  if (text_ == BatchText::kMessages) {
    WriteAll(fd_, VisibleText(PcTextToUtf8(bytes), KeptControls::kLineFeeds), name_);
  } else if (terminal_) {
    WriteAll(fd_, VisibleText(PcGlyphTextToUtf8(bytes), KeptControls::kLineEnds), name_);
  } else if (PlainGlyphLength(bytes) == bytes.size()) {
    WriteAll(fd_, bytes, name_);  // nearly every output: its own UTF-8
  } else {
    WriteAll(fd_, PcGlyphTextToUtf8(bytes), name_);
  }
}

// The temporary's text into the file itself, which keeps its owner, mode
// and links. The room for it is made first: a full disk, a quota or the
// file-size limit leaves the file as it was. Returns 0, or the error; with
// `touched` when the file no longer holds what it did.
int BatchOutputFile::CopyOver(bool& touched) {
  touched = false;
  int to = -1;
  do to = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  while (to < 0 && errno == EINTR);
  if (to < 0) return errno;
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  int error = size < 0 ? errno : MakeRoom(to, size);
  std::vector<char> buffer(1 << 16);
  for (off_t at = 0; error == 0 && at < size;) {
    const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w =
          ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        error = w < 0 ? errno : EIO;
        break;
      }
      touched = true;
      done += w;
    }
    at += n;
  }
  if (error == 0) {
    touched = true;
    if (::ftruncate(to, size) != 0) error = errno;  // an older, longer text ends here
  }
  if (::close(to) != 0 && error == 0) error = errno;
  return error;
}

void BatchOutputFile::Commit() {
  if (temporary_.empty()) return;
  const BatchStops::Hold hold(stops_);  // a stop waits until the output is in place
  int error = 0;
  bool touched = false;
  if (copyAtCommit_) {
    error = CopyOver(touched);
  } else {
    ownFd_ = false;
    if (::close(fd_) != 0) Fail("Cannot write", name_, errno);  // the temporary is not whole
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
  }
  if (error != 0) {
    // The new output is whole, where it was written: it stays there, and the
    // message says where.
    const std::string kept = temporary_;
    temporary_.clear();
    if (stops_ != nullptr) {
      stops_->RemoveOnStop("");
      stops_->TellOnStop(": " + InMessage(name_) +
                         (touched ? " holds part of the new output" : " is as it was") +
                         ", and the whole new output is in " + InMessage(kept));
    }
    throw FatalError("Cannot write " + name_ + ": " + std::strerror(error) +
                     (touched ? "; it holds part of the new output" : "; it is as it was") +
                     ", and the whole new output is in " + kept);
  }
  if (copyAtCommit_) ::unlink(temporary_.c_str());
  temporary_.clear();
  if (stops_ != nullptr) {
    stops_->RemoveOnStop("");
    stops_->TellOnStop(": " + InMessage(name_) + " holds the whole new output");
  }
}

int DefaultBatchJobs() {
  int jobs = 1;
#if defined(CPU_COUNT)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) jobs = std::max(1, CPU_COUNT(&set));
#endif
  struct rlimit space {};
  if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) return jobs;
  constexpr rlim_t kPartsPerThread = 8 << 20;  // the parts in hand, with room to spare
  struct rlimit stack {};
  const rlim_t stackBytes =
      ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY ? stack.rlim_cur
                                                                                : 8 << 20;
  // The address space in use: the first figure of /proc/self/statm, in pages.
  rlim_t used = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    unsigned long pages = 0;
    if (std::fscanf(statm, "%lu", &pages) == 1) {
      used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    }
    std::fclose(statm);
  }
  const rlim_t room = space.rlim_cur > used ? space.rlim_cur - used : 0;
  const rlim_t fit = room / (stackBytes + kPartsPerThread);
  return static_cast<int>(std::clamp<rlim_t>(fit, 1, static_cast<rlim_t>(jobs)));
}

}  // namespace torvex
