// The real program on a pseudo-terminal: Ctrl-Z typed again and again while
// the program ends must neither crash it nor leave the terminal in its modes.
// After the terminal's modes are given back, byte 26 is the terminal's
// suspend character again and reaches the program as SIGTSTP, racing with the
// freeing of the curses screen.
//
// The child runs in a session of its own, so its process group is orphaned
// and the kernel drops a stop by default action: the run goes on to its end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace torvex {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program, built next to the test binary.
fs::path ProgramPath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path() / "torvex";
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// One run of the program on a fresh 80 x 25 pseudo-terminal in cooked mode.
class PtyRun {
 public:
  PtyRun(const fs::path& program, const fs::path& dir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid_ > 0) {
      ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
      ::tcgetattr(master_, &before_);  // the slave's modes, as the program finds them
    }
  }
  ~PtyRun() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  bool Started() const { return pid_ > 0; }

  // Reads what the program wrote until `text` has come (true) or the time is up.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() > deadline) return false;
      pollfd fd{master_, POLLIN, 0};
      ::poll(&fd, 1, 10);
      Drain();
    }
    output_.clear();
    return true;
  }

  void Write(const std::string& bytes) {
    [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }

  // Types `byte` every `every` until the program has ended; false when it
  // has not ended within `limit`.
  bool HammerUntilEnd(char byte, std::chrono::microseconds every, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      Write(std::string(1, byte));
      Drain();
      const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
      if (done == pid_) {
        reaped_ = true;
        Drain();
        ::tcgetattr(master_, &after_);
        return true;
      }
      std::this_thread::sleep_for(every);
    }
    return false;
  }

  int Status() const { return status_; }
  bool ModesGivenBack() const { return SameModes(before_, after_); }

 private:
  void Drain() {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, n);
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  termios before_{};
  termios after_{};
  std::string output_;
};

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  return "status " + std::to_string(status);
}

TEST(JobControlTest, CtrlZWhileTheProgramEndsNeitherCrashesNorLeavesTheModes) {
  const fs::path program = ProgramPath();
  if (program.empty() || !fs::exists(program)) GTEST_SKIP() << "no torvex next to the tests";
  const fs::path dir = fs::temp_directory_path() / ("torvex_jobs_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  struct Ending {
    const char* name;
    const char* key;
    int status;
  };
  const Ending endings[] = {
      {"Q at the starting menu", "q", 0},
      {"F10", "\x1b[21~", 0},
      {"Ctrl-C", "\x03", 130},
  };
  constexpr int kRunsEach = 40;
  for (const Ending& ending : endings) {
    for (int run = 0; run < kRunsEach; ++run) {
      PtyRun pty(program, dir);
      ASSERT_TRUE(pty.Started());
      ASSERT_TRUE(pty.WaitFor("DISCLAIMER", std::chrono::seconds(10))) << ending.name;
      pty.Write("x");
      ASSERT_TRUE(pty.WaitFor("Q QUITS", std::chrono::seconds(10))) << ending.name;
      pty.Write(ending.key);
      ASSERT_TRUE(
          pty.HammerUntilEnd('\x1a', std::chrono::microseconds(200), std::chrono::seconds(10)))
          << ending.name << ", run " << run << ": the program did not end";
      ASSERT_TRUE(WIFEXITED(pty.Status()) && WEXITSTATUS(pty.Status()) == ending.status)
          << ending.name << ", run " << run << ": " << Describe(pty.Status());
      ASSERT_TRUE(pty.ModesGivenBack())
          << ending.name << ", run " << run << ": the terminal was left in the program's modes";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvex
