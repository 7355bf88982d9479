#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/machine.h"
#include "core/text_screen.h"

namespace torvex {

// Run when a printer step fails: returns when the step is to be sent again, or
// throws to end the program.
using PrinterFaultHandler = std::function<void(const PrinterFault&)>;

// The printer channel: Print, PrintNumber, PrintUsing and Tab with the rules of
// the console, applied to the printed line (columns 1-80, a line that would grow
// longer goes on on the next line). A new line is CR LF; code 12 in a text ejects
// the page. Each call is one printer step: a pending F10 is taken before it
// starts (LeaveTrap), and its text reaches the device before the call returns.
// A failed step goes to the fault handler and is repeated from its beginning;
// when the handler gives the step up instead, the next step begins on a new
// line.
class Printer {
 public:
  // The keys typed meanwhile are taken from the screen before each step.
  Printer(PrinterDevice& device, TextScreen& screen) : device_(&device), screen_(&screen) {}
  // A printer with no console whose paper is a string that takes each step
  // as it is composed (the batch mode): no keys to take, no step that fails.
  explicit Printer(std::string& paper) : paper_(&paper) {}

  // Arms the handler of printer faults; without one a fault ends the program
  // (FatalError).
  void ArmRecovery(PrinterFaultHandler handler) { recovery_ = std::move(handler); }

  void Print(std::string_view text, Ending ending = Ending::None);
  void PrintNumber(float value, Ending ending = Ending::None);
  void PrintUsing(std::string_view picture, float value, Ending ending = Ending::None);
  void Tab(int col);

  // The column the next character goes to (81: past the end of the line).
  int Column() const { return column_; }

 private:
  // The bytes of one step, built from the current column (on the paper
  // itself when the printer has one); Send commits the column only when the
  // step reached the printer.
  struct StepText {
    std::string Bytes;
    int Column = 1;
  };
  // Where a step's bytes go: the paper, or the step's buffer, emptied.
  std::string& StepBytes();
  void Compose(std::string_view text, Ending ending);
  // PrintUsing's step on a paper at the start of a line or within one: the
  // number written straight onto it when it fits the line as it stands
  // (true); otherwise nothing is composed and its text is left in numberText_.
  bool ComposeNumberOnPaper(std::string_view picture, float value, Ending ending);
  void Send();

  PrinterDevice* device_ = nullptr;
  std::string* paper_ = nullptr;  // instead of a device
  TextScreen* screen_ = nullptr;
  PrinterFaultHandler recovery_;
  int column_ = 1;
  // A step was given up (the fault handler stopped the report) with the paper
  // in the middle of a line: the next step starts a new line first, so that
  // what follows does not run on from the stopped report's last line.
  bool lineBroken_ = false;
  StepText step_;           // the step being sent; its buffer kept from step to step
  std::string numberText_;  // the text of PrintUsing's number, kept likewise
};

}  // namespace torvex
