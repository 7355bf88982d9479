// torvex_program_fuzz: the whole program, headless, on streams of random keys.
//
//   torvex_program_fuzz --seed N --keys K [--watchdog S] [--shrink]
//   torvex_program_fuzz --replay "4c 0d 003b ..." [--shrink]
//
// Runs the program from start-up again and again (a fresh Run object each time
// it ends) until K keys have been typed, checking after every key. A failure
// prints the seed, the key index and the keys of the failing run, from
// start-up; --shrink then cuts them down to a short sequence (re-running each
// candidate from start-up in a child process, so that crashes, sanitizer
// reports and hangs are told apart) and prints it as a regression test.
// Exit status: 0 clean, 1 a failure, 2 bad arguments.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/program_fuzzer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using torvex::fuzzing::End;
using torvex::fuzzing::KeyStream;
using torvex::fuzzing::Outcome;
using torvex::fuzzing::Place;

constexpr int kFailStatus = 1;
constexpr int kUsageStatus = 2;

struct Arguments {
  std::uint64_t seed = 1;
  long keys = 100000;
  int watchdogSeconds = 20;
  bool shrink = false;
  std::optional<std::string> replay;
  int reportFd = -1;  // internal: where a child writes the failing keys
};

// What a crash, a sanitizer report or the watchdog needs to say where the
// stream stood. The driver's one shared record: the handlers reach it here.
struct Progress {
  std::uint64_t seed = 0;
  std::atomic<long> heartbeat{0};
  std::atomic<long> keysBefore{0};  // keys of the runs before this one
  std::atomic<long> run{0};
  std::vector<std::string> liveKeys;
  int reportFd = -1;
  bool replaying = false;
};
Progress* g_progress = nullptr;

std::string Encode(const std::vector<std::string>& keys) {
  std::string out;
  char hex[3];
  for (const std::string& key : keys) {
    if (!out.empty()) out += ' ';
    for (char c : key) {
      std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
      out += hex;
    }
  }
  return out;
}

std::optional<std::vector<std::string>> Decode(const std::string& text) {
  std::vector<std::string> keys;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
    if (at == text.size()) break;
    std::string key;
    while (at < text.size() && text[at] != ' ' && text[at] != '\n') {
      if (at + 1 >= text.size()) return std::nullopt;
      key += static_cast<char>(std::stoi(text.substr(at, 2), nullptr, 16));
      at += 2;
    }
    if (key.empty() || key.size() > 4) return std::nullopt;
    keys.push_back(key);
  }
  return keys;
}

void Report(const char* what) {
  Progress& p = *g_progress;
  const std::vector<std::string>& keys = p.liveKeys;
  if (p.replaying) {
    std::fprintf(stderr, "\nFAILED: %s\nreplayed %zu keys\n", what, keys.size());
  } else {
    std::fprintf(stderr,
                 "\nFAILED: %s\nseed %llu, key %ld of the stream (key %zu of run %ld)\n"
                 "reproduce: torvex_program_fuzz --seed %llu --keys %ld --shrink\n",
                 what, static_cast<unsigned long long>(p.seed),
                 p.keysBefore.load() + static_cast<long>(keys.size()), keys.size(), p.run.load(),
                 static_cast<unsigned long long>(p.seed),
                 p.keysBefore.load() + static_cast<long>(keys.size()));
  }
  const std::string encoded = Encode(keys);
  std::fprintf(stderr, "keys of the run: %s\nas source: %s\n", encoded.c_str(),
               torvex::fuzzing::KeysAsSource(keys).c_str());
  std::fflush(stderr);
  if (p.reportFd >= 0) {
    const std::string line = encoded + "\n";
    [[maybe_unused]] const ssize_t n = ::write(p.reportFd, line.data(), line.size());
  }
}

#if defined(__SANITIZE_ADDRESS__)
// An undefined-behaviour report aborts (SIGABRT reaches OnSignal) rather than
// exiting quietly with status 1.
extern "C" const char* __ubsan_default_options() {
  return "abort_on_error=1:print_stacktrace=1";
}

void OnDeath() {
  Report("crash or sanitizer report (above)");
}
#endif

void OnSignal(int sig) {
  Report(strsignal(sig));
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void InstallCrashReports() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(OnDeath);
#else
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnSignal);
#endif
  ::signal(SIGABRT, OnSignal);  // failed library assertions
}

// No key asked for in this many seconds: a loop that does not end, the kind
// that never touches the screen included. Work is not timed otherwise.
void StartWatchdog(int seconds) {
  std::thread([seconds] {
    long last = -1;
    auto since = std::chrono::steady_clock::now();
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const long now = g_progress->heartbeat.load(std::memory_order_relaxed);
      const auto t = std::chrono::steady_clock::now();
      if (now != last) {
        last = now;
        since = t;
      } else if (t - since > std::chrono::seconds(seconds)) {
        Report("hang: no key asked for in the watchdog's time");
        std::_Exit(kFailStatus);
      }
    }
  }).detach();
}

// The seeded stream, cut off after a budget of keys.
class Budget : public KeyStream {
 public:
  Budget(std::uint64_t seed, long keys) : random_(seed), left_(keys) {}
  std::optional<std::string> Next(Place place) override {
    if (left_ == 0) return std::nullopt;
    --left_;
    return random_.Next(place);
  }
  std::optional<std::string> TypedAhead(Place place) override {
    if (left_ == 0) return std::nullopt;
    std::optional<std::string> key = random_.TypedAhead(place);
    if (key) --left_;
    return key;
  }
  int PrinterFault() override { return random_.PrinterFault(); }
  void NewRun() { random_.NewRun(); }

 private:
  torvex::fuzzing::RandomKeys random_;
  long left_;
};

int Fuzz(const Arguments& args) {
  Progress& p = *g_progress;
  p.seed = args.seed;
  Budget stream(args.seed, args.keys);
  torvex::fuzzing::FuzzOptions options;
  options.Heartbeat = &p.heartbeat;
  options.LiveKeys = &p.liveKeys;
  long ends[torvex::fuzzing::kEndKinds] = {};
  long landmarks[torvex::fuzzing::kLandmarks] = {};
  long printerSteps = 0, printerFaults = 0, reports = 0;
  long keys = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    p.run.fetch_add(1);
    stream.NewRun();
    const Outcome outcome = RunOnce(stream, options);
    ++ends[static_cast<int>(outcome.Ending)];
    for (int i = 0; i < torvex::fuzzing::kLandmarks; ++i) landmarks[i] += outcome.Landmarks[i];
    printerSteps += outcome.PrinterSteps;
    printerFaults += outcome.PrinterFaults;
    reports += outcome.Reports;
    if (outcome.Ending == End::Failed) {
      Report(outcome.Failure.c_str());
      return kFailStatus;
    }
    keys += static_cast<long>(outcome.Keys.size()) - outcome.PrinterFaults;
    p.keysBefore.store(keys);
    if (outcome.Ending == End::KeysRanOut) break;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("seed %llu: %ld keys, %ld runs ended by the program in %.1f s (%.0f keys/s)\n",
              static_cast<unsigned long long>(args.seed), keys, p.run.load() - 1, seconds,
              static_cast<double>(keys) / seconds);
  std::printf("ends:");
  for (int i = 0; i < torvex::fuzzing::kEndKinds; ++i) {
    std::printf(" %s %ld%s", torvex::fuzzing::EndName(static_cast<End>(i)), ends[i],
                i + 1 < torvex::fuzzing::kEndKinds ? "," : "\n");
  }
  std::printf("screens reached:");
  for (int i = 0; i < torvex::fuzzing::kLandmarks; ++i) {
    std::printf(" %s %ld%s", torvex::fuzzing::LandmarkName(i), landmarks[i],
                i + 1 < torvex::fuzzing::kLandmarks ? "," : "\n");
  }
  std::printf("printer: %ld reports to the end, %ld steps, %ld failed steps\n", reports,
              printerSteps, printerFaults);
  return 0;
}

int Replay(const std::vector<std::string>& keys) {
  Progress& p = *g_progress;
  p.replaying = true;
  torvex::fuzzing::ListedKeys stream(keys);
  torvex::fuzzing::FuzzOptions options;
  options.Heartbeat = &p.heartbeat;
  options.LiveKeys = &p.liveKeys;
  const Outcome outcome = RunOnce(stream, options);
  if (outcome.Ending == End::Failed) {
    Report(outcome.Failure.c_str());
    return kFailStatus;
  }
  std::printf("clean: %zu keys, ended by %s\n", outcome.Keys.size(),
              torvex::fuzzing::EndName(outcome.Ending));
  return 0;
}

// ------------------------------------------------------------- shrinking

// What a forked child wrote into the pipe until it ended, and how it ended.
std::string CollectChild(pid_t pid, const int fds[2], int& status) {
  ::close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  ::waitpid(pid, &status, 0);
  return text;
}

// How a replay in a child process went: "" clean, otherwise a signature that
// two runs of the same fault share (the check's text without its numbers, or
// the kind of crash).
std::string Classify(const std::vector<std::string>& keys, int watchdogSeconds) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(kFailStatus);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, STDERR_FILENO);
    ::dup2(devnull, STDOUT_FILENO);
    ::alarm(static_cast<unsigned>(watchdogSeconds));
    const std::optional<std::string> failure = torvex::fuzzing::ReplayFailure(keys);
    if (failure) {
      std::string signature;
      for (char c : failure->substr(0, failure->find(':'))) {
        if (c < '0' || c > '9') signature += c;
      }
      [[maybe_unused]] const ssize_t n = ::write(fds[1], signature.data(), signature.size());
      std::_Exit(3);
    }
    std::_Exit(0);
  }
  int status = 0;
  const std::string signature = CollectChild(pid, fds, status);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "check: " + signature;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "hang";
  return "crash";
}

// Delta debugging: drop ever smaller chunks of keys while the same fault
// still shows.
std::vector<std::string> Shrink(std::vector<std::string> keys, const std::string& fault,
                                int watchdogSeconds) {
  std::size_t chunks = 2;
  long tries = 0;
  while (keys.size() >= 2) {
    const std::size_t size = (keys.size() + chunks - 1) / chunks;
    bool cut = false;
    for (std::size_t start = 0; start < keys.size(); start += size) {
      std::vector<std::string> candidate(keys.begin(), keys.begin() + static_cast<long>(start));
      candidate.insert(candidate.end(),
                       keys.begin() + static_cast<long>(std::min(keys.size(), start + size)),
                       keys.end());
      ++tries;
      if (Classify(candidate, watchdogSeconds) == fault) {
        keys = std::move(candidate);
        chunks = std::max<std::size_t>(chunks - 1, 2);
        cut = true;
        break;
      }
    }
    if (cut) continue;
    if (size == 1) break;
    chunks = std::min(keys.size(), chunks * 2);
  }
  std::fprintf(stderr, "shrunk to %zu keys in %ld replays\n", keys.size(), tries);
  return keys;
}

int ShrinkFailure(const Arguments& args, std::vector<std::string> keys) {
  const std::string fault = Classify(keys, args.watchdogSeconds);
  if (fault.empty()) {
    std::fprintf(stderr, "the %zu keys replay clean: nothing to shrink\n", keys.size());
    return kFailStatus;
  }
  std::fprintf(stderr, "shrinking %zu keys (%s)\n", keys.size(), fault.c_str());
  keys = Shrink(std::move(keys), fault, args.watchdogSeconds);
  std::printf(
      "// %s\n"
      "TEST(FuzzRegressions, Name) {\n"
      "  EXPECT_EQ(ReplayFailure(%s), std::nullopt);\n"
      "}\n",
      fault.c_str(), torvex::fuzzing::KeysAsSource(keys).c_str());
  std::printf("keys: %s\n", Encode(keys).c_str());
  return kFailStatus;
}

// Runs the stream in a child that writes the failing run's keys to a pipe.
int FuzzThenShrink(const Arguments& args) {
  int fds[2];
  if (::pipe(fds) != 0) return kFailStatus;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    g_progress->reportFd = fds[1];
    InstallCrashReports();
    StartWatchdog(args.watchdogSeconds);
    std::_Exit(Fuzz(args));
  }
  int status = 0;
  const std::string encoded = CollectChild(pid, fds, status);
  if (encoded.empty()) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : kFailStatus;
  const auto keys = Decode(encoded);
  if (!keys) return kFailStatus;
  return ShrinkFailure(args, *keys);
}

bool ParseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue) {
      args.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--keys" && hasValue) {
      args.keys = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--watchdog" && hasValue) {
      args.watchdogSeconds = std::atoi(argv[++i]);
    } else if (a == "--replay" && hasValue) {
      args.replay = argv[++i];
    } else if (a == "--shrink") {
      args.shrink = true;
    } else {
      return false;
    }
  }
  return args.keys > 0 && args.watchdogSeconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: %s --seed N --keys K [--watchdog SECONDS] [--shrink]\n"
                 "       %s --replay \"HEX KEYS\" [--shrink]\n",
                 argv[0], argv[0]);
    return kUsageStatus;
  }
  static Progress progress;
  g_progress = &progress;
  if (args.replay) {
    const auto keys = Decode(*args.replay);
    if (!keys) {
      std::fprintf(stderr, "%s: keys are hex bytes, one key per word\n", argv[0]);
      return kUsageStatus;
    }
    if (args.shrink) return ShrinkFailure(args, *keys);
    InstallCrashReports();
    StartWatchdog(args.watchdogSeconds);
    return Replay(*keys);
  }
  if (args.shrink) return FuzzThenShrink(args);
  InstallCrashReports();
  StartWatchdog(args.watchdogSeconds);
  return Fuzz(args);
}
