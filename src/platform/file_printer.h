#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "core/printer.h"
#include "platform/output_wait.h"

namespace torvex {

// The printer on this machine: a path, a device such as /dev/usb/lp0 or a
// plain file, to which every printer step is appended. Each step opens the
// path, writes its text as UTF-8 (PC characters 128-255 translated) and closes
// it again before Send returns, so a printer that is switched off, unplugged or
// missing shows at the step that meets it, and comes back at the next try.
//
// Failures:
// - the path cannot be opened or written because the printer is absent, off or
//   refusing (no such file or directory, no such device, I/O error, permission
//   denied, a pipe with no reader): the device fault;
// - no space left: out of paper;
// - the step does not reach the printer within the time-out: time-out;
// - anything else (the path is a directory, too long, ...): a failure of its
//   own.
// On a plain file a step either reaches the file whole or not at all: a step
// that fails halfway is cut off again, so repeating it does not double what it
// had written. What a real device has taken before failing is on the paper.
// A step that waits for a stalled device waits through WatchWhileWaiting, so
// that signals, F10 and the keyboard act meanwhile; such an ending leaves the
// step as far as it got.
class FilePrinter : public PrinterDevice {
 public:
  static constexpr int kDefaultTimeOutMs = 30000;

  explicit FilePrinter(std::string path, int timeOutMs = kDefaultTimeOutMs)
      : path_(std::move(path)), timeOutMs_(timeOutMs) {}
  void Send(std::string_view text) override;
  const std::string& Path() const { return path_; }

  // While a step waits for the printer to take its text, `wait` also watches
  // the signals and the keyboard; when keys come, `keysTyped` looks at them
  // (and may throw, F10 to leave). Without it only the printer is watched.
  void WatchWhileWaiting(OutputWait& wait, std::function<void()> keysTyped) {
    wait_ = &wait;
    keysTyped_ = std::move(keysTyped);
  }

 private:
  // Writes all the bytes before the deadline, waiting while the printer
  // takes nothing. Returns 0, the error number of the failure, or ETIMEDOUT.
  int WriteAll(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline);
  // Waits up to `ms` for the printer to take output: 0, ETIMEDOUT or an
  // error number.
  int WaitWritable(int fd, int ms);

  std::string path_;
  int timeOutMs_;
  OutputWait* wait_ = nullptr;
  std::function<void()> keysTyped_;
};

// The printer's path: the value of TORVEX_PRINTER when it is set and not
// empty, otherwise torvex.prn in the current directory.
std::string PrinterPath(const char* environmentValue);
std::string PrinterPathFromEnvironment();

// The printer failure code (kPrinterDeviceFault, kPrinterOutOfPaper,
// kPrinterOtherFailure) of a system error number.
int PrinterFailureCode(int errorNumber);

}  // namespace torvex
