#include "codec/problem_row.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "aids/fittings_aid.h"
#include "core/cell_text.h"
#include "core/number_format.h"
#include "engineering/engineering_columns.h"
#include "entry/cell_number.h"
#include "entry/number_reading.h"
#include "entry/text_entry.h"
#include "flow/constants.h"
#include "flow/fittings.h"
#include "flow/si_units.h"

namespace torvex {

namespace {

constexpr const char* kFittingsColumn = "fittings";

// The unit a number of a column in `quantity` is read in: the one its header
// names (`unit`; a dimensionless column's own), or the run's SI unit; none
// when the quantity has no unit of that name.
std::optional<flow::CellUnit> ConvertedFrom(flow::UnitQuantity quantity, std::string_view unit) {
  if (unit.empty()) return flow::SiCellUnit(quantity);
  if (quantity == flow::UnitQuantity::None) return flow::CellUnit{};
  return flow::CellUnitNamed(quantity, unit);
}

// The reading of one row's cells into a problem.
class RowReader {
 public:
  RowReader(const Road& road, std::span<const ProblemRowReader::Input> inputs, bool si,
            DecimalMark mark, ProblemContext& context, std::string& fittingsText)
      : road_(road),
        inputs_(inputs),
        si_(si),
        mark_(mark),
        context_(context),
        fittingsText_(fittingsText) {}

  // Input i of the road, its cell in the row's cells.
  std::optional<RowError> Cell(std::size_t i, std::span<const std::string_view> cells);

 private:
  std::optional<RowError> NumberText(const char* column, std::string_view cell, bool takesMinus,
                                     const char* what, float& value) const;
  std::optional<RowError> Number(std::size_t i, std::span<const std::string_view> cells,
                                 std::string_view cell);
  void ChooseUnitsByHeader(const ColumnUnitRule& rule, std::string_view unit,
                           std::span<const std::string_view> cells);
  std::optional<RowError> Identifier(const RoadInput& input, std::string_view cell);
  std::optional<RowError> Fittings(std::string_view cell);

  const Road& road_;
  std::span<const ProblemRowReader::Input> inputs_;
  bool si_;
  DecimalMark mark_;
  ProblemContext& context_;
  std::string& fittingsText_;
  bool equivalentGiven_ = false;
};

// The number of a cell, `what` it is to the message ("number", "count").
std::optional<RowError> RowReader::NumberText(const char* column, std::string_view cell,
                                              bool takesMinus, const char* what,
                                              float& value) const {
  return ReadNumberCell(column, cell, takesMinus, what, mark_, value);
}

// A column whose units a choice of the road sets (the gas flow: SCFM or
// lb/hr by flow_units), given in units of another choice by its header
// ("Flow (lb/hr)"): that choice, when the row makes none.
void RowReader::ChooseUnitsByHeader(const ColumnUnitRule& rule, std::string_view unit,
                                    std::span<const std::string_view> cells) {
  ProblemRecord& p = context_.Problem;
  if (flow::CellUnitNamed(rule.Of(p), unit)) return;
  for (std::size_t i = 0; i < road_.BatchInputs.size(); ++i) {
    const RoadInput& choosing = road_.BatchInputs[i];
    if (choosing.Choices.empty() || choosing.Field == nullptr) continue;
    if (i < cells.size() && !Trimmed(cells[i]).empty()) continue;
    const float chosen = p.*choosing.Field;
    for (const NamedNumber& choice : choosing.Choices) {
      p.*choosing.Field = choice.Value;
      if (flow::CellUnitNamed(rule.Of(p), unit)) return;
    }
    p.*choosing.Field = chosen;
  }
}

// The number of a cell, or one of the column's choices by name, in the unit
// its header gives or the run's.
std::optional<RowError> RowReader::Number(std::size_t i, std::span<const std::string_view> cells,
                                          std::string_view cell) {
  const RoadInput& input = road_.BatchInputs[i];
  ProblemRecord& p = context_.Problem;
  ProblemNumber field = input.Choose != nullptr ? input.Choose(p) : input.Field;
  const std::string name = input.Choices.empty() ? std::string() : Lower(cell);
  for (const NamedNumber& choice : input.Choices) {
    if (name != choice.Name) continue;
    p.*field = choice.Value;
    return std::nullopt;
  }
  float value = 0;
  if (auto error = NumberText(input.Column, cell, !FieldRefusesMinus(field), "number", value)) {
    // A name the column does not take is told what it takes.
    if (!input.Choices.empty())
      return RowError{input.Column, Quoted(cell) + ": " + input.ChoicesText};
    return error;
  }
  const bool chosen = std::any_of(input.Choices.begin(), input.Choices.end(),
                                  [&value](const NamedNumber& c) { return c.Value == value; });
  if (!input.Choices.empty() && !chosen) {
    return RowError{input.Column, Quoted(cell) + ": " + input.ChoicesText};
  }
  const ProblemRowReader::Input& column = inputs_[i];
  const std::string_view unit = column.HeaderUnit;
  if (!unit.empty()) ChooseUnitsByHeader(column.Unit, unit, cells);
  field = input.Choose != nullptr ? input.Choose(p) : input.Field;
  if (unit.empty() && !si_) {
    p.*field = value;
    return std::nullopt;
  }
  const flow::UnitQuantity quantity = column.Unit.Of(p);
  const std::optional<flow::CellUnit> from =
      column.Unit.ByProblem == nullptr ? column.From : ConvertedFrom(quantity, unit);
  if (!from) {
    return RowError{input.Column, "a " + std::string(road_.Name) + " row's " +
                                      std::string(input.Column) + " is not in " +
                                      std::string(unit) + " (" + flow::CellUnitNames(quantity) +
                                      ")"};
  }
  p.*field = flow::FromCellUnit(*from, value);
  // Absolute zero as the cell's unit has it, whatever the float of the
  // calculation's unit makes of it: -273.15 deg C is -459.67 deg F.
  if (quantity == flow::UnitQuantity::Temperature && value <= from->AbsoluteZero) {
    p.*field = std::min(p.*field, -flow::kRankineOffset);
  }
  return std::nullopt;
}

// The identifier as the form's text field takes it: the characters that fit on
// its row, no control characters.
std::optional<RowError> RowReader::Identifier(const RoadInput& input, std::string_view cell) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c == '\0') {
      return RowError{input.Column, "a character the printer's character set lacks (" +
                                        std::string(cell.substr(i, CharacterLength(cell, i))) +
                                        ")"};
    }
    if (!TextFieldTakes(static_cast<unsigned char>(c))) {
      return RowError{input.Column, "a control character, which the form refuses"};
    }
  }
  const int most = road_.IdentifierMaxLength();
  if (cell.size() > static_cast<std::size_t>(most)) {
    return RowError{input.Column,
                    "longer than the " + std::to_string(most) + " characters the form takes"};
  }
  context_.Problem.Identifier = std::string(cell);
  return std::nullopt;
}

// Pairs of a fitting's number in the table and its count, separated by
// blanks: "7:2 23:4". Each count is read as the aid's count entry reads it.
std::optional<RowError> RowReader::Fittings(std::string_view cell) {
  std::array<float, kFittingSlots>& counts = context_.FittingCounts;
  std::array<bool, kFittingSlots> given{};
  while (!cell.empty()) {
    const std::size_t blank = cell.find(' ');
    const std::string_view pair = cell.substr(0, blank);
    cell = blank == std::string_view::npos ? std::string_view{} : cell.substr(blank + 1);
    if (pair.empty()) continue;
    const std::size_t colon = pair.find(':');
    if (colon == std::string_view::npos) {
      return RowError{kFittingsColumn, Quoted(pair) + " is not number:count"};
    }
    const std::string_view number = pair.substr(0, colon);
    int slot = 0;
    for (char c : number) {
      if (c < '0' || c > '9' || slot > flow::kFittingTypes) {
        slot = -1;
        break;
      }
      slot = slot * 10 + (c - '0');
    }
    if (number.empty() || slot < 1 || slot > flow::kFittingTypes) {
      return RowError{kFittingsColumn, Quoted(number) + " is not a fitting of the table (1 to 31)"};
    }
    const auto s = static_cast<std::size_t>(slot);
    if (given[s]) {
      return RowError{kFittingsColumn, "fitting " + std::string(number) + " given twice"};
    }
    given[s] = true;
    const std::string_view count = pair.substr(colon + 1);
    if (auto error =
            NumberText(kFittingsColumn, count, !kFittingCountRefusesMinus, "count", counts[s])) {
      return error;
    }
  }
  context_.Problem.EquivalentDiameters = flow::SumEquivalentDiameters(counts, context_.FittingLD);
  for (int i = 1; i <= flow::kFittingTypes; ++i) {
    const auto s = static_cast<std::size_t>(i);
    if (!given[s]) continue;
    if (!fittingsText_.empty()) fittingsText_ += ' ';
    fittingsText_ += std::to_string(i) + ':' + ShortestFloatText(counts[s]);
  }
  return std::nullopt;
}

// One cell the road reads; a blank one leaves the default.
std::optional<RowError> RowReader::Cell(std::size_t i, std::span<const std::string_view> cells) {
  const RoadInput& input = road_.BatchInputs[i];
  const std::string_view raw = i < cells.size() ? cells[i] : std::string_view{};
  const std::string_view cell = Trimmed(raw);
  if (cell.empty()) return std::nullopt;
  switch (input.Kind) {
    case InputKind::Identifier:
      return Identifier(input, raw);
    case InputKind::Number:
      if (input.Field == &ProblemRecord::EquivalentDiameters) equivalentGiven_ = true;
      return Number(i, cells, cell);
    case InputKind::Fittings:
      break;
  }
  if (equivalentGiven_) {
    return RowError{input.Column, "the fittings give the equivalent diameters: not both columns"};
  }
  return Fittings(cell);
}

// A number as the form's entry shows it back: the shortest text of the
// float (".5" for "0.5"), or the screen's text when that is longer than the
// field takes.
std::string FieldText(float value) {
  std::string text = ShortestFloatText(value);
  if (text.starts_with("0.")) text.erase(0, 1);
  if (text.size() <= static_cast<std::size_t>(kFormFieldMaxLength)) return text;
  return std::string(Trimmed(NumberText(value)));
}

// The fittings cell of the counts ("7:2 23:6"), when they give the
// equivalent diameters; empty otherwise.
std::string FittingsCell(const ProblemContext& context) {
  std::string text;
  for (int i = 1; i <= flow::kFittingTypes; ++i) {
    const float count = context.FittingCounts[static_cast<std::size_t>(i)];
    if (count == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(i) + ':' + FieldText(count);
  }
  const float sum = flow::SumEquivalentDiameters(context.FittingCounts, context.FittingLD);
  return sum == context.Problem.EquivalentDiameters ? text : std::string();
}

}  // namespace

ProblemRowReader::ProblemRowReader(const Road& road, const CellReading& how)
    : road_(road), si_(how.Si), mark_(how.Mark) {
  for (std::size_t i = 0; i < road.BatchInputs.size(); ++i) {
    Input& input = inputs_.emplace_back();
    input.Unit = BatchColumnUnitRule(road.BatchInputs[i].Column, road);
    if (i < how.Units.size()) input.HeaderUnit = how.Units[i];
    if (input.Unit.ByProblem == nullptr)
      input.From = ConvertedFrom(input.Unit.Fixed, input.HeaderUnit);
  }
}

std::optional<RowError> ProblemRowReader::Read(std::span<const std::string_view> cells,
                                               ProblemContext& context,
                                               std::string& fittingsText) const {
  context.Problem = ProblemRecord{};
  road_.SetDefaults(context);
  fittingsText.clear();
  RowReader reader(road_, inputs_, si_, mark_, context, fittingsText);
  for (std::size_t i = 0; i < road_.BatchInputs.size(); ++i) {
    if (auto error = reader.Cell(i, cells)) return error;
  }
  return std::nullopt;
}

std::optional<RowError> ReadProblemCells(const Road& road, std::span<const std::string_view> cells,
                                         const CellReading& how, ProblemContext& context,
                                         std::string& fittingsText) {
  return ProblemRowReader(road, how).Read(cells, context, fittingsText);
}

std::optional<RowError> ReadNumberCell(const char* column, std::string_view cell, bool takesMinus,
                                       const char* what, DecimalMark mark, float& value) {
  const CellNumber outcome = ReadCellNumber(cell, takesMinus, mark, value);
  if (outcome == CellNumber::Read) return std::nullopt;
  return RowError{column, Quoted(cell) + CellNumberProblem(outcome, takesMinus, mark, what)};
}

std::string RowErrorText(const RowError& error) {
  if (error.Column == nullptr) return WithCodePointsShown(error.Message);
  return "column " + std::string(error.Column) + ": " + WithCodePointsShown(error.Message);
}

void AppendCsvText(std::string& out, std::string_view text, char separator) {
  const bool plain = std::none_of(text.begin(), text.end(), [separator](char c) {
    return c == separator || c == '"' || c == '\r' || c == '\n';
  });
  if (plain) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::vector<std::string> ProblemCells(const Road& road, const ProblemContext& context) {
  const ProblemRecord& p = context.Problem;
  const std::string fittings = FittingsCell(context);
  std::vector<std::string> cells;
  for (const RoadInput& input : road.BatchInputs) {
    switch (input.Kind) {
      case InputKind::Identifier:
        cells.push_back(p.Identifier);
        continue;
      case InputKind::Fittings:
        cells.push_back(fittings);
        continue;
      case InputKind::Number:
        break;
    }
    if (input.Field == &ProblemRecord::EquivalentDiameters && !fittings.empty()) {
      cells.emplace_back();
      continue;
    }
    const ProblemNumber field = input.Choose != nullptr ? input.Choose(p) : input.Field;
    cells.push_back(FieldText(p.*field));
  }
  return cells;
}

}  // namespace torvex
