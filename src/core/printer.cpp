#include "core/printer.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/number_format.h"
#include "core/screen_buffer.h"
#include "core/traps.h"

namespace torvex {

namespace {

constexpr int kPastEnd = kCols + 1;

// The length of the run of printable characters (codes 32 and above) that
// begins the text: sixteen at a time where the processor compares that many
// at once, eight at a time as the bytes of one word while none is below 32,
// then one by one. Taking 32 from each byte of the word sets the top bit of a
// byte below 32 whose own top bit is clear; the borrow that only such a byte
// starts may set more, so the word says whether, not where.
std::size_t PrintableLength(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kTops = kOnes * 0x80;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(32);
  constexpr int kAllSixteen = 0xFFFF;
  for (; i + sizeof(__m128i) <= text.size(); i += sizeof(__m128i)) {
    const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // A code is 32 or above where the larger of it and 32 is the code.
    const __m128i printable = _mm_cmpeq_epi8(_mm_max_epu8(codes, blank), codes);
    if (_mm_movemask_epi8(printable) != kAllSixteen) break;
  }
#endif
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (((word - kOnes * 32) & ~word & kTops) != 0) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) >= 32) ++i;
  return i;
}

// The printed line as a step builds it: the bytes so far and the column the
// next character goes to.
struct LineWriter {
  std::string& Bytes;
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

  // Put for each character; a run of printable characters that fits on the
  // line goes in whole.
  void Put(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t room = Column == kPastEnd ? 0 : static_cast<std::size_t>(kPastEnd - Column);
      const std::size_t run = PrintableLength(text.substr(i, room));
      if (run == 0) {
        Put(static_cast<unsigned char>(text[i++]));
        continue;
      }
      Bytes.append(text.substr(i, run));
      Column += static_cast<int>(run);
      i += run;
    }
  }

  void Move(LineMove move) {
    if (move.NewLine) NewLine();
    if (move.BlanksTo <= kPastEnd && Column < move.BlanksTo) {
      Bytes.append(static_cast<std::size_t>(move.BlanksTo - Column), ' ');
      Column = move.BlanksTo;
    }
    while (Column < move.BlanksTo) Put(' ');
  }
};

// A step's line from the printer's column, on a new line when the last report
// was given up in the middle of one; the bytes go into `bytes`.
LineWriter StartStep(std::string& bytes, int column, bool lineBroken) {
  LineWriter line{bytes, column};
  if (lineBroken) line.NewLine();
  return line;
}

}  // namespace

std::string& Printer::StepBytes() {
  if (paper_ != nullptr) return *paper_;
  step_.Bytes.clear();
  return step_.Bytes;
}

namespace {

// The ending of a step's text: a new line, or the move to the next zone.
void PutEnding(LineWriter& line, Ending ending) {
  if (ending == Ending::NewLine) {
    line.NewLine();
  } else if (ending != Ending::None) {
    line.Move(EndingMove(ending, line.Column));
  }
}

}  // namespace

void Printer::Compose(std::string_view text, Ending ending) {
  LineWriter line = StartStep(StepBytes(), column_, lineBroken_);
  line.Put(text);
  PutEnding(line, ending);
  step_.Column = line.Column;
}

bool Printer::ComposeNumberOnPaper(std::string_view picture, float value, Ending ending) {
  std::string& paper = *paper_;
  const std::size_t at = paper.size();
  AppendUsingFormat(paper, picture, value);
  const std::string_view number = std::string_view(paper).substr(at);
  const std::size_t room = column_ == kPastEnd ? 0 : static_cast<std::size_t>(kPastEnd - column_);
  if (number.size() > room || PrintableLength(number) != number.size()) {
    // It breaks the line or holds control codes: the whole rule, from a copy.
    numberText_.assign(number);
    paper.resize(at);
    return false;
  }
  LineWriter line{paper, column_ + static_cast<int>(number.size())};
  PutEnding(line, ending);
  step_.Column = line.Column;
  return true;
}

void Printer::Send() {
  const StepText& step = step_;
  if (paper_ != nullptr) {  // the step is on it already
    column_ = step.Column;
    lineBroken_ = false;
    return;
  }
  if (screen_ != nullptr) screen_->TakeTypedKeys();
  for (;;) {
    try {
      device_->Send(step.Bytes);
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
  Compose(text, ending);
  Send();
}

void Printer::PrintNumber(float value, Ending ending) {
  Compose(NumberText(value), ending);
  Send();
}

void Printer::PrintUsing(std::string_view picture, float value, Ending ending) {
  if (paper_ != nullptr && !lineBroken_) {
    if (!ComposeNumberOnPaper(picture, value, ending)) Compose(numberText_, ending);
  } else {
    numberText_.clear();
    AppendUsingFormat(numberText_, picture, value);
    Compose(numberText_, ending);
  }
  Send();
}

void Printer::Tab(int col) {
  LineWriter line = StartStep(StepBytes(), column_, lineBroken_);
  line.Move(TabMove(col, line.Column));
  step_.Column = line.Column;
  Send();
}

}  // namespace torvex
