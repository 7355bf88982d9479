#include "core/printer.h"

#include "core/number_format.h"
#include "core/screen_buffer.h"
#include "core/traps.h"

namespace torvex {

namespace {

constexpr int kPastEnd = kCols + 1;

// The printed line as a step builds it: the bytes so far and the column the
// next character goes to.
struct LineWriter {
  std::string Bytes;
  int Column;

  void NewLine() {
    Bytes += "\r\n";
    Column = 1;
  }

  void Put(unsigned char c) {
    switch (c) {
      case 13:
        Bytes += '\r';
        Column = 1;
        return;
      case 10:  // line feed: the paper moves on, the column stays
      case 12:  // form feed: the page is ejected, the column stays
        Bytes += static_cast<char>(c);
        return;
      default:
        break;
    }
    if (Column == kPastEnd) NewLine();
    // Other control codes would be taken by the printer as commands; on paper
    // they are blanks.
    Bytes += c < 32 ? ' ' : static_cast<char>(c);
    ++Column;
  }

  void Move(LineMove move) {
    if (move.NewLine) NewLine();
    while (Column < move.BlanksTo) Put(' ');
  }
};

// A step's line from the printer's column, on a new line when the last report
// was given up in the middle of one.
LineWriter StartStep(int column, bool lineBroken) {
  LineWriter line{{}, column};
  if (lineBroken) line.NewLine();
  return line;
}

}  // namespace

Printer::StepText Printer::Compose(std::string_view text, Ending ending) const {
  LineWriter line = StartStep(column_, lineBroken_);
  for (char ch : text) line.Put(static_cast<unsigned char>(ch));
  line.Move(EndingMove(ending, line.Column));
  return StepText{std::move(line.Bytes), line.Column};
}

void Printer::Send(const StepText& step) {
  screen_.TakeTypedKeys();
  for (;;) {
    try {
      device_.Send(step.Bytes);
      column_ = step.Column;
      lineBroken_ = false;
      return;
    } catch (const PrinterFault& fault) {
      if (!recovery_) throw FatalError(fault.Message);
      try {
        recovery_(fault);
      } catch (...) {
        lineBroken_ = lineBroken_ || column_ != 1;
        throw;
      }
    }
  }
}

void Printer::Print(std::string_view text, Ending ending) {
  Send(Compose(text, ending));
}

void Printer::PrintNumber(float value, Ending ending) {
  Send(Compose(NumberText(value), ending));
}

void Printer::PrintUsing(std::string_view picture, float value, Ending ending) {
  Send(Compose(UsingFormat(picture, value), ending));
}

void Printer::Tab(int col) {
  LineWriter line = StartStep(column_, lineBroken_);
  line.Move(TabMove(col, line.Column));
  Send(StepText{std::move(line.Bytes), line.Column});
}

}  // namespace torvex
