#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "entry/cell_number.h"
#include "road/road.h"

namespace torvex {

// A text on one line of a message or a table: every control code in it (a
// quoted line feed, a carriage return) written as "\x0a", so that it never
// reads as two lines.
void AppendOneLine(std::string& out, std::string_view text);

// The title the text table gives a column: the short name engineers write
// ("SG", "ID", "Re"), or the column's own name broken at its underscores.
std::string TextTableTitle(std::string_view column);

// The text table of a batch run, written as the rows come: the columns'
// titles over a few lines, the units under them, then a
// line a row, each number right-aligned under its unit and rounded to the
// five significant figures an engineer quotes (or, `fullPrecision`, the
// shortest text that is exactly the number held). The first kHeldRows rows
// are held to decide the columns' widths and units (and, unless `keepEmpty`,
// which columns some row uses); every row after them is written at once, so
// memory stays flat whatever the rows. A failed row has its message on a line
// of its own below it.
class TextTable {
 public:
  static constexpr std::size_t kHeldRows = 1000;
  static constexpr int kFigures = 5;

  // Its numbers with `mark` as their decimal mark.
  TextTable(std::vector<std::string> names, bool keepEmpty, bool fullPrecision, DecimalMark mark);

  // The cell of column `column` of the row being made; `unit` the unit of
  // its number ("gpm"), empty for none.
  void Cell(std::size_t column, const CellValue& value, std::string_view unit);
  // Column `column` shown only when the rows held differ in it (the road of
  // a list of one road's lines tells nothing).
  void HideWhenAlike(std::size_t column) { alike_.push_back(column); }
  // The line of the row in the input, a number.
  void LineCell(std::size_t column, long line);
  // Ends the row; `message` is a failed row's, empty for a computed row.
  void EndRow(std::string& out, std::string_view message);
  // After the last row.
  void Finish(std::string& out);

 private:
  struct HeldCell {
    std::string Text;
    bool Number = false;
  };
  struct HeldRow {
    std::vector<HeldCell> Cells;
    std::string Message;
  };

  void Decide(std::string& out);
  void WriteHeader(std::string& out) const;
  void WriteRow(const HeldRow& row, std::string& out) const;
  std::size_t FirstShown() const;

  std::vector<std::string> names_;
  std::vector<std::string> titles_;
  bool keepEmpty_;
  bool fullPrecision_;
  DecimalMark mark_;
  std::vector<std::vector<std::string>> units_;  // per column, each unit seen
  std::vector<HeldRow> held_;
  HeldRow row_;
  bool decided_ = false;
  std::vector<bool> shown_;
  std::vector<bool> numbers_;  // a column of numbers, right-aligned
  std::vector<std::size_t> widths_;
  std::vector<std::string> unitTexts_;
  std::vector<std::size_t> alike_;
};

}  // namespace torvex
