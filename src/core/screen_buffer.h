#pragma once

#include <array>
#include <cstdint>

namespace torvex {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// One character cell: a PC character code (code page 437) and its colours.
struct Cell {
  std::uint8_t Char = ' ';
  std::uint8_t Foreground = 7;  // 0..15
  std::uint8_t Background = 0;  // 0..7
  bool operator==(const Cell&) const = default;
};

// What the console shows: 25 x 80 cells and the cursor. Rows and columns are
// 1-based; CursorCol is 81 when the cursor stands past the end of its row.
struct ScreenBuffer {
  std::array<std::array<Cell, kCols>, kRows> Cells{};
  int CursorRow = 1;
  int CursorCol = 1;
  bool CursorVisible = false;
  // Counts the writes to each row (0-based), so that a display can pass over
  // the rows that cannot have changed since it last drew them.
  std::array<std::uint64_t, kRows> RowRevision{};

  void Touch(int row) { ++RowRevision[static_cast<std::size_t>(row - 1)]; }
  Cell& At(int row, int col) { return Cells[row - 1][col - 1]; }
  const Cell& At(int row, int col) const { return Cells[row - 1][col - 1]; }
};

}  // namespace torvex
