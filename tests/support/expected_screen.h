#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "shell/screen_buffer.h"
#include "support/harness.h"

namespace torvex::testing {

inline constexpr std::uint8_t kYellow = 14, kBlue = 1, kWhite = 7, kBlack = 0, kGreen = 10,
                              kRed = 4;

// The whole screen as it should be, built cell by cell.
struct ExpectedScreen {
  std::array<std::array<Cell, 80>, 25> cells{};
  void FillRow(int row, char c, std::uint8_t fg, std::uint8_t bg) {
    cells[row - 1].fill(Cell{static_cast<std::uint8_t>(c), fg, bg});
  }
  void Put(int row, int col, const std::string& text, std::uint8_t fg, std::uint8_t bg) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      cells[row - 1][col - 1 + i] = Cell{static_cast<std::uint8_t>(text[i]), fg, bg};
    }
  }
};

inline void ExpectScreen(const Harness& h, const ExpectedScreen& want) {
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const Cell& got = h.At(r, c);
      const Cell& exp = want.cells[r - 1][c - 1];
      ASSERT_EQ(got.Char, exp.Char) << "row " << r << " col " << c << "\n" << h.Dump();
      ASSERT_EQ(got.Foreground, exp.Foreground) << "row " << r << " col " << c;
      ASSERT_EQ(got.Background, exp.Background) << "row " << r << " col " << c;
    }
  }
}

}  // namespace torvex::testing
