#include "batch/batch_run.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aids/fittings_aid.h"
#include "batch/batch_columns.h"
#include "batch/batch_header.h"
#include "batch/batch_part.h"
#include "batch/batch_writer.h"
#include "batch/csv_reader.h"
#include "batch/text_table.h"
#include "catalog/road_list.h"
#include "codec/problem_row.h"
#include "core/cell_text.h"
#include "core/machine.h"
#include "core/number_format.h"
#include "core/printer.h"
#include "core/problem_context.h"
#include "core/traps.h"
#include "engineering/engineering_columns.h"
#include "engineering/line_solver.h"
#include "entry/cell_number.h"
#include "flow/si_units.h"
#include "layout/result_layout.h"
#include "road/road.h"

namespace torvex {

namespace {

// The output and the messages are written out in pieces of about this size:
// large enough that the system's share of a long report run stays small.
constexpr std::size_t kFlushBytes = 1 << 18;
// The columns a header may name: as wide as the widest sheet of the older
// spreadsheets, far beyond the columns of a problem.
constexpr std::size_t kMostColumns = 256;

// The road columns whose cells the engineering answers ask whether the row
// gives: the pipe's bore, the fluid, the flow, the length, the temperature.
constexpr const char* kGivenColumns[] = {"inside_diameter", "specific_gravity", "viscosity",
                                         "flow_rate",       "line_length",      "temperature"};

// Where a cell of an output row comes from, settled once per header for a
// road: on a computed row its value as held, on a failed one the field of
// the row it was read from (-1: none, an empty cell) or the error.
struct CellSource {
  enum class From {
    Nothing,      // a column the road has not
    RoadName,     // the road column
    Identifier,   // as held
    Input,        // a number (or a choice's name) or the fittings, as held
    Engineering,  // an engineering input column's value as held
    Carried,      // a column of the line list's own, as read
    Result,       // a result of the road
    EngineeringResult,
    Error,
  };
  explicit CellSource(From source = From::Nothing, long field = -1)
      : Source(source), Field(field) {}

  From Source;
  long Field;
  const RoadInput* Input = nullptr;
  const RoadResult* Result = nullptr;
  const EngineeringInput* OfEngineering = nullptr;
  const EngineeringResult* EngineeringValue = nullptr;
  // The unit of a number, where the output converts or names it.
  std::optional<ColumnUnitRule> Unit;
};

// The date and time of the run: the clock read once, at the start.
class RunClock : public Clock {
 public:
  explicit RunClock(Clock& clock) : now_(clock.Now()) {}
  LocalTime Now() override { return now_; }

 private:
  LocalTime now_;
};

// The whole batch: the problem context the calculations and reports work on,
// the input, the output being built and the messages.
class Batch {
 public:
  Batch(ByteSource& input, ByteSink& output, ByteSink& messages, Clock& clock, BatchFormat format,
        BatchUnits units, const BatchOptions& options, BatchPart& part)
      : part_(part),
        reader_(input, options.Separator),
        output_(output),
        messages_(messages),
        clock_(clock),
        format_(format),
        units_(units),
        si_(units == BatchUnits::Si),
        strict_(options.Strict),
        separatorGiven_(options.Separator != 0),
        outputSeparator_(options.OutputSeparator),
        pickedColumns_(options.Columns),
        fullPrecision_(options.FullPrecision),
        ownColumns_(part.Columns == nullptr ? std::optional<BatchColumns>(Roads()) : std::nullopt),
        columns_(part.Columns != nullptr ? *part.Columns : *ownColumns_) {
    NewContext();
    const auto inputs = EngineeringInputs();
    engineeringOfColumn_.assign(columns_.InputCount(), -1);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const std::optional<std::size_t> column = columns_.InputNamed(inputs[k].Name);
      roadColumnOfEngineering_.push_back(column);
      if (column) engineeringOfColumn_[*column] = static_cast<long>(k);
    }
    for (const char* name : kGivenColumns) givenColumns_.push_back(columns_.InputNamed(name));
    pressureColumn_ = columns_.InputNamed("pressure");
  }

  int Go();

 private:
  void NewContext();
  bool ReadHeader();
  void Stop(long line, const std::string& message);
  void Message(long line, const RowError& error);
  void Flush();

  void DoRow();
  std::optional<RowError> RowFault() const;
  std::string ExtremeCells(const Road& road) const;
  std::optional<RowError> FillProblem(const Road& road);
  std::optional<std::string> TakeHeaderUnits(const std::vector<std::string>& units);
  void WriteRow(long line, const Road* road, const RowError* error);
  std::optional<RowError> PrepareEngineering(const Road& road);
  std::optional<RowError> SolveEngineering(const Road& road);
  bool Given(std::optional<std::size_t> column) const;
  CellValue AsRead(std::string_view cell);
  std::vector<std::string> HeaderNames() const;
  bool StartWriter();
  bool ChooseColumns(const std::vector<std::string>& names);
  std::vector<std::string> TextTableColumns(const std::vector<std::string>& names) const;
  void PlanRows(const std::vector<std::string>& names);
  std::vector<CellSource> PlannedRow(std::size_t r) const;
  CellSource InputSource(std::size_t r, std::size_t i) const;
  CellValue ComputedCell(const CellSource& source, const Road& road);
  CellValue NumberInputCell(const RoadInput& input) const;
  std::string_view IdentifierAsRead();

  std::string_view CellOf(std::size_t column) const;
  void ChooseShownColumns();
  void ShareRoadColumns();
  std::optional<std::size_t> RoadColumnOfEngineering(std::size_t k) const {
    return roadColumnOfEngineering_[k];
  }
  bool EngineeringShown(std::size_t k) const;
  // The numbers' decimal mark: a comma in a file of semicolons.
  DecimalMark Mark() const {
    return reader_.Separator() == ';' ? DecimalMark::Comma : DecimalMark::Point;
  }
  std::string_view CellAt(long index) const;

  BatchPart& part_;
  CsvReader reader_;
  ByteSink& output_;
  ByteSink& messages_;
  RunClock clock_;
  BatchFormat format_;
  BatchUnits units_;
  bool si_;
  bool strict_;
  bool separatorGiven_;
  char outputSeparator_;                    // of a csv output, 0: as the input's convention
  std::vector<std::string> pickedColumns_;  // --columns
  bool fullPrecision_;
  // The columns written when they are chosen (--columns, or the text table's
  // own): each one's place among the row's cells; and the row's cells in
  // their order.
  std::vector<std::size_t> picks_;
  bool picking_ = false;

  std::string out_;
  std::string errors_;
  std::unique_ptr<BatchWriter> writer_;  // the output format's, onto out_, once the header is read
  ProblemContext context_;
  std::optional<BatchColumns> ownColumns_;  // when the part is given none
  const BatchColumns& columns_;

  std::vector<long> cellIndex_;  // per input column: its field in the rows, or -1
  // Per input and result column: whether the tables show it (a road whose
  // columns join only when named has them shown when the header names one).
  std::vector<bool> inputShown_;
  std::vector<bool> resultShown_;
  std::size_t headerFields_ = 0;
  std::vector<std::string_view> roadCells_;   // the cells of the row's road inputs, in its order
  std::vector<ProblemRowReader> rowReaders_;  // per road, of the header's columns
  std::string fittingsText_;                  // the fittings as held, for the tables
  // The row being written: its cells, the texts of a failed one's that had
  // to be changed to be shown, and its error.
  std::vector<OutputCell> cells_;
  std::deque<std::string> shownAsRead_;
  std::string errorText_;
  bool anyFailed_ = false;

  // The engineering columns: where each is in the rows (-1: not named), whether
  // the header names any (then the tables show them all), and the row's.
  std::vector<long> engineeringIndex_;
  // The units the header gives the road columns (empty: the run's), and the
  // engineering columns' units.
  std::vector<std::string> cellUnits_;
  std::vector<flow::CellUnit> engineeringUnits_;
  // The fields of the columns carried through to the tables, and their names.
  std::vector<std::size_t> carried_;
  std::vector<std::string> carriedNames_;
  bool engineeringColumns_ = false;
  EngineeringRow engineering_;
  EngineeringResults engineeringResults_;
  // Per road, where each cell the output writes comes from, in its order.
  std::vector<std::vector<CellSource>> rowPlans_;
  // The road input column of each engineering column's name, when a road reads
  // one so named; per road input column, the engineering column of its name
  // or -1; the road columns of the given entries the engineering asks for
  // (kGivenColumns) and of the pressure.
  std::vector<std::optional<std::size_t>> roadColumnOfEngineering_;
  std::vector<long> engineeringOfColumn_;
  std::vector<std::optional<std::size_t>> givenColumns_;
  std::optional<std::size_t> pressureColumn_;
};

// A fresh context: after a failed row nothing of it stays, and a report
// starts on a fresh line.
void Batch::NewContext() {
  if (writer_) writer_->Restart();
  context_ = ProblemContext{};
  SetFlowRegimeNotes(context_);
  flow::FillFittingTable(context_.FittingNames, context_.FittingLD);
}

void Batch::Flush() {
  if (!out_.empty()) output_.Write(out_);
  out_.clear();
  if (!errors_.empty()) messages_.Write(errors_);
  errors_.clear();
}

void Batch::Stop(long line, const std::string& message) {
  errors_ += "torvex: ";
  if (line > 0) errors_ += "line " + std::to_string(line) + ": ";
  AppendOneLine(errors_, WithCodePointsShown(message));
  errors_ += "\n";
}

void Batch::Message(long line, const RowError& error) {
  errors_ += "torvex: line " + std::to_string(line) + ": ";
  AppendOneLine(errors_, RowErrorText(error));
  errors_ += "\n";
}

// The separator a spreadsheet's first line names ("sep=;", as Excel writes
// it), read with the separator that line was split by; 0 when the record is
// no such line, -1 when it names a separator the reader does not take.
int SeparatorLine(const CsvReader& reader) {
  const std::string_view first = reader.FieldCount() > 0 ? reader.Field(0) : std::string_view{};
  if (first.size() < 4 || Lower(first.substr(0, 4)) != "sep=") return 0;
  if (reader.FieldCount() == 2 && first.size() == 4 && reader.Field(1).empty()) {
    return reader.Separator();
  }
  if (reader.FieldCount() != 1 || first.size() != 5) return 0;
  const char named = first[4];
  return named == ',' || named == ';' || named == '\t' ? named : -1;
}

// The next record that is not blank; false at the end of the input.
bool NextNotBlank(CsvReader& reader) {
  bool any = reader.Next();
  while (any && reader.Blank()) any = reader.Next();
  return any;
}

// The header row, after any blank lines and a line naming the separator.
bool Batch::ReadHeader() {
  if (!NextNotBlank(reader_)) {
    Stop(0, "the input is empty: the first row names the columns");
    return false;
  }
  if (reader_.FieldCount() > 0 && reader_.Field(0).starts_with("PK\x03\x04")) {
    Stop(0,
         "the input is a workbook (.xlsx or .ods), not a CSV file: save the sheet as CSV "
         "(comma or semicolon separated) and give that file");
    return false;
  }
  if (const int named = SeparatorLine(reader_); named != 0) {
    if (named < 0) {
      Stop(reader_.Line(), "\"" + std::string(reader_.Field(0)) +
                               "\": the separators are a comma, a semicolon and a tab");
      return false;
    }
    if (!separatorGiven_) reader_.UseSeparator(static_cast<char>(named));
    if (!NextNotBlank(reader_)) {
      Stop(0, "the input names its separator and then no columns");
      return false;
    }
  }
  const long line = reader_.Line();
  if (reader_.Fault() != nullptr) {
    Stop(line, reader_.Fault());
    return false;
  }
  headerFields_ = reader_.FieldCount();
  if (headerFields_ > kMostColumns) {
    Stop(line, std::to_string(headerFields_) + " columns: a header names at most " +
                   std::to_string(kMostColumns));
    return false;
  }
  // A row's fields beyond the header's are counted, not kept.
  reader_.KeepFields(headerFields_);
  // The roads' columns, then the engineering ones; the results, the output's.
  std::vector<std::string_view> names;
  for (std::size_t k = 0; k < columns_.InputCount(); ++k) names.emplace_back(columns_.InputName(k));
  for (const EngineeringInput& input : EngineeringInputs()) names.emplace_back(input.Name);
  std::vector<std::string_view> outputNames{"error"};
  for (std::size_t k = 0; k < columns_.ResultCount(); ++k) {
    outputNames.emplace_back(columns_.ResultName(k));
  }
  for (const EngineeringResult& column : EngineeringResultColumns()) {
    outputNames.emplace_back(column.Name);
  }
  HeaderMatch match;
  const auto refusal = MatchHeader(reader_, names, outputNames, strict_, match);
  for (const std::string& warning : match.Warnings) Stop(line, warning);
  if (refusal) {
    Stop(line, *refusal);
    return false;
  }
  const auto& index = match.Index;
  const auto roadEnd = index.begin() + static_cast<std::ptrdiff_t>(columns_.InputCount());
  cellIndex_.assign(index.begin(), roadEnd);
  ChooseShownColumns();
  engineeringIndex_.assign(roadEnd, index.end());
  ShareRoadColumns();
  engineeringColumns_ = std::any_of(engineeringIndex_.begin(), engineeringIndex_.end(),
                                    [](long field) { return field >= 0; });
  carried_ = match.Carried;
  for (const std::size_t field : carried_) {
    carriedNames_.push_back(WithLackedCharactersAs(reader_.Field(field), '\0'));
  }
  if (auto refused = TakeHeaderUnits(match.Units)) {
    Stop(line, *refused);
    return false;
  }
  for (const Road* road : columns_.Roads()) {
    const std::size_t r = columns_.RoadIndex(*road);
    std::vector<std::string_view> units;
    for (std::size_t i = 0; i < road->BatchInputs.size(); ++i) {
      units.emplace_back(cellUnits_[columns_.ColumnOfInput(r, i)]);
    }
    rowReaders_.emplace_back(*road, CellReading{si_, Mark(), units});
  }
  if (cellIndex_[0] < 0) {
    Stop(line, "no road column: every row names its road, " + columns_.RoadNames());
    return false;
  }
  return true;
}

// The roads whose columns the tables show: every road, but one whose columns
// join only when named needs the header to name a column no other road reads.
void Batch::ChooseShownColumns() {
  const auto roads = columns_.Roads();
  std::vector<bool> shown(roads.size(), true);
  for (std::size_t r = 0; r < roads.size(); ++r) {
    if (!roads[r]->ColumnsWhenNamed) continue;
    bool named = false;
    for (std::size_t c = 0; c < columns_.InputCount() && !named; ++c) {
      if (columns_.RoadInputAt(r, c) == nullptr || cellIndex_[c] < 0) continue;
      if (EngineeringInputNamed(columns_.InputName(c)) != nullptr) continue;
      bool others = false;
      for (std::size_t o = 0; o < roads.size(); ++o) {
        others = others || (o != r && columns_.RoadInputAt(o, c) != nullptr);
      }
      named = !others;
    }
    shown[r] = named;
  }
  inputShown_.assign(columns_.InputCount(), false);
  for (std::size_t c = 0; c < columns_.InputCount(); ++c) {
    inputShown_[c] = columns_.InputKindOf(c) == ColumnKind::Road;
    for (std::size_t r = 0; r < roads.size(); ++r) {
      if (shown[r] && columns_.RoadInputAt(r, c) != nullptr) inputShown_[c] = true;
    }
  }
  resultShown_.assign(columns_.ResultCount(), false);
  for (std::size_t c = 0; c < columns_.ResultCount(); ++c) {
    for (std::size_t r = 0; r < roads.size(); ++r) {
      if (shown[r] && columns_.RoadResultAt(r, c) != nullptr) resultShown_[c] = true;
    }
  }
}

// A unit a header gives a column of the dimensionless ones: the one its
// table shows (per cent, dollars), or a dash.
bool PlainUnitTaken(std::string_view column, std::string_view unit) {
  const std::string key = ColumnKey(unit);
  return key == "-" ||
         (!ColumnKey(PlainColumnUnit(column)).empty() && key == ColumnKey(PlainColumnUnit(column)));
}

// The units of the flow columns: a flow is in the units of its road.
constexpr flow::UnitQuantity kFlowQuantities[] = {flow::UnitQuantity::LiquidFlow,
                                                  flow::UnitQuantity::GasVolumeFlow,
                                                  flow::UnitQuantity::MassFlow};

// The unit of that name a column of numbers (`numbers`: a column of text or
// choices takes none) in `quantity` takes, or none.
std::optional<flow::CellUnit> ColumnUnitNamed(flow::UnitQuantity quantity, std::string_view column,
                                              bool numbers, const std::string& unit) {
  if (!numbers) return std::nullopt;
  if (quantity != flow::UnitQuantity::None) return flow::CellUnitNamed(quantity, unit);
  if (PlainUnitTaken(column, unit)) return flow::CellUnit{};
  return std::nullopt;
}

// The refusal of a unit a column does not take, with the units it takes.
std::string UnitRefusal(std::string_view column, const std::string& unit,
                        flow::UnitQuantity quantity, bool numbers) {
  std::string takes;
  if (std::string_view(column) == "flow_rate") {
    takes = flow::CellUnitNames(kFlowQuantities[0]) + " (liquid); " +
            flow::CellUnitNames(kFlowQuantities[1]) + " or " +
            flow::CellUnitNames(kFlowQuantities[2]) + " (gas)";
  } else if (numbers) {
    takes = quantity == flow::UnitQuantity::None ? PlainColumnUnit(column)
                                                 : flow::CellUnitNames(quantity);
  }
  return "column " + std::string(column) + " is not in " + unit + ": it takes " +
         (takes.empty() ? "no unit" : takes);
}

// The quantity a road column is in, as the first road that reads it has it.
flow::UnitQuantity RoadColumnQuantity(const BatchColumns& columns, std::size_t column) {
  const ProblemRecord none;
  for (std::size_t r = 0; r < columns.Roads().size(); ++r) {
    if (columns.RoadInputAt(r, column) == nullptr) continue;
    return BatchColumnUnit(columns.InputName(column), *columns.Roads()[r], none);
  }
  return flow::UnitQuantity::None;
}

// Whether a road column takes the unit its header gives: a flow in the units
// of some road, any other column in its unit on some road that reads it.
bool RoadColumnTakes(const BatchColumns& columns, std::size_t column, const std::string& unit) {
  const char* name = columns.InputName(column);
  if (columns.InputKindOf(column) != ColumnKind::Number) return false;
  if (std::string_view(name) == "flow_rate") {
    return std::any_of(
        std::begin(kFlowQuantities), std::end(kFlowQuantities),
        [&unit](flow::UnitQuantity q) { return flow::CellUnitNamed(q, unit).has_value(); });
  }
  const ProblemRecord none;
  for (std::size_t r = 0; r < columns.Roads().size(); ++r) {
    if (columns.RoadInputAt(r, column) == nullptr) continue;
    const flow::UnitQuantity quantity = BatchColumnUnit(name, *columns.Roads()[r], none);
    if (ColumnUnitNamed(quantity, name, true, unit)) return true;
  }
  return false;
}

// The units the header gives: each one a unit its column takes, or the
// refusal naming the column and the unit. The engineering columns' units are
// settled here; the road columns' at each row, where the road is known.
std::optional<std::string> Batch::TakeHeaderUnits(const std::vector<std::string>& units) {
  cellUnits_.assign(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(cellIndex_.size()));
  for (std::size_t k = 0; k < cellUnits_.size(); ++k) {
    const std::string& unit = cellUnits_[k];
    if (unit.empty() || RoadColumnTakes(columns_, k, unit)) continue;
    return UnitRefusal(columns_.InputName(k), unit, RoadColumnQuantity(columns_, k),
                       columns_.InputKindOf(k) == ColumnKind::Number);
  }
  const auto inputs = EngineeringInputs();
  engineeringUnits_.clear();
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const std::string& unit = units[cellIndex_.size() + k];
    const flow::UnitQuantity quantity = inputs[k].Unit;
    if (unit.empty()) {
      engineeringUnits_.push_back(si_ ? flow::SiCellUnit(quantity) : flow::CellUnit{});
      continue;
    }
    const bool numbers = inputs[k].Read == nullptr;
    const auto named = ColumnUnitNamed(quantity, inputs[k].Name, numbers, unit);
    if (!named) return UnitRefusal(inputs[k].Name, unit, quantity, numbers);
    engineeringUnits_.push_back(*named);
  }
  return std::nullopt;
}

// The road input column of engineering column k's name, when a road reads a
// column so named itself (the valve road's solve): one cell of the rows,
// read by the road on its rows and by the engineering on the others.
void Batch::ShareRoadColumns() {
  for (std::size_t k = 0; k < engineeringIndex_.size(); ++k) {
    if (const auto column = RoadColumnOfEngineering(k); column && engineeringIndex_[k] < 0) {
      engineeringIndex_[k] = cellIndex_[*column];
    }
  }
}

// Whether engineering column k is written in the engineering part of the
// tables: not when a road column of its name is shown, which carries it.
bool Batch::EngineeringShown(std::size_t k) const {
  const auto column = RoadColumnOfEngineering(k);
  return !column || !inputShown_[*column];
}

std::string_view Batch::CellOf(std::size_t column) const {
  return CellAt(cellIndex_[column]);
}

std::string_view Batch::CellAt(long i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= reader_.FieldCount()) return {};
  return reader_.Field(static_cast<std::size_t>(i));
}

// Whether the row gives the road column.
bool Batch::Given(std::optional<std::size_t> column) const {
  return column && !Trimmed(CellOf(*column)).empty();
}

// The engineering cells read, then the pipe, the fluid and the stand-in for
// the solved quantity set before the essential check.
std::optional<RowError> Batch::PrepareEngineering(const Road& road) {
  engineering_ = EngineeringRow{};
  engineering_.Si = si_;
  if (!engineeringColumns_) return std::nullopt;
  const auto inputs = EngineeringInputs();
  const std::size_t r = columns_.RoadIndex(road);
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const auto own = RoadColumnOfEngineering(k);
    if (own && columns_.RoadInputAt(r, *own) != nullptr) continue;  // the road's to read
    const std::string_view cell = Trimmed(CellAt(engineeringIndex_[k]));
    if (cell.empty()) continue;
    if (auto error =
            ReadEngineeringCell(inputs[k], cell, engineeringUnits_[k], Mark(), engineering_, si_)) {
      return RowError{error->Column, error->Message};
    }
  }
  GivenInputs given;
  given.InsideDiameter = Given(givenColumns_[0]);
  given.SpecificGravity = Given(givenColumns_[1]);
  given.Viscosity = Given(givenColumns_[2]);
  given.FlowRate = Given(givenColumns_[3]);
  given.LineLength = Given(givenColumns_[4]);
  given.Temperature = Given(givenColumns_[5]);
  given.FittingCounts = &context_.FittingCounts;
  // A road that reads no pressure of its own (a liquid's) may still give one
  // for its fluid's properties.
  const bool readsPressure =
      std::any_of(road.BatchInputs.begin(), road.BatchInputs.end(),
                  [](const RoadInput& in) { return std::string_view(in.Column) == "pressure"; });
  if (const auto input = pressureColumn_; input && !readsPressure) {
    const std::string_view cell = Trimmed(CellOf(*input));
    float value = 0;
    if (!cell.empty()) {
      if (auto error = ReadNumberCell("pressure", cell, false, "number", Mark(), value)) {
        return error;
      }
      // In the header's unit, or the run's.
      const std::string& unit = cellUnits_[*input];
      const std::optional<flow::CellUnit> from =
          !unit.empty() ? flow::CellUnitNamed(flow::UnitQuantity::Pressure, unit)
          : si_         ? std::optional(flow::SiCellUnit(flow::UnitQuantity::Pressure))
                        : std::optional(flow::CellUnit{});
      if (!from) {
        return RowError{"pressure", "a pressure is not in " + unit + " (" +
                                        flow::CellUnitNames(flow::UnitQuantity::Pressure) + ")"};
      }
      given.Pressure = flow::FromCellUnit(*from, value);
    }
  }
  if (auto error = PrepareEngineeringRow(engineering_, road, given, context_.Problem)) {
    return RowError{error->Column, error->Message};
  }
  return std::nullopt;
}

// The road's calculation at the row's line, or at the size, flow or length it
// solves for.
std::optional<RowError> Batch::SolveEngineering(const Road& road) {
  if (!engineeringColumns_) {
    // A table of the road's own columns: its calculation as the screens run it.
    road.Calculate(context_.Problem);
    return std::nullopt;
  }
  if (auto error = SolveEngineeringRow(engineering_, road, context_.Problem, engineeringResults_,
                                       engineeringColumns_)) {
    return RowError{error->Column, error->Message};
  }
  return std::nullopt;
}

// The road's new problem, its cells read in the road's order, the essential
// entries checked and the calculation run.
std::optional<RowError> Batch::FillProblem(const Road& road) {
  ProblemContext& context = context_;
  const std::size_t r = columns_.RoadIndex(road);
  roadCells_.clear();
  for (std::size_t i = 0; i < road.BatchInputs.size(); ++i) {
    roadCells_.push_back(CellOf(columns_.ColumnOfInput(r, i)));
  }
  if (auto error = rowReaders_[r].Read(roadCells_, context, fittingsText_)) return error;
  if (auto error = PrepareEngineering(road)) return error;
  const auto columnOf = [&road](ProblemNumber field) {
    return std::find_if(road.BatchInputs.begin(), road.BatchInputs.end(),
                        [field](const RoadInput& in) { return in.Field == field; })
        ->Column;
  };
  if (const ProblemNumber missing = road.FirstMissingEssential(context.Problem)) {
    const char* column = columnOf(missing);
    const std::optional<std::size_t> named = columns_.InputNamed(column);
    return RowError{column, named && cellIndex_[*named] < 0
                                ? "an essential entry, and the header names no such column"
                                : "an essential entry is zero or missing"};
  }
  if (const RefusedEntry refused = road.RefuseEntry(context.Problem); refused.Field != nullptr) {
    return RowError{columnOf(refused.Field),
                    si_ && refused.BatchSi != nullptr ? refused.BatchSi : refused.Batch};
  }
  return SolveEngineering(road);
}

// The columns of the tables in their order: the line, the inputs, the
// results, the engineering columns when the header names any, the error.
std::vector<std::string> Batch::HeaderNames() const {
  std::vector<std::string> names{"line"};
  for (std::size_t i = 0; i < columns_.InputCount(); ++i) {
    if (inputShown_[i]) names.emplace_back(columns_.InputName(i));
    if (columns_.InputKindOf(i) == ColumnKind::Identifier) {
      names.insert(names.end(), carriedNames_.begin(), carriedNames_.end());
    }
  }
  for (std::size_t i = 0; i < columns_.ResultCount(); ++i) {
    if (resultShown_[i]) names.emplace_back(columns_.ResultName(i));
  }
  if (engineeringColumns_) {
    const auto inputs = EngineeringInputs();
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      if (EngineeringShown(k)) names.emplace_back(inputs[k].Name);
    }
    for (const EngineeringResult& column : EngineeringResultColumns()) {
      names.emplace_back(column.Name);
    }
  }
  names.emplace_back("error");
  return names;
}

// The writer of the output's format, and the header to it. A csv output is
// in the input's convention unless the run names one: semicolons with
// decimal commas after a file of semicolons, so that the same spreadsheet
// opens it.
bool Batch::StartWriter() {
  const char separator = outputSeparator_ != 0          ? outputSeparator_
                         : Mark() == DecimalMark::Comma ? ';'
                                                        : ',';
  WriterSettings settings{units_, separator, OutputDecimalMark(separator)};
  settings.FullPrecision = fullPrecision_;
  settings.AllChosenColumns = !pickedColumns_.empty();
  writer_ = MakeBatchWriter(format_, settings, clock_, out_);
  const std::vector<std::string> names = HeaderNames();
  if (!ChooseColumns(names)) return false;
  PlanRows(names);
  if (!picking_) {
    writer_->Header(names);
    return true;
  }
  std::vector<std::string> chosen{"line"};
  for (const std::size_t place : picks_) chosen.push_back(names[place + 1]);
  writer_->Header(chosen);
  return true;
}

// The text table's own columns: the line, the road, the identifier and the
// list's own columns, the inputs the header names (the bore too, where the
// row names the pipe by its size or solves for it), and the main results
// (the engineering ones when the header names any); the table shows those
// of them its rows use.
std::vector<std::string> Batch::TextTableColumns(const std::vector<std::string>& names) const {
  static constexpr std::string_view kMainResults[] = {
      "reynolds",        "velocity",    "pressure_gradient", "total_pressure_drop",
      "pump_horsepower", "yearly_cost", "loss_percent",      "sonic_percent"};
  const auto engineeringInputs = EngineeringInputs();
  const auto engineeringResults = EngineeringResultColumns();
  std::vector<std::string> chosen;
  for (const std::string& name : names) {
    const std::optional<std::size_t> input = columns_.InputNamed(name);
    const auto engineering =
        std::find_if(engineeringInputs.begin(), engineeringInputs.end(),
                     [&name](const EngineeringInput& in) { return name == in.Name; });
    bool take = name == "road" || name == "identifier" ||
                std::find(carriedNames_.begin(), carriedNames_.end(), name) != carriedNames_.end();
    take = take || (input && cellIndex_[*input] >= 0);
    take = take || (name == "inside_diameter" && engineeringColumns_);
    take = take || std::find(std::begin(kMainResults), std::end(kMainResults), name) !=
                       std::end(kMainResults);
    if (engineering != engineeringInputs.end()) {
      const auto k = static_cast<std::size_t>(engineering - engineeringInputs.begin());
      take = engineeringIndex_[k] >= 0 || name == "nominal_size" || name == "schedule";
    }
    take = take || std::any_of(engineeringResults.begin(), engineeringResults.end(),
                               [&name](const EngineeringResult& r) { return name == r.Name; });
    if (take) chosen.push_back(name);
  }
  return chosen;
}

// The columns written, when they are chosen: by --columns, in its order, for
// every table (the line first, whether named or not); otherwise the text
// table's own. False, with the message, when --columns names one the output
// does not have.
bool Batch::ChooseColumns(const std::vector<std::string>& names) {
  std::vector<std::string> chosen = pickedColumns_;
  if (chosen.empty() && format_ == BatchFormat::Text) chosen = TextTableColumns(names);
  picking_ = !chosen.empty();
  picks_.clear();
  for (const std::string& name : chosen) {
    const auto at = std::find_if(names.begin(), names.end(), [&name](const std::string& n) {
      return ColumnKey(n) == ColumnKey(name);
    });
    if (at == names.end()) {
      const std::vector<std::string_view> offered(names.begin(), names.end());
      const auto close = ClosestName(offered, ColumnKey(name));
      Stop(0, "--columns: \"" + name + "\" is not a column of this output" +
                  (close ? " (did you mean " + std::string(*close) + "?)" : std::string()));
      return false;
    }
    if (at == names.begin()) continue;  // the line, always first
    const auto place = static_cast<std::size_t>(at - names.begin()) - 1;
    if (std::find(picks_.begin(), picks_.end(), place) != picks_.end()) {
      Stop(0, "--columns: \"" + name + "\" named twice");
      return false;
    }
    picks_.push_back(place);
  }
  return true;
}

// A cell as it was read (empty when it is), a character the PC set lacks
// shown as "?". Held while the row is written.
CellValue Batch::AsRead(std::string_view cell) {
  if (cell.empty()) return {};
  if (cell.find('\0') == std::string_view::npos) return TextCell(cell);
  return TextCell(shownAsRead_.emplace_back(WithLackedCharactersAs(cell, '?')));
}

// The identifier of a failed row as it was read.
std::string_view Batch::IdentifierAsRead() {
  std::size_t identifier = 0;
  while (columns_.InputKindOf(identifier) != ColumnKind::Identifier) ++identifier;
  return AsRead(CellOf(identifier)).Text;
}

// One row to the writer: for a table its cells (the inputs with the line
// list's own columns after the identifier, the results, the engineering
// columns and the error); for the reports its problem or, failed, its
// identifier and error.
void Batch::WriteRow(long line, const Road* road, const RowError* error) {
  cells_.clear();
  shownAsRead_.clear();
  errorText_ = error == nullptr ? std::string() : RowErrorText(*error);
  if (writer_->WritesCells()) {
    const std::vector<CellSource>& plan =
        rowPlans_[road != nullptr ? columns_.RoadIndex(*road) : 0];
    cells_.resize(plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const CellSource& source = plan[i];
      OutputCell& cell = cells_[i];
      if (error != nullptr) {
        cell = {source.Source == CellSource::From::Error ? TextCell(errorText_)
                                                         : AsRead(CellAt(source.Field))};
        continue;
      }
      cell = {ComputedCell(source, *road)};
      if (cell.Value.Type == CellValue::Kind::Number && source.Unit) {
        cell.Unit = source.Unit->Of(context_.Problem);
        if (si_) cell.Value.Number = flow::ToSi(cell.Unit, cell.Value.Number);
      }
    }
  }
  const std::span<const OutputCell> cells = cells_;
  if (error == nullptr) {
    writer_->Computed(line, cells,
                      ComputedProblem{*road, context_, engineering_, engineeringResults_});
  } else {
    writer_->Failed(line, cells, IdentifierAsRead(), errorText_);
  }
}

// A cell of a computed row of the road.
CellValue Batch::ComputedCell(const CellSource& source, const Road& road) {
  const ProblemRecord& p = context_.Problem;
  switch (source.Source) {
    case CellSource::From::Nothing:
    case CellSource::From::Error:
      break;
    case CellSource::From::RoadName:
      return TextCell(road.Name);
    case CellSource::From::Identifier:
      return TextCell(p.Identifier);
    case CellSource::From::Input:
      return NumberInputCell(*source.Input);
    case CellSource::From::Engineering:
      return source.OfEngineering->Held(engineering_, engineeringResults_, road);
    case CellSource::From::Carried:
      return AsRead(CellAt(source.Field));
    case CellSource::From::Result:
      return source.Result->Value(p);
    case CellSource::From::EngineeringResult:
      return source.EngineeringValue->Value(engineeringResults_, road, p);
  }
  return {};
}

// The cell of a road's number input or fittings as held: a choice the
// tables write by name by its name.
CellValue Batch::NumberInputCell(const RoadInput& input) const {
  if (input.Kind == InputKind::Fittings) return TextCell(fittingsText_);
  const ProblemRecord& p = context_.Problem;
  const float value = p.*(input.Choose != nullptr ? input.Choose(p) : input.Field);
  if (input.WritesName) {
    for (const NamedNumber& choice : input.Choices) {
      if (choice.Value == value) return TextCell(choice.Name);
    }
  }
  return NumberCell(value);
}

// Each road's row of cells, as the header's columns (`names`, the line first)
// are written: the inputs with the line list's own columns after the
// identifier, the results, the engineering columns when the header names
// any, and the error; those chosen, in their order, when they are.
void Batch::PlanRows(const std::vector<std::string>& names) {
  rowPlans_.clear();
  const bool units = si_ || writer_->NamesUnits();
  for (const Road* road : columns_.Roads()) {
    std::vector<CellSource> row = PlannedRow(columns_.RoadIndex(*road));
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (units) row[i].Unit = BatchColumnUnitRule(names[i + 1], *road);
    }
    if (picking_ && writer_->WritesCells()) {
      std::vector<CellSource> picked;
      for (const std::size_t place : picks_) picked.push_back(row[place]);
      row = std::move(picked);
    }
    rowPlans_.push_back(std::move(row));
  }
}

// Road r's cells of every column the tables show, in their order.
std::vector<CellSource> Batch::PlannedRow(std::size_t r) const {
  std::vector<CellSource> row;
  for (std::size_t i = 0; i < columns_.InputCount(); ++i) {
    if (inputShown_[i]) row.push_back(InputSource(r, i));
    if (columns_.InputKindOf(i) != ColumnKind::Identifier) continue;
    for (const std::size_t field : carried_) {
      row.emplace_back(CellSource::From::Carried, static_cast<long>(field));
    }
  }
  for (std::size_t i = 0; i < columns_.ResultCount(); ++i) {
    if (!resultShown_[i]) continue;
    CellSource& cell = row.emplace_back();
    cell.Result = columns_.RoadResultAt(r, i);
    if (cell.Result != nullptr) cell.Source = CellSource::From::Result;
  }
  if (engineeringColumns_) {
    const auto inputs = EngineeringInputs();
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      if (!EngineeringShown(k)) continue;
      row.emplace_back(CellSource::From::Engineering, engineeringIndex_[k]).OfEngineering =
          &inputs[k];
    }
    for (const EngineeringResult& column : EngineeringResultColumns()) {
      row.emplace_back(CellSource::From::EngineeringResult).EngineeringValue = &column;
    }
  }
  row.emplace_back(CellSource::From::Error);
  return row;
}

// Road r's cell of input column i.
CellSource Batch::InputSource(std::size_t r, std::size_t i) const {
  CellSource cell(CellSource::From::Nothing, cellIndex_[i]);
  cell.Input = columns_.RoadInputAt(r, i);
  const long k = engineeringOfColumn_[i];
  if (columns_.InputKindOf(i) == ColumnKind::Road) {
    cell.Source = CellSource::From::RoadName;
  } else if (columns_.InputKindOf(i) == ColumnKind::Identifier) {
    cell.Source = CellSource::From::Identifier;
  } else if (cell.Input != nullptr) {
    cell.Source = CellSource::From::Input;
  } else if (k >= 0 && engineeringColumns_) {
    // A column a road shares with the engineering ones carries theirs on the
    // other roads' rows.
    cell.Source = CellSource::From::Engineering;
    cell.OfEngineering = &EngineeringInputs()[static_cast<std::size_t>(k)];
  }
  return cell;
}

// What makes a row unreadable before its road is known, or nothing.
std::optional<RowError> Batch::RowFault() const {
  if (reader_.Fault() != nullptr) return RowError{nullptr, reader_.Fault()};
  if (reader_.FieldCount() > headerFields_) {
    return RowError{nullptr, std::to_string(reader_.FieldCount()) + " fields, the header names " +
                                 std::to_string(headerFields_)};
  }
  return std::nullopt;
}

// The row's number cells far beyond what a line has (a million or more, or
// a ten-thousandth or less, of the column's unit), as written ("viscosity=1e38"):
// what a failure beyond the float range comes from. Empty when none is.
std::string Batch::ExtremeCells(const Road& road) const {
  constexpr double kFarAbove = 1e6;
  constexpr double kFarBelow = 1e-4;
  std::string named;
  const std::size_t r = columns_.RoadIndex(road);
  for (std::size_t i = 0; i < road.BatchInputs.size(); ++i) {
    const RoadInput& input = road.BatchInputs[i];
    if (input.Kind != InputKind::Number || !input.Choices.empty()) continue;
    const std::string_view cell = Trimmed(CellOf(columns_.ColumnOfInput(r, i)));
    if (cell.empty()) continue;
    const ProblemRecord& p = context_.Problem;
    const double size = std::fabs(p.*(input.Choose != nullptr ? input.Choose(p) : input.Field));
    if (size == 0 || (size < kFarAbove && size > kFarBelow)) continue;
    named += (named.empty() ? "" : ", ") + std::string(input.Column) + "=" + std::string(cell);
  }
  return named;
}

void Batch::DoRow() {
  const long line = reader_.Line() + part_.LineOffset;
  const std::size_t mark = out_.size();
  std::optional<RowError> error = RowFault();
  const Road* road = nullptr;
  if (!error) {
    const std::string_view cell = CellOf(0);
    road = columns_.RoadNamed(cell);
    if (road == nullptr) {
      error = RowError{
          "road", (cell.empty() ? std::string("no road") : Quoted(cell) + " is not a road") + ": " +
                      columns_.RoadNames()};
    }
  }
  if (!error) {
    try {
      error = FillProblem(*road);
      if (!error) WriteRow(line, road, nullptr);
    } catch (const ArithmeticFailure& failure) {
      std::string message = failure.what();
      const std::string extreme = ExtremeCells(*road);
      if (!extreme.empty()) {
        message += " (look at " + extreme + ")";
      } else if (!failure.Entries().empty()) {
        message += " (look at the " + failure.Entries() + ")";
      }
      // Nothing of the row stays; the printer starts on a fresh line.
      out_.resize(mark);
      NewContext();
      error = RowError{nullptr, message};
    }
  }
  if (error) {
    anyFailed_ = true;
    Message(line, *error);
    WriteRow(line, road, &*error);
  }
}

}  // namespace

std::string NoRowMessage(long headerLine) {
  return "torvex: line " + std::to_string(headerLine) +
         ": the header names the columns, but no row follows it: no problem to compute\n";
}

namespace {

int Batch::Go() {
  try {
    // The printed report is the screens' own, in US units: an SI run is a
    // table, never a report with SI columns read into US pictures.
    if (format_ == BatchFormat::Report && si_) {
      Stop(0,
           "--units si goes with --format csv, jsonl or text: the printed report is in US units");
      Flush();
      return kBatchStopped;
    }
    if (!ReadHeader()) {
      Flush();
      return kBatchStopped;
    }
    const std::size_t start = out_.size();
    if (!StartWriter()) {
      Flush();
      return kBatchStopped;
    }
    if (part_.Continues) {
      // The first part's: its header row and its warnings.
      out_.resize(start);
      errors_.clear();
    }
    const long headerLine = reader_.Line() + part_.LineOffset;
    part_.HeaderLine = headerLine;
    bool anyRow = false;
    while (reader_.Next()) {
      if (reader_.Blank()) continue;
      anyRow = true;
      DoRow();
      if (out_.size() >= kFlushBytes || errors_.size() >= kFlushBytes) Flush();
    }
    part_.AnyRow = anyRow;
    if (!anyRow && !part_.Continues && !part_.MoreFollows) {
      errors_ += NoRowMessage(headerLine);
      Flush();
      return kBatchStopped;
    }
    writer_->Finish();
    Flush();
  } catch (const FatalError&) {
    // The input or the output failed: the messages of the rows before it
    // go out, and the failure to the caller, whose text (a file's name) is
    // not PC text.
    out_.clear();
    try {
      Flush();
    } catch (const FatalError&) {
    }
    throw;
  }
  return anyFailed_ ? kBatchSomeFailed : kBatchAllComputed;
}

}  // namespace

// The other codes below 32 are the PC's picture glyphs, which the output
// writes as such, in the tables as in the reports; CR, LF and FF are the
// controls that end lines and pages, escaped here.
void AppendJsonText(std::string& out, std::string_view text) {
  if (text.find_first_of("\"\\\r\n\f") == std::string_view::npos) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\r' || c == '\n' || c == '\f') {
      out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : "\\f";
    } else {
      out += c;
    }
  }
  out += '"';
}

std::optional<BatchFormat> BatchFormatNamed(std::string_view name) {
  if (name == "report") return BatchFormat::Report;
  if (name == "csv") return BatchFormat::Csv;
  if (name == "jsonl") return BatchFormat::Jsonl;
  if (name == "text") return BatchFormat::Text;
  return std::nullopt;
}

std::optional<BatchUnits> BatchUnitsNamed(std::string_view name) {
  if (name == "us") return BatchUnits::Us;
  if (name == "si") return BatchUnits::Si;
  return std::nullopt;
}

std::optional<char> SeparatorNamed(std::string_view name) {
  if (name == "comma" || name == ",") return ',';
  if (name == "semicolon" || name == ";") return ';';
  if (name == "tab" || name == "\t") return '\t';
  return std::nullopt;
}

int RunBatchPart(ByteSource& input, ByteSink& output, ByteSink& messages, Clock& clock,
                 BatchFormat format, BatchUnits units, const BatchOptions& options,
                 BatchPart& part) {
  Batch batch(input, output, messages, clock, format, units, options, part);
  return batch.Go();
}

int RunBatch(ByteSource& input, ByteSink& output, ByteSink& messages, Clock& clock,
             BatchFormat format, BatchUnits units, const BatchOptions& options) {
  return RunBatchOnThreads(input, output, messages, clock, format, units, options);
}

}  // namespace torvex
