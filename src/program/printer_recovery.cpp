#include "program/printer_recovery.h"

#include <string>

#include "core/keys.h"
#include "core/screen_buffer.h"
#include "core/traps.h"
#include "entry/key_message.h"

namespace torvex {

namespace {

constexpr int kMessageRow = 10;
constexpr int kMessageColumn = 10;

}  // namespace

void PrinterRecovery(Run& run, const PrinterFault& fault) {
  if (fault.Code != kPrinterDeviceFault) throw PrinterStopped{fault.Message};
  TextScreen& s = run.Screen;
  s.Clear();
  s.PrintAt(kMessageRow, kMessageColumn, "Turn printer on, then press any key to continue.");
  // The printer and why it cannot be reached, on the rows below, each cut to
  // the columns left on its row.
  int row = kMessageRow + 1;
  const std::string why = fault.Device.empty() ? fault.Reason : fault.Device + ": " + fault.Reason;
  for (const std::string& line : WrapWords(why, kCols + 1 - kMessageColumn)) {
    s.PrintAt(row++, kMessageColumn, line);
  }
  s.PrintAt(row + 1, kMessageColumn, "ESC abandons the report.");
  if (s.WaitKey()[0] == keys::kEsc) throw ReportAbandoned{};
}

void ArmPrinterRecovery(Run& run) {
  run.PrinterChannel.ArmRecovery(
      [&run](const PrinterFault& fault) { PrinterRecovery(run, fault); });
}

}  // namespace torvex
