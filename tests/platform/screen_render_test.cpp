#include "platform/screen_render.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace torvex {
namespace {

TEST(PcToTerminalColorTest, SwapsBlueAndRedKeepsBrightness) {
  // PC: black blue green cyan red magenta brown white; the terminal counts
  // black red green yellow blue magenta cyan white.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(PcToTerminalColor(pc), expected[pc]) << "PC " << pc;
}

TEST(DepthForTest, ColoursAndPairsDecide) {
  struct Case {
    bool hasColors;
    int colors, pairs;
    ColorDepth want;
  };
  const Case cases[] = {
      {true, 256, 65536, ColorDepth::kSixteen},  // xterm-256color
      {true, 16, 256, ColorDepth::kSixteen},    {true, 16, 129, ColorDepth::kSixteen},
      {true, 16, 128, ColorDepth::kEight},  // one pair short of sixteen foregrounds
      {true, 8, 64, ColorDepth::kEight},    // xterm, linux
      {true, 8, 63, ColorDepth::kNone},         {true, 2, 64, ColorDepth::kNone},
      {false, 256, 65536, ColorDepth::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DepthFor(c.hasColors, c.colors, c.pairs), c.want)
        << c.hasColors << " " << c.colors << " " << c.pairs;
  }
}

// Every PC colour pair is drawn with a curses pair whose colours are the
// terminal's numbers of those PC colours (bright through colours 8-15 or bold),
// within the pairs the terminal has.
class StyleForTest : public ::testing::TestWithParam<ColorDepth> {};

TEST_P(StyleForTest, EachPcPairGetsItsColours) {
  const ColorDepth depth = GetParam();
  std::map<int, PairColors> pairs;
  for (const PairColors& p : PairsFor(depth)) {
    EXPECT_TRUE(pairs.emplace(p.Pair, p).second) << "pair " << p.Pair << " twice";
  }
  const int limit = depth == ColorDepth::kSixteen ? 129 : 64;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const CellStyle style = StyleFor(fg, bg, depth);
      SCOPED_TRACE("PC " + std::to_string(fg) + " on " + std::to_string(bg));
      ASSERT_GE(style.Pair, 1);
      ASSERT_LT(style.Pair, limit);
      ASSERT_EQ(pairs.count(style.Pair), 1u);
      const PairColors& colors = pairs.at(style.Pair);
      EXPECT_EQ(colors.Background, PcToTerminalColor(bg));
      if (style.Blank) {
        // Only text that could not be seen anyway gives way to a blank.
        EXPECT_EQ(fg & 7, bg);
        continue;
      }
      if (depth == ColorDepth::kSixteen) {
        EXPECT_EQ(colors.Foreground, PcToTerminalColor(fg));
        EXPECT_FALSE(style.Bold);
      } else {
        EXPECT_EQ(colors.Foreground, PcToTerminalColor(fg & 7));
        EXPECT_EQ(style.Bold, fg >= 8);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, StyleForTest,
                         ::testing::Values(ColorDepth::kEight, ColorDepth::kSixteen));

TEST(CellStyleTest, YellowOnBlue) {
  const CellStyle sixteen = StyleFor(14, 1, ColorDepth::kSixteen);
  const CellStyle eight = StyleFor(14, 1, ColorDepth::kEight);
  for (const PairColors& p : PairsFor(ColorDepth::kSixteen)) {
    if (p.Pair == sixteen.Pair) {
      EXPECT_EQ(p.Foreground, 11);  // bright yellow
      EXPECT_EQ(p.Background, 4);   // blue
    }
  }
  for (const PairColors& p : PairsFor(ColorDepth::kEight)) {
    if (p.Pair == eight.Pair) {
      EXPECT_EQ(p.Foreground, 3);
      EXPECT_EQ(p.Background, 4);
    }
  }
  EXPECT_TRUE(eight.Bold);
  EXPECT_EQ(StyleFor(14, 1, ColorDepth::kNone), (CellStyle{0, true, false}));
  EXPECT_EQ(StyleFor(7, 0, ColorDepth::kNone), (CellStyle{0, false, false}));
}

TEST(MakeGlyphTableTest, Utf8ShowsCodePage437) {
  const GlyphTable table = MakeGlyphTable(true, [](char32_t) { return true; });
  EXPECT_EQ(table[201], U'\u2554');  // double top-left corner
  EXPECT_EQ(table[187], U'\u2557');
  EXPECT_EQ(table[186], U'\u2551');
  EXPECT_EQ(table[200], U'\u255A');
  EXPECT_EQ(table[188], U'\u255D');
  EXPECT_EQ(table[220], U'\u2584');  // lower half block
  EXPECT_EQ(table[196], U'\u2500');
  EXPECT_EQ(table['A'], U'A');
  EXPECT_EQ(table['_'], U'_');
  EXPECT_EQ(table[0], U' ');
  EXPECT_EQ(table[255], U' ');
  EXPECT_EQ(table[1], U'\u263A');  // the face
}

TEST(MakeGlyphTableTest, AsciiStandInsWithoutUtf8OrWhenTooWide) {
  const GlyphTable ascii = MakeGlyphTable(false, [](char32_t) { return true; });
  const GlyphTable narrow = MakeGlyphTable(true, [](char32_t) { return false; });
  for (int code = 0; code < 256; ++code) {
    EXPECT_GE(ascii[code], U' ') << code;
    EXPECT_LE(ascii[code], U'~') << code;
    EXPECT_EQ(narrow[code], ascii[code]) << code;
  }
  EXPECT_EQ(ascii['A'], U'A');
  EXPECT_NE(ascii[201], U' ');  // a corner still shows something
  EXPECT_NE(ascii[220], U' ');
}

TEST(SgrForTest, PcColoursInTerminalNumbers) {
  EXPECT_EQ(SgrFor(14, 1, ColorDepth::kSixteen), "\x1b[0;93;44m");
  EXPECT_EQ(SgrFor(7, 0, ColorDepth::kSixteen), "\x1b[0;37;40m");
  EXPECT_EQ(SgrFor(4, 0, ColorDepth::kSixteen), "\x1b[0;31;40m");   // PC red
  EXPECT_EQ(SgrFor(10, 0, ColorDepth::kSixteen), "\x1b[0;92;40m");  // light green
  EXPECT_EQ(SgrFor(14, 1, ColorDepth::kEight), "\x1b[0;1;33;44m");
  EXPECT_EQ(SgrFor(4, 1, ColorDepth::kEight), "\x1b[0;31;44m");
  EXPECT_EQ(SgrFor(10, 0, ColorDepth::kNone), "\x1b[0;1m");
  EXPECT_EQ(SgrFor(7, 1, ColorDepth::kNone), "\x1b[0m");
}

class FinalScreenTextTest : public ::testing::Test {
 protected:
  void Fill(int row, std::uint8_t fg, std::uint8_t bg) {
    for (int col = 1; col <= kCols; ++col) screen.At(row, col) = Cell{' ', fg, bg};
  }
  void Put(int row, int col, const std::string& text, std::uint8_t fg, std::uint8_t bg) {
    for (char c : text) screen.At(row, col++) = Cell{static_cast<std::uint8_t>(c), fg, bg};
  }
  // The text of row `row` (1-based) in the result.
  std::string Row(const std::string& text, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
  }

  ScreenBuffer screen;
  GlyphTable glyphs = MakeGlyphTable(true, [](char32_t) { return true; });
};

TEST_F(FinalScreenTextTest, BlankScreenIsTwentyFiveEmptyRows) {
  std::string expected;
  for (int r = 0; r < kRows; ++r) expected += "\r\n";
  EXPECT_EQ(FinalScreenText(screen, glyphs, ColorDepth::kSixteen), expected);
}

TEST_F(FinalScreenTextTest, ColoursChangeOnlyWhereTheCellsDo) {
  Fill(1, 14, 1);
  Put(1, 3, "TORVEX", 14, 1);
  Put(2, 1, "AB", 7, 0);
  Put(2, 5, "C", 7, 0);
  Put(3, 13, "\xC9\xDC\xBB", 14, 1);
  Put(4, 1, "Z", 4, 0);
  Put(4, 2, "Y", 14, 1);

  const std::string text = FinalScreenText(screen, glyphs, ColorDepth::kSixteen);
  // A blue row keeps all 80 columns, in one colour change.
  EXPECT_EQ(Row(text, 1), "\x1b[0;93;44m  TORVEX" + std::string(72, ' ') + "\x1b[0m");
  // Blanks on black count inside a row and are dropped at its end.
  EXPECT_EQ(Row(text, 2), "\x1b[0;37;40mAB  C\x1b[0m");
  EXPECT_EQ(Row(text, 3), "\x1b[0;37;40m" + std::string(12, ' ') + "\x1b[0;93;44m╔▄╗\x1b[0m");
  EXPECT_EQ(Row(text, 4), "\x1b[0;31;40mZ\x1b[0;93;44mY\x1b[0m");
  EXPECT_EQ(Row(text, 5), "");
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

TEST_F(FinalScreenTextTest, AsciiAndMonochrome) {
  Put(1, 1,
      "\xC9"
      "A",
      14, 1);
  const GlyphTable ascii = MakeGlyphTable(false, [](char32_t) { return true; });
  const std::string text = FinalScreenText(screen, ascii, ColorDepth::kNone);
  const std::string row = Row(text, 1);
  EXPECT_EQ(row.substr(0, 6), "\x1b[0;1m");
  EXPECT_EQ(row[6], ascii[0xC9]);
  EXPECT_EQ(row[7], 'A');
  EXPECT_EQ(row.substr(row.size() - 4), "\x1b[0m");
  for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

}  // namespace
}  // namespace torvex
