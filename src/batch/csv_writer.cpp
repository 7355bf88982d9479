#include <string>

#include "batch/batch_writer.h"
#include "codec/problem_row.h"
#include "core/number_format.h"

namespace torvex {

namespace {

// Separated values: the header, then a row a line, each ended by CR LF; the
// numbers with the run's decimal mark.
class CsvWriter : public TableWriter {
 public:
  CsvWriter(const WriterSettings& settings, std::string& out)
      : separator_(settings.CsvSeparator), mark_(settings.Mark), out_(out) {}

  void Header(std::span<const std::string> names) override {
    bool first = true;
    for (const std::string& name : names) {
      if (!first) out_ += separator_;
      first = false;
      AppendCsvText(out_, name, separator_);
    }
    out_ += "\r\n";
  }
  void Row(long line, std::span<const OutputCell> cells) override {
    out_ += std::to_string(line);
    for (const OutputCell& cell : cells) {
      out_ += separator_;
      switch (cell.Value.Type) {
        case CellValue::Kind::Empty:
          break;
        case CellValue::Kind::Number: {
          const std::size_t start = out_.size();
          AppendShortestFloatText(out_, cell.Value.Number);
          UseDecimalMark(out_, start, mark_);
          break;
        }
        case CellValue::Kind::Text:
          AppendCsvText(out_, cell.Value.Text, separator_);
          break;
      }
    }
    out_ += "\r\n";
  }

 private:
  char separator_;
  DecimalMark mark_;
  std::string& out_;
};

}  // namespace

std::unique_ptr<BatchWriter> MakeCsvWriter(const WriterSettings& settings, std::string& out) {
  return std::make_unique<CsvWriter>(settings, out);
}

}  // namespace torvex
