#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_header.h"
#include "batch/batch_writer.h"
#include "batch/text_table.h"

namespace torvex {

namespace {

// The text table of a design report (TextTable): the line, then the row's
// cells under their titles and units; a failed row's error on a line of its
// own below it.
class TextWriter : public BatchWriter {
 public:
  TextWriter(const WriterSettings& settings, std::string& out)
      : si_(settings.Units == BatchUnits::Si),
        fullPrecision_(settings.FullPrecision),
        mark_(settings.Mark),
        allShown_(settings.AllChosenColumns),
        out_(out) {}

  bool NamesUnits() const override { return true; }

  void Header(std::span<const std::string> names) override {
    names_.assign(names.begin(), names.end());
    // The error of a failed row on its own line, unless the run chose it as
    // a column.
    errorColumn_ = allShown_ && std::find(names_.begin(), names_.end(), "error") != names_.end();
    table_.emplace(names_, allShown_, fullPrecision_, mark_);
    const auto road = std::find(names_.begin(), names_.end(), "road");
    if (!allShown_ && road != names_.end()) {
      table_->HideWhenAlike(static_cast<std::size_t>(road - names_.begin()));
    }
  }
  void Computed(long line, std::span<const OutputCell> cells, const ComputedProblem&) override {
    Row(line, cells, {});
  }
  void Failed(long line, std::span<const OutputCell> cells, std::string_view,
              std::string_view error) override {
    Row(line, cells, error);
  }
  void Finish() override { table_->Finish(out_); }

 private:
  void Row(long line, std::span<const OutputCell> cells, std::string_view error);
  const char* UnitText(const std::string& name, const OutputCell& cell) const;

  bool si_;
  bool fullPrecision_;
  DecimalMark mark_;
  bool allShown_;
  std::string& out_;
  std::vector<std::string> names_;
  bool errorColumn_ = false;
  std::optional<TextTable> table_;
};

// The unit a number is written in, as the table's header shows it: the
// run's, psia (kPa abs) where a pressure is absolute, %, $ and L/D.
const char* TextWriter::UnitText(const std::string& name, const OutputCell& cell) const {
  if (cell.Value.Type != CellValue::Kind::Number) return "";
  if (cell.Unit == flow::UnitQuantity::None) return PlainColumnUnit(name);
  if (cell.Unit == flow::UnitQuantity::Pressure &&
      (name == "pressure" || name == "outlet_pressure")) {
    return si_ ? "kPa abs" : "psia";
  }
  return si_ ? flow::SiUnitName(cell.Unit) : flow::UsUnitName(cell.Unit);
}

void TextWriter::Row(long line, std::span<const OutputCell> cells, std::string_view error) {
  table_->LineCell(0, line);
  for (std::size_t i = 0; i < cells.size() && i + 1 < names_.size(); ++i) {
    table_->Cell(i + 1, cells[i].Value, UnitText(names_[i + 1], cells[i]));
  }
  table_->EndRow(out_, errorColumn_ ? std::string_view{} : error);
}

}  // namespace

std::unique_ptr<BatchWriter> MakeTextWriter(const WriterSettings& settings, std::string& out) {
  return std::make_unique<TextWriter>(settings, out);
}

}  // namespace torvex
