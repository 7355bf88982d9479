#include "page/kept_problems.h"

#include <string_view>
#include <vector>

#include "batch/batch_columns.h"
#include "batch/batch_header.h"
#include "batch/csv_reader.h"
#include "catalog/road_list.h"
#include "codec/problem_row.h"
#include "core/cell_text.h"
#include "flow/fittings.h"

namespace torvex {

namespace {

// The next record that is not blank; false, and why in `refusal`, at the end
// or on a broken one.
bool NextRecord(CsvReader& reader, std::string& refusal) {
  bool any = reader.Next();
  while (any && reader.Blank()) any = reader.Next();
  if (!any) {
    refusal = "no problem in its text";
  } else if (reader.Fault() != nullptr) {
    refusal = reader.Fault();
  }
  return any && reader.Fault() == nullptr;
}

// Bytes from a text in memory.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = text_.copy(buffer, size);
    text_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view text_;
};

// A fresh problem's context, the fitting table's names and L/D in it, as a
// batch row starts from.
ProblemContext FreshContext() {
  ProblemContext context;
  flow::FillFittingTable(context.FittingNames, context.FittingLD);
  return context;
}

// The header of the input columns shown, the road column first; CR LF.
std::string HeaderOf(const BatchColumns& columns, const std::vector<bool>& shown) {
  std::string header;
  for (std::size_t k = 0; k < columns.InputCount(); ++k) {
    if (!shown[k]) continue;
    if (!header.empty()) header += ',';
    header += columns.InputName(k);
  }
  return header + "\r\n";
}

// The row of a problem of the road under that header, from its cells (one
// per road.BatchInputs, as ProblemCells writes them); CR LF.
void AppendRow(std::string& out, const BatchColumns& columns, const std::vector<bool>& shown,
               const Road& road, const std::vector<std::string>& cells) {
  const std::size_t r = columns.RoadIndex(road);
  std::vector<const std::string*> cellOfColumn(columns.InputCount(), nullptr);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cellOfColumn[columns.ColumnOfInput(r, i)] = &cells[i];
  }
  bool first = true;
  for (std::size_t k = 0; k < columns.InputCount(); ++k) {
    if (!shown[k]) continue;
    if (!first) out += ',';
    first = false;
    if (columns.InputKindOf(k) == ColumnKind::Road) {
      out += road.Name;
    } else if (cellOfColumn[k] != nullptr) {
      AppendCsvText(out, *cellOfColumn[k]);
    }
  }
  out += "\r\n";
}

}  // namespace

std::string KeptProblemCsv(const Road& road, const ProblemContext& context) {
  const BatchColumns columns(Roads());
  const std::vector<bool> every(columns.InputCount(), true);
  std::string text = HeaderOf(columns, every);
  AppendRow(text, columns, every, road, ProblemCells(road, context));
  return text;
}

const Road* ReadKeptProblem(ByteSource& csv, ProblemContext& context, std::string& refusal) {
  const BatchColumns columns(Roads());
  CsvReader reader(csv);
  if (!NextRecord(reader, refusal)) return nullptr;
  const std::size_t headerFields = reader.FieldCount();
  std::vector<std::string_view> names;
  for (std::size_t k = 0; k < columns.InputCount(); ++k) names.emplace_back(columns.InputName(k));
  HeaderMatch match;
  if (auto refused = MatchHeader(reader, names, {}, false, match)) {
    refusal = *refused;
    return nullptr;
  }
  const std::vector<long>& index = match.Index;
  if (index[0] < 0) {
    refusal = "no road column: every row names its road, " + columns.RoadNames();
    return nullptr;
  }
  if (!NextRecord(reader, refusal)) return nullptr;
  if (reader.FieldCount() > headerFields) {
    refusal = std::to_string(reader.FieldCount()) + " fields, the header names " +
              std::to_string(headerFields);
    return nullptr;
  }
  const auto cellAt = [&reader](long i) {
    return i < 0 || static_cast<std::size_t>(i) >= reader.FieldCount()
               ? std::string_view{}
               : reader.Field(static_cast<std::size_t>(i));
  };
  const std::string_view roadCell = cellAt(index[0]);
  const Road* road = columns.RoadNamed(roadCell);
  if (road == nullptr) {
    refusal = RowErrorText(RowError{
        "road", (roadCell.empty() ? std::string("no road") : Quoted(roadCell) + " is not a road") +
                    ": " + columns.RoadNames()});
    return nullptr;
  }
  const std::size_t r = columns.RoadIndex(*road);
  std::vector<std::string_view> cells;
  std::vector<std::string_view> units;
  for (std::size_t i = 0; i < road->BatchInputs.size(); ++i) {
    const std::size_t column = columns.ColumnOfInput(r, i);
    cells.push_back(cellAt(index[column]));
    units.emplace_back(match.Units[column]);
  }
  ProblemContext read = context;
  std::string fittings;
  if (auto error = ReadProblemCells(*road, cells, CellReading{false, DecimalMark::Point, units},
                                    read, fittings)) {
    refusal = RowErrorText(*error);
    return nullptr;
  }
  context = read;
  return road;
}

const Road* ReadKeptProblemText(std::string_view csv, ProblemContext& context,
                                std::string& refusal) {
  TextSource source(csv);
  return ReadKeptProblem(source, context, refusal);
}

void AppendPageJsonText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20) {
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string KeptProblemJson(ByteSource& csv) {
  ProblemContext context = FreshContext();
  std::string refusal;
  const Road* road = ReadKeptProblem(csv, context, refusal);
  std::string json = "{";
  if (road == nullptr) {
    json += "\"refusal\":";
    AppendPageJsonText(json, refusal);
    return json + "}";
  }
  json += "\"road\":";
  AppendPageJsonText(json, road->Name);
  json += ",\"identifier\":";
  AppendPageJsonText(json, context.Problem.Identifier);
  json += ",\"inputs\":[";
  const std::vector<std::string> cells = ProblemCells(*road, context);
  bool first = true;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const RoadInput& input = road->BatchInputs[i];
    if (input.Kind == InputKind::Identifier || cells[i].empty()) continue;
    if (!first) json += ',';
    first = false;
    json += '[';
    AppendPageJsonText(json, input.Column);
    json += ',';
    AppendPageJsonText(json, cells[i]);
    json += ']';
  }
  return json + "]}";
}

const Road* KeptProblemsFile::Add(ByteSource& csv, std::string& refusal) {
  ProblemContext context = FreshContext();
  const Road* road = ReadKeptProblem(csv, context, refusal);
  if (road != nullptr) rows_.push_back(Row{road, ProblemCells(*road, context)});
  return road;
}

std::string KeptProblemsFile::Text() const {
  if (rows_.empty()) return {};
  const BatchColumns columns(Roads());
  std::vector<bool> shown(columns.InputCount(), false);
  for (std::size_t k = 0; k < columns.InputCount(); ++k) {
    shown[k] = columns.InputKindOf(k) == ColumnKind::Road;
    for (const Row& row : rows_) {
      shown[k] = shown[k] || columns.RoadInputAt(columns.RoadIndex(*row.OnRoad), k) != nullptr;
    }
  }
  std::string text = HeaderOf(columns, shown);
  for (const Row& row : rows_) AppendRow(text, columns, shown, *row.OnRoad, row.Cells);
  return text;
}

}  // namespace torvex
