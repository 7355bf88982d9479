// Figures of the real binary on a pseudo-terminal of 80 x 25: the time from
// exec to the title screen's first frame, the bytes sent for one typed
// character in a form field and for a change of the whole screen (the liquid
// form to its results), and the CPU time used while waiting at the starting
// menu. Figures, not tests: the targets are printed beside them.
//
//   torvex_pty_bench /path/to/torvex [--idle-seconds N] [--runs N]

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kCols = 80;
// Output that pauses this long is taken as a finished frame. More than the
// program's 25 ms escape delay, so that an ESC and the screen it leads to
// count as one.
constexpr int kQuietMs = 120;
constexpr int kStartQuietMs = 40;  // for start-up: the title frame needs no key
constexpr int kGiveUpMs = 5000;

constexpr double kStartUpTargetMs = 10;
constexpr double kBytesPerKeyTarget = 32;
constexpr double kIdleTargetMs = 10;

const char* const kTerms[] = {"xterm-256color", "xterm"};

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The program on the master side of a pseudo-terminal.
class Session {
 public:
  Session(const std::string& binary, const std::string& term, const std::string& dir) {
    struct winsize size {};
    size.ws_row = kRows;
    size.ws_col = kCols;
    started_ = Clock::now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
      std::perror("forkpty");
      std::exit(1);
    }
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) _exit(126);
      ::setenv("TERM", term.c_str(), 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::unsetenv("LINES");
      ::unsetenv("COLUMNS");
      ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  ~Session() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      Drain(50);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    ::close(master_);
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  struct Burst {
    std::string Bytes;
    Clock::time_point Last;  // when its last byte arrived
  };

  // Everything the program sends until it has been quiet for quietMs.
  Burst ReadBurst(int quietMs) {
    Burst burst{std::string(), Clock::now()};
    const auto giveUp = Clock::now() + std::chrono::milliseconds(kGiveUpMs);
    for (;;) {
      struct pollfd fd = {master_, POLLIN, 0};
      const int ready = ::poll(&fd, 1, quietMs);
      if (ready <= 0) break;
      char buf[4096];
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      burst.Bytes.append(buf, static_cast<std::size_t>(n));
      burst.Last = Clock::now();
      if (burst.Last > giveUp) break;
    }
    return burst;
  }

  void Drain(int quietMs) { ReadBurst(quietMs); }

  void Send(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      std::perror("write");
      std::exit(1);
    }
  }

  // Bytes the program sends for keys sent one at a time, each after the last
  // one's output has ended.
  std::vector<std::size_t> BytesPerKey(const std::string& keys) {
    std::vector<std::size_t> counts;
    for (char c : keys) {
      Send(std::string(1, c));
      counts.push_back(ReadBurst(kQuietMs).Bytes.size());
    }
    return counts;
  }

  // CPU time the program has used so far, in milliseconds (user and
  // system; the scheduler's nanosecond count where the kernel keeps it).
  double CpuMs() const {
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    double ns = 0;
    if (schedstat >> ns) return ns / 1e6;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    }
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }

  Clock::time_point Started() const { return started_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point started_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Mean(const std::vector<std::size_t>& v) {
  double sum = 0;
  for (std::size_t x : v) sum += static_cast<double>(x);
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

const char* Verdict(bool met) {
  return met ? "met" : "NOT MET";
}

// The title frame holds the program's name; without it the burst was
// something else (a refusal, say).
bool HasTitle(const std::string& bytes) {
  return bytes.find("TORVEX") != std::string::npos;
}

void StartUp(const std::string& binary, const std::string& term, const std::string& dir, int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    Session s(binary, term, dir);
    const Session::Burst title = s.ReadBurst(kStartQuietMs);
    if (!HasTitle(title.Bytes)) {
      std::fprintf(stderr, "pty bench: no title screen on %s\n", term.c_str());
      std::exit(1);
    }
    ms.push_back(MsBetween(s.Started(), title.Last));
  }
  const double median = Median(ms);
  std::printf(
      "  %-16s start-up to the title frame    %8.2f ms median of %d (min %.2f, max %.2f)"
      "   target < %.0f ms  %s\n",
      term.c_str(), median, runs, *std::min_element(ms.begin(), ms.end()),
      *std::max_element(ms.begin(), ms.end()), kStartUpTargetMs,
      Verdict(median < kStartUpTargetMs));
}

// The liquid problem of the results benchmark, typed into the real program:
// the identifier's letters one by one, then the numbers, then ESC.
void Output(const std::string& binary, const std::string& term, const std::string& dir) {
  Session s(binary, term, dir);
  const std::size_t title = s.ReadBurst(kQuietMs).Bytes.size();
  s.Send("x");
  const std::size_t menu = s.ReadBurst(kQuietMs).Bytes.size();
  s.Send("l");
  const std::size_t form = s.ReadBurst(kQuietMs).Bytes.size();
  const std::vector<std::size_t> letters = s.BytesPerKey("pumpline");
  s.Send("\r");
  s.Drain(kQuietMs);
  const std::vector<std::size_t> digits = s.BytesPerKey("250.75");
  s.Send("\r.85\r68\r2.5\r3.068\r\r500\r\r70\r.065");
  s.Drain(kQuietMs);
  s.Send("\x1b");
  const std::string results = s.ReadBurst(kQuietMs).Bytes;
  if (results.find("RESULTS") == std::string::npos) {
    std::fprintf(stderr, "pty bench: no results screen on %s\n", term.c_str());
    std::exit(1);
  }

  std::vector<std::size_t> all = letters;
  all.insert(all.end(), digits.begin(), digits.end());
  const double perKey = Mean(all);
  std::printf(
      "  %-16s bytes per typed character      %8.1f (text field %.1f, number field %.1f)"
      "   target <= %.0f  %s\n",
      term.c_str(), perKey, Mean(letters), Mean(digits), kBytesPerKeyTarget,
      Verdict(perKey <= kBytesPerKeyTarget));
  std::printf(
      "  %-16s bytes for a change of screen   %8zu (form to results; title %zu, menu %zu,"
      " liquid form %zu)\n",
      term.c_str(), results.size(), title, menu, form);
}

void Idle(const std::string& binary, const std::string& dir, int seconds) {
  Session s(binary, kTerms[0], dir);
  s.Drain(kQuietMs);
  s.Send("x");  // the title: on to the starting menu
  s.Drain(kQuietMs);
  const double before = s.CpuMs();
  const Session::Burst during = s.ReadBurst(seconds * 1000);
  const double used = s.CpuMs() - before;
  std::printf(
      "  %-16s CPU waiting at the menu %2d s   %8.3f ms (%.1f ms to reach it; %zu bytes sent"
      " meanwhile)   target < %.0f ms  %s\n",
      kTerms[0], seconds, used, before, during.Bytes.size(), kIdleTargetMs,
      Verdict(used < kIdleTargetMs));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s /path/to/torvex [--idle-seconds N] [--runs N]\n", argv[0]);
    return 2;
  }
  const std::string binary = std::filesystem::weakly_canonical(argv[1]).string();
  int idleSeconds = 10;
  int runs = 21;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--idle-seconds") == 0) idleSeconds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  }
  ::signal(SIGPIPE, SIG_IGN);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("torvex_pty_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  std::printf("The real binary on a pseudo-terminal of %d x %d (%s)\n", kCols, kRows,
              binary.c_str());
  for (const char* term : kTerms) StartUp(binary, term, dir.string(), runs);
  for (const char* term : kTerms) Output(binary, term, dir.string());
  if (idleSeconds > 0) Idle(binary, dir.string(), idleSeconds);

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
