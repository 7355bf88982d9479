// Figures of the real binary on a pseudo-terminal of 80 x 25: the time from
// exec to the title screen's first frame; the bytes and write() calls sent for
// one typed character in a form field and for a change of the whole screen
// (the liquid form to its results); the write() calls per key while a long
// paste of whole problems is worked off, and the CPU per key of a paste of
// 100,000 keys beside the headless program's CPU for the same keys; the CPU
// time used while waiting at the starting menu. Figures, not tests: the
// targets are printed beside them.
//
//   torvex_pty_bench /path/to/torvex [--idle-seconds N] [--runs N]
//                    [--baseline /path/to/another/torvex]
//
// With --baseline the paste is also run on the other binary (an older
// build, say), in the same run, and the two throughputs are compared.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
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

#include "core/steps.h"
#include "support/harness.h"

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
constexpr double kWritesPerFrameTarget = 1;
constexpr double kWritesPerKeyTarget = 1.2;
constexpr double kWritesPerScreenTarget = 2;
constexpr double kWritesPerPastedKeyTarget = 0.2;
constexpr double kPasteCpuRatioTarget = 10;
constexpr double kPasteThroughputTarget = 3;  // times the baseline's
constexpr int kShortPasteKeys = 2000;
constexpr int kLongPasteKeys = 100000;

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

  // write() calls the program has made so far (all files: the terminal, in
  // these runs).
  long Writes() const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    std::string name;
    long value = 0;
    while (io >> name >> value) {
      if (name == "syscw:") return value;
    }
    return -1;
  }

  // Sends `keys` as fast as the terminal takes them, reading what the program
  // sends meanwhile, until all are sent and the program has been quiet for
  // kQuietMs. Returns when the last key was taken or the last output
  // arrived, whichever came later.
  Clock::time_point Paste(const std::string& keys) {
    std::size_t sent = 0;
    Clock::time_point last = Clock::now();
    const auto giveUp = Clock::now() + std::chrono::seconds(120);
    for (;;) {
      struct pollfd fd = {master_, static_cast<short>(POLLIN | (sent < keys.size() ? POLLOUT : 0)),
                          0};
      const int ready = ::poll(&fd, 1, sent < keys.size() ? 1000 : kQuietMs);
      if (ready == 0 && sent == keys.size()) break;
      if (Clock::now() > giveUp) {
        std::fprintf(stderr, "pty bench: the paste was not worked off\n");
        std::exit(1);
      }
      if (fd.revents & POLLIN) {
        char buf[65536];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) last = Clock::now();
      }
      if ((fd.revents & POLLOUT) && sent < keys.size()) {
        const ssize_t n =
            ::write(master_, keys.data() + sent, std::min<std::size_t>(keys.size() - sent, 1024));
        if (n > 0) {
          sent += static_cast<std::size_t>(n);
          last = std::max(last, Clock::now());
        }
      }
      if (fd.revents & (POLLHUP | POLLERR)) {
        std::fprintf(stderr, "pty bench: the program ended during the paste\n");
        std::exit(1);
      }
    }
    return last;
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

// Bytes and write() calls for keys sent one at a time, each after the last
// one's output has ended.
struct KeyFigures {
  std::vector<std::size_t> Bytes;
  std::vector<std::size_t> Writes;
};

KeyFigures PerKey(Session& s, const std::string& keys) {
  KeyFigures f;
  for (char c : keys) {
    const long before = s.Writes();
    s.Send(std::string(1, c));
    f.Bytes.push_back(s.ReadBurst(kQuietMs).Bytes.size());
    f.Writes.push_back(static_cast<std::size_t>(s.Writes() - before));
  }
  return f;
}

std::vector<std::size_t> Joined(std::vector<std::size_t> a, const std::vector<std::size_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The liquid problem of the results benchmark, typed into the real program:
// the identifier's letters one by one, then the numbers, then ESC.
void Output(const std::string& binary, const std::string& term, const std::string& dir) {
  Session s(binary, term, dir);
  const std::size_t title = s.ReadBurst(kQuietMs).Bytes.size();
  long before = s.Writes();
  s.Send("x");
  const std::size_t menu = s.ReadBurst(kQuietMs).Bytes.size();
  const long menuWrites = s.Writes() - before;
  before = s.Writes();
  s.Send("l");
  const std::size_t form = s.ReadBurst(kQuietMs).Bytes.size();
  const long formWrites = s.Writes() - before;
  const KeyFigures letters = PerKey(s, "pumpline");
  s.Send("\r");
  s.Drain(kQuietMs);
  const KeyFigures digits = PerKey(s, "250.75");
  s.Send("\r.85\r68\r2.5\r3.068\r\r500\r\r70\r.065");
  s.Drain(kQuietMs);
  before = s.Writes();
  s.Send("\x1b");
  const std::string results = s.ReadBurst(kQuietMs).Bytes;
  const long resultsWrites = s.Writes() - before;
  if (results.find("RESULTS") == std::string::npos) {
    std::fprintf(stderr, "pty bench: no results screen on %s\n", term.c_str());
    std::exit(1);
  }

  const std::vector<std::size_t> bytes = Joined(letters.Bytes, digits.Bytes);
  const std::vector<std::size_t> writes = Joined(letters.Writes, digits.Writes);
  const double perKey = Mean(bytes);
  std::printf(
      "  %-16s bytes per typed character      %8.1f (text field %.1f, number field %.1f)"
      "   target <= %.0f  %s\n",
      term.c_str(), perKey, Mean(letters.Bytes), Mean(digits.Bytes), kBytesPerKeyTarget,
      Verdict(perKey <= kBytesPerKeyTarget));
  std::printf(
      "  %-16s bytes for a change of screen   %8zu (form to results; title %zu, menu %zu,"
      " liquid form %zu)\n",
      term.c_str(), results.size(), title, menu, form);
  const double writesPerKey = Mean(writes);
  std::printf(
      "  %-16s writes per typed character     %8.2f (most for one key %zu)"
      "   target <= %.1f  %s\n",
      term.c_str(), writesPerKey, *std::max_element(writes.begin(), writes.end()),
      kWritesPerKeyTarget, Verdict(writesPerKey <= kWritesPerKeyTarget));
  const long screenWrites = std::max({resultsWrites, menuWrites, formWrites});
  std::printf(
      "  %-16s writes per change of screen    %8ld (form to results; menu %ld,"
      " liquid form %ld)   target <= %.0f  %s\n",
      term.c_str(), resultsWrites, menuWrites, formWrites, kWritesPerScreenTarget,
      Verdict(static_cast<double>(screenWrites) <= kWritesPerScreenTarget));
  // Each of these keys, sent alone, is answered by one frame.
  const std::size_t mostPerFrame =
      std::max(*std::max_element(writes.begin(), writes.end()),
               static_cast<std::size_t>(std::max({resultsWrites, menuWrites, formWrites})));
  std::printf(
      "  %-16s writes per presented frame     %8zu (the most for one, over the keys"
      " above)   target <= %.0f  %s\n",
      term.c_str(), mostPerFrame, kWritesPerFrameTarget,
      Verdict(static_cast<double>(mostPerFrame) <= kWritesPerFrameTarget));
}

constexpr const char* kPasteEnd = "LEND OF PASTE";

// Whole problems, one after another, as the starting menu takes them: a
// liquid one with pump economics and the gas worked example, each from the
// menu's letter to the What-next menu's 4, which leads back to the menu; at
// the end kPasteEnd, in a new liquid form. In
// the case the program sees them: the terminal's letters come with Caps Lock
// inverted, so `forTerminal` gives them in lower case.
std::string WholeProblems(int keys, bool forTerminal) {
  const std::string liquid = "LPUMP LINE 3\r250\r.85\r68\r2.5\r3.068\r\r500\r\r70\r.065\x1bX4";
  const std::string gas = "GAIR MAIN\r60\r\r\r\r\r1000\r\r3\r100\r\r\x1bX4";
  std::string all;
  while (all.size() < static_cast<std::size_t>(keys)) all += liquid + gas;
  // Whole problems only: cut after the last that fits.
  std::size_t end = static_cast<std::size_t>(keys);
  while (end > 0 && all[end - 1] != '4') --end;
  all.resize(end);
  // Then a new liquid problem's identifier: its form tells that the paste
  // was worked off to its end.
  all += kPasteEnd;
  if (forTerminal) {
    for (char& c : all) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return all;
}

double ProcessCpuNs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// CPU per key of the same keys worked off by the program headless (the
// scripted terminal of the tests), in nanoseconds; the best of three.
double HeadlessNsPerKey(const std::string& keys) {
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    torvex::testing::Harness h;
    h.AsIfStartedUp();
    h.Type(keys);
    const double before = ProcessCpuNs();
    h.RunFrom(torvex::Step{torvex::StepKind::StartingMenu});
    const double ns = (ProcessCpuNs() - before) / static_cast<double>(keys.size());
    if (i == 0 || ns < best) best = ns;
  }
  return best;
}

struct PasteFigures {
  double Writes = 0;  // per key
  double CpuNs = 0;   // per key
  double KeysPerSecond = 0;
};

// A paste of `keys` at the starting menu of a program just started.
PasteFigures Paste(const std::string& binary, const std::string& dir, const std::string& keys) {
  Session s(binary, kTerms[0], dir);
  s.Drain(kQuietMs);
  s.Send("x");
  s.Drain(kQuietMs);
  const long writes = s.Writes();
  const double cpu = s.CpuMs();
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = s.Paste(keys);
  const long writesAfter = s.Writes();
  const double cpuAfter = s.CpuMs();
  // ENTER at the identifier of the last form brings the flow rate's help line.
  s.Send("\r");
  if (s.ReadBurst(kQuietMs).Bytes.find("flow units conversion") == std::string::npos) {
    std::fprintf(stderr, "pty bench: the paste did not end in its last form\n");
    std::exit(1);
  }
  const double n = static_cast<double>(keys.size());
  return PasteFigures{static_cast<double>(writesAfter - writes) / n, (cpuAfter - cpu) * 1e6 / n,
                      n / (MsBetween(start, end) / 1000)};
}

void Pastes(const std::string& binary, const std::string& baseline, const std::string& dir) {
  const std::string shortPaste = WholeProblems(kShortPasteKeys, true);
  const PasteFigures shortRun = Paste(binary, dir, shortPaste);
  std::printf(
      "  %-16s writes per key of a paste      %8.4f (%.0f writes for %zu keys of whole"
      " problems)   target <= %.1f  %s\n",
      kTerms[0], shortRun.Writes, shortRun.Writes * static_cast<double>(shortPaste.size()),
      shortPaste.size(), kWritesPerPastedKeyTarget,
      Verdict(shortRun.Writes <= kWritesPerPastedKeyTarget));

  const std::string longPaste = WholeProblems(kLongPasteKeys, true);
  const PasteFigures longRun = Paste(binary, dir, longPaste);
  const double headless = HeadlessNsPerKey(WholeProblems(kLongPasteKeys, false));
  const double ratio = longRun.CpuNs / headless;
  std::printf(
      "  %-16s CPU per key of a long paste    %8.2f us (%zu keys; headless %.2f us,"
      " %.1f x; %.0f keys/s)   target <= %.0f x  %s\n",
      kTerms[0], longRun.CpuNs / 1000, longPaste.size(), headless / 1000, ratio,
      longRun.KeysPerSecond, kPasteCpuRatioTarget, Verdict(ratio <= kPasteCpuRatioTarget));
  if (baseline.empty()) return;
  const PasteFigures base = Paste(baseline, dir, longPaste);
  const double speedUp = longRun.KeysPerSecond / base.KeysPerSecond;
  std::printf(
      "  %-16s paste throughput over baseline %8.1f x (%.0f keys/s against %.0f;"
      " baseline %.2f us CPU and %.3f writes per key)   target >= %.0f x  %s\n",
      kTerms[0], speedUp, longRun.KeysPerSecond, base.KeysPerSecond, base.CpuNs / 1000, base.Writes,
      kPasteThroughputTarget, Verdict(speedUp >= kPasteThroughputTarget));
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
    std::fprintf(stderr,
                 "usage: %s /path/to/torvex [--idle-seconds N] [--runs N]"
                 " [--baseline /path/to/torvex]\n",
                 argv[0]);
    return 2;
  }
  const std::string binary = std::filesystem::weakly_canonical(argv[1]).string();
  int idleSeconds = 10;
  int runs = 21;
  std::string baseline;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--idle-seconds") == 0) idleSeconds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--baseline") == 0) {
      baseline = std::filesystem::weakly_canonical(argv[i + 1]).string();
    }
  }
  ::signal(SIGPIPE, SIG_IGN);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("torvex_pty_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  std::printf("The real binary on a pseudo-terminal of %d x %d (%s)\n", kCols, kRows,
              binary.c_str());
  for (const char* term : kTerms) StartUp(binary, term, dir.string(), runs);
  for (const char* term : kTerms) Output(binary, term, dir.string());
  Pastes(binary, baseline, dir.string());
  if (idleSeconds > 0) Idle(binary, dir.string(), idleSeconds);

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
