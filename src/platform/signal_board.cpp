#include "platform/signal_board.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace torvex {

namespace {

// The board the handlers reach. A handler can find nothing but a global, so
// this pointer is the one the program has; only Publish sets it.
std::atomic<SignalBoard*> gBoard{nullptr};

constexpr std::size_t IndexOf(int sig) {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (kOwnedSignals[i].Number == sig) return i;
  }
  return kSignalCount;
}

constexpr bool IsFatal(int sig) {
  const std::size_t i = IndexOf(sig);
  return i < kSignalCount && kOwnedSignals[i].Use == SignalUse::kFatal;
}

}  // namespace

void SignalBoard::SetCrashRestore(int ttyFd, std::string_view bytes, const termios& modes) {
  ttyFd_ = ttyFd;
  restoreLength_ = std::min(bytes.size(), restore_.size());
  std::memcpy(restore_.data(), bytes.data(), restoreLength_);
  modes_ = modes;
  haveModes_ = true;
}

void SignalBoard::Publish(SignalBoard* board) noexcept {
  gBoard.store(board);
}

SignalBoard* SignalBoard::Published() noexcept {
  return gBoard.load();
}

void SignalBoard::Handle(int sig) noexcept {
  const int savedErrno = errno;
  SignalBoard* board = gBoard.load();
  if (IsFatal(sig)) {
    if (board != nullptr) board->RestoreAfterCrash();
    // The handler was armed with SA_RESETHAND: the signal, held back until
    // the handler returns, then kills with its default action (and a fault
    // that recurs does so anyway).
    ::raise(sig);
  } else if (board != nullptr) {
    board->Raise(sig);
  }
  errno = savedErrno;
}

void SignalBoard::Raise(int sig) noexcept {
  const std::size_t i = IndexOf(sig);
  if (i == kSignalCount) return;
  raised_[i].store(true);
  if (wakeFd_ >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &byte, 1);  // full: the flag is enough
  }
}

bool SignalBoard::Take(int sig) noexcept {
  const std::size_t i = IndexOf(sig);
  return i < kSignalCount && raised_[i].exchange(false);
}

void SignalBoard::RestoreAfterCrash() const noexcept {
  if (ttyFd_ < 0) return;
  // A terminal that takes no output now (held, or nobody reading it) must
  // not keep the program from dying: the strings go without waiting.
  const int flags = ::fcntl(ttyFd_, F_GETFL);
  if (flags >= 0) ::fcntl(ttyFd_, F_SETFL, flags | O_NONBLOCK);
  std::size_t done = 0;
  while (done < restoreLength_) {
    const ssize_t n = ::write(ttyFd_, restore_.data() + done, restoreLength_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (flags >= 0) ::fcntl(ttyFd_, F_SETFL, flags);  // the description is the shell's too
  if (haveModes_) ::tcsetattr(ttyFd_, TCSANOW, &modes_);
}

}  // namespace torvex
