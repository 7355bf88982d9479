// A job that is stopped while a tracer of its own holds it, as a leak checker
// holds a program at its exit (it traces the program from a child process to
// look through its memory): a SIGTSTP comes and the stop begins in a tracing
// stop. The job's parent hears of the stop then, while /proc shows the job in
// a tracing stop ('t'); when the tracer lets go, the job goes into the plain
// stop ('T') and its parent hears nothing more. Continued, the job ends with
// status 0; it ends with kCannotTrace at once where it may not be traced.

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

constexpr int kCannotTrace = 77;
constexpr int kTracerLost = 78;

// Waits for the next stop of the traced `pid`; false when it did not stop.
bool NextStop(pid_t pid, int signal) {
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(pid, &status, __WALL);
  } while (got < 0 && errno == EINTR);
  return got == pid && WIFSTOPPED(status) && WSTOPSIG(status) == signal;
}

[[noreturn]] void Trace(pid_t job) {
  if (::ptrace(PTRACE_ATTACH, job, nullptr, nullptr) != 0) ::_exit(kCannotTrace);
  if (!NextStop(job, SIGSTOP)) ::_exit(kTracerLost);
  ::kill(job, SIGTSTP);
  ::ptrace(PTRACE_CONT, job, nullptr, nullptr);  // the attach's SIGSTOP is dropped
  // The SIGTSTP comes to the tracer first; passed on, it stops the job.
  if (!NextStop(job, SIGTSTP)) ::_exit(kTracerLost);
  ::ptrace(PTRACE_CONT, job, nullptr, reinterpret_cast<void*>(static_cast<long>(SIGTSTP)));
  if (!NextStop(job, SIGTSTP)) ::_exit(kTracerLost);
  // The job's parent looks at the stop meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::ptrace(PTRACE_DETACH, job, nullptr, nullptr);
  ::_exit(0);
}

}  // namespace

int main() {
  const pid_t job = ::getpid();
  ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);  // where Yama asks for it
  const pid_t tracer = ::fork();
  if (tracer < 0) return kTracerLost;
  if (tracer == 0) Trace(job);
  int status = 0;
  while (::waitpid(tracer, &status, 0) < 0) {
    if (errno != EINTR) return kTracerLost;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kTracerLost;
}
