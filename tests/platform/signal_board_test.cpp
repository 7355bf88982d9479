#include "platform/signal_board.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace torvex {
namespace {

// A signal raised while the wake-up pipe is full is still taken, once; the
// flags of the others stay down.
TEST(SignalBoardTest, FullWakePipeLosesNoSignal) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
  const std::string block(4096, 'w');
  while (::write(fds[1], block.data(), block.size()) > 0) {
  }
  SignalBoard board;
  board.SetWakeFd(fds[1]);
  board.Raise(SIGTERM);
  board.Raise(SIGWINCH);
  EXPECT_TRUE(board.Take(SIGTERM));
  EXPECT_FALSE(board.Take(SIGTERM));
  EXPECT_TRUE(board.Take(SIGWINCH));
  EXPECT_FALSE(board.Take(SIGHUP));
  board.Raise(SIGPIPE);  // not one the terminal owns: nothing to take
  EXPECT_FALSE(board.Take(SIGPIPE));
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace torvex
