#include "batch/text_table.h"

#include <algorithm>

#include "batch/batch_writer.h"
#include "core/cell_text.h"
#include "core/number_format.h"

namespace torvex {

namespace {

constexpr const char* kGap = "  ";
constexpr std::size_t kWidestText = 40;  // a text column wider than this overflows its row

// The words of a column's name, broken at underscores and blanks.
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words(1);
  for (const char c : name) {
    if ((c == '_' || c == ' ') && !words.back().empty()) {
      words.emplace_back();
    } else if (c != '_' && c != ' ') {
      words.back() += c;
    }
  }
  if (words.back().empty() && words.size() > 1) words.pop_back();
  return words;
}

// A name's words in lines no wider than `width` (a word alone may be wider).
std::vector<std::string> NameLines(std::string_view name, std::size_t width) {
  std::vector<std::string> lines;
  for (const std::string& word : Words(name)) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= width) {
      lines.back() += ' ' + word;
    } else {
      lines.push_back(word);
    }
  }
  return lines;
}

std::size_t LongestWord(std::string_view name) {
  std::size_t longest = 0;
  for (const std::string& word : Words(name)) longest = std::max(longest, word.size());
  return longest;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool right) {
  const std::size_t pad = width > text.size() ? width - text.size() : 0;
  if (right) out.append(pad, ' ');
  out += text;
  if (!right) out.append(pad, ' ');
}

void EndLine(std::string& line, std::string& out) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out += line;
  out += '\n';
}

// The short titles, where a column's name is long and engineers write one.
struct Title {
  const char* Column;
  const char* Text;
};
constexpr Title kTitles[] = {
    {"flow_rate", "flow"},
    {"flow_units", "flow units"},
    {"specific_gravity", "SG"},
    {"temperature", "temp"},
    {"compressibility", "Z"},
    {"viscosity", "visc"},
    {"inside_diameter", "ID"},
    {"roughness", "rough"},
    {"line_length", "length"},
    {"equivalent_diameters", "fittings"},
    {"pump_efficiency", "pump eff"},
    {"power_cost", "power cost"},
    {"reynolds", "Re"},
    {"friction_factor", "f"},
    {"pressure_gradient", "gradient"},
    {"total_pressure_drop", "drop"},
    {"pump_horsepower", "pump"},
    {"yearly_cost", "yearly cost"},
    {"loss_percent", "loss"},
    {"sonic_percent", "sonic"},
    {"total_pressure_difference", "total difference"},
    {"total_pump_horsepower", "total pump"},
    {"pressure", "inlet P"},
    {"outlet_pressure", "outlet"},
    {"method_pressure_drop", "method drop"},
};

}  // namespace

std::string TextTableTitle(std::string_view column) {
  for (const Title& title : kTitles) {
    if (column == title.Column) return title.Text;
  }
  std::string text(column);
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

void AppendOneLine(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) {
      out += c;
    } else {
      AppendByteEscape(out, code);
    }
  }
}

TextTable::TextTable(std::vector<std::string> names, bool keepEmpty, bool fullPrecision,
                     DecimalMark mark)
    : names_(std::move(names)),
      keepEmpty_(keepEmpty),
      fullPrecision_(fullPrecision),
      mark_(mark),
      units_(names_.size()) {
  for (const std::string& name : names_) titles_.push_back(TextTableTitle(name));
  row_.Cells.resize(names_.size());
}

void TextTable::Cell(std::size_t column, const CellValue& value, std::string_view unit) {
  HeldCell& cell = row_.Cells[column];
  cell.Text.clear();
  cell.Number = value.Type == CellValue::Kind::Number;
  if (cell.Number) {
    cell.Text =
        fullPrecision_ ? ShortestFloatText(value.Number) : FiguresText(value.Number, kFigures);
    UseDecimalMark(cell.Text, 0, mark_);
  } else if (value.Type == CellValue::Kind::Text) {
    AppendOneLine(cell.Text, value.Text);
  }
  if (cell.Number && !unit.empty() && !decided_) {
    auto& units = units_[column];
    if (std::find(units.begin(), units.end(), unit) == units.end()) units.emplace_back(unit);
  }
}

void TextTable::LineCell(std::size_t column, long line) {
  HeldCell& cell = row_.Cells[column];
  cell.Text = std::to_string(line);
  cell.Number = true;
}

void TextTable::EndRow(std::string& out, std::string_view message) {
  row_.Message.clear();
  AppendOneLine(row_.Message, message);
  if (decided_) {
    WriteRow(row_, out);
  } else {
    held_.push_back(row_);
    if (held_.size() >= kHeldRows) Decide(out);
  }
  for (HeldCell& cell : row_.Cells) {
    cell.Text.clear();
    cell.Number = false;
  }
}

void TextTable::Finish(std::string& out) {
  if (!decided_) Decide(out);
}

// The shown columns, their units and widths, from the rows held; then the
// header and the rows held, which are let go.
void TextTable::Decide(std::string& out) {
  decided_ = true;
  const std::size_t columns = names_.size();
  shown_.assign(columns, keepEmpty_);
  numbers_.assign(columns, false);
  std::vector<bool> seen(columns, false);
  widths_.assign(columns, 0);
  unitTexts_.assign(columns, {});
  for (const HeldRow& row : held_) {
    for (std::size_t c = 0; c < columns; ++c) {
      const HeldCell& cell = row.Cells[c];
      if (cell.Text.empty()) continue;
      shown_[c] = true;
      if (!seen[c]) numbers_[c] = cell.Number;
      seen[c] = true;
      widths_[c] = std::max(widths_[c], std::min(cell.Text.size(), kWidestText));
    }
  }
  for (const std::size_t c : alike_) {
    const bool differ = std::any_of(held_.begin(), held_.end(), [&](const HeldRow& row) {
      return row.Cells[c].Text != held_.front().Cells[c].Text;
    });
    if (!differ && !held_.empty()) shown_[c] = false;
  }
  for (std::size_t c = 0; c < columns; ++c) {
    for (const std::string& unit : units_[c]) {
      unitTexts_[c] += (unitTexts_[c].empty() ? "" : " or ") + unit;
    }
    widths_[c] = std::max({widths_[c], unitTexts_[c].size(), LongestWord(titles_[c])});
  }
  WriteHeader(out);
  for (const HeldRow& row : held_) WriteRow(row, out);
  held_.clear();
  held_.shrink_to_fit();
}

void TextTable::WriteHeader(std::string& out) const {
  const std::size_t columns = names_.size();
  const std::size_t first = FirstShown();
  std::vector<std::vector<std::string>> lines(columns);
  std::size_t depth = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    if (!shown_[c]) continue;
    lines[c] = NameLines(titles_[c], widths_[c]);
    depth = std::max(depth, lines[c].size());
  }
  // The names stand on the units' line, their last words level.
  for (std::size_t k = 0; k < depth; ++k) {
    std::string line;
    for (std::size_t c = 0; c < columns; ++c) {
      if (!shown_[c]) continue;
      if (c != first) line += kGap;
      const std::size_t blank = depth - lines[c].size();
      AppendPadded(line, k < blank ? std::string_view{} : lines[c][k - blank], widths_[c],
                   numbers_[c]);
    }
    EndLine(line, out);
  }
  std::string units;
  for (std::size_t c = 0; c < columns; ++c) {
    if (!shown_[c]) continue;
    if (c != first) units += kGap;
    AppendPadded(units, unitTexts_[c], widths_[c], numbers_[c]);
  }
  EndLine(units, out);
}

std::size_t TextTable::FirstShown() const {
  return static_cast<std::size_t>(std::find(shown_.begin(), shown_.end(), true) - shown_.begin());
}

void TextTable::WriteRow(const HeldRow& row, std::string& out) const {
  const std::size_t first = FirstShown();
  std::string line;
  for (std::size_t c = 0; c < names_.size(); ++c) {
    if (!shown_[c]) continue;
    if (c != first) line += kGap;
    AppendPadded(line, row.Cells[c].Text, widths_[c], numbers_[c]);
  }
  EndLine(line, out);
  if (row.Message.empty()) return;
  std::string message = std::string(kGap) + "not computed: ";
  message += row.Message;
  EndLine(message, out);
}

}  // namespace torvex
