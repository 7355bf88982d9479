#include "batch/batch_writer.h"

#include <algorithm>

namespace torvex {

DecimalMark OutputDecimalMark(char csvSeparator) {
  return csvSeparator == ';' ? DecimalMark::Comma : DecimalMark::Point;
}

void UseDecimalMark(std::string& text, std::size_t from, DecimalMark mark) {
  if (mark == DecimalMark::Comma) {
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '.', ',');
  }
}

std::unique_ptr<BatchWriter> MakeBatchWriter(BatchFormat format, const WriterSettings& settings,
                                             Clock& clock, std::string& out) {
  switch (format) {
    case BatchFormat::Csv:
      return MakeCsvWriter(settings, out);
    case BatchFormat::Jsonl:
      return MakeJsonlWriter(out);
    case BatchFormat::Text:
      return MakeTextWriter(settings, out);
    case BatchFormat::Report:
      break;
  }
  return MakeReportWriter(clock, out);
}

}  // namespace torvex
