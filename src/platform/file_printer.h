#pragma once

#include <string>
#include <string_view>

#include "core/printer.h"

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
class FilePrinter : public PrinterDevice {
 public:
  static constexpr int kDefaultTimeOutMs = 30000;

  explicit FilePrinter(std::string path, int timeOutMs = kDefaultTimeOutMs)
      : path_(std::move(path)), timeOutMs_(timeOutMs) {}
  void Send(std::string_view text) override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int timeOutMs_;
};

// The printer's path: the value of TORVEX_PRINTER when it is set and not
// empty, otherwise torvex.prn in the current directory.
std::string PrinterPath(const char* environmentValue);
std::string PrinterPathFromEnvironment();

// The printer failure code (kPrinterDeviceFault, kPrinterOutOfPaper,
// kPrinterOtherFailure) of a system error number.
int PrinterFailureCode(int errorNumber);

}  // namespace torvex
