#include "program/printer_recovery.h"

#include "core/traps.h"

namespace torvex {

void PrinterRecovery(Run& run, const PrinterFault& fault) {
  if (fault.Code != kPrinterDeviceFault) throw PrinterStopped{fault.Message};
  TextScreen& s = run.Screen;
  s.Clear();
  s.Locate(10, 10);
  s.Print("Turn printer on, then press any key to continue.");
  s.WaitKey();
}

void ArmPrinterRecovery(Run& run) {
  run.Printer.ArmRecovery([&run](const PrinterFault& fault) { PrinterRecovery(run, fault); });
}

}  // namespace torvex
