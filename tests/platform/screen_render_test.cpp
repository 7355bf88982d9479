#include "platform/screen_render.h"

#include <gtest/gtest.h>
#include <ncursesw/curses.h>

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

// NO_COLOR: no pair but the terminal's own; the band (white on black) in
// reverse video, its help lines (light green on black) bold as well, the form
// (yellow on blue) and its divider (red on black) plain; any other colour on
// a background other than the form's in reverse video.
TEST(CellStyleTest, NoColorTellsTheRolesApartByReverseVideoAndBold) {
  struct Case {
    int fg, bg;
    bool bold, reverse;
  };
  const Case cases[] = {
      {14, 1, false, false}, {7, 0, false, true},  {10, 0, true, true},
      {4, 0, false, false},  {15, 3, false, true}, {2, 1, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleFor(c.fg, c.bg, ColorDepth::kTerminalDefault),
              (CellStyle{0, c.bold, false, c.reverse}))
        << c.fg << " on " << c.bg;
  }
  EXPECT_TRUE(PairsFor(ColorDepth::kTerminalDefault).empty());
}

TEST(CellStyleTest, NoColorIsRequestedByAValueThatIsNotEmpty) {
  EXPECT_FALSE(NoColorRequested(nullptr));
  EXPECT_FALSE(NoColorRequested(""));
  EXPECT_TRUE(NoColorRequested("1"));
  EXPECT_TRUE(NoColorRequested("0"));  // any value at all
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

TEST(ExitCursorForTest, WhereWhatFollowsTheProgramComes) {
  struct Case {
    int row, col, lines, cols;
    bool ownLine;
    ExitCursor want;
  };
  const Case cases[] = {
      // After F10: the time-spent lines end, the cursor at row 21, column 1.
      {21, 1, 25, 80, false, {21, 1, false}},
      {21, 1, 25, 80, true, {21, 1, false}},
      // After Q: below the menu.
      {12, 1, 25, 80, false, {12, 1, false}},
      // In the middle of a row: the prompt there, a message on the next row.
      {7, 41, 25, 80, false, {7, 41, false}},
      {7, 41, 25, 80, true, {8, 1, false}},
      // Past the end of its row: the start of the next one.
      {10, 81, 25, 80, false, {11, 1, false}},
      // Past the end of row 25: a new line from the window's last row.
      {25, 81, 25, 80, false, {25, 1, true}},
      {25, 30, 25, 80, true, {25, 1, true}},
      {25, 80, 25, 80, false, {25, 80, false}},
      // A larger window: the same cells at its top left.
      {21, 1, 40, 100, false, {21, 1, false}},
      {25, 81, 40, 100, false, {26, 1, false}},
      // A smaller window: kept inside it.
      {21, 60, 24, 50, false, {21, 50, false}},
      {25, 1, 24, 80, false, {24, 1, true}},
  };
  for (const Case& c : cases) {
    const ExitCursor got = ExitCursorFor(c.row, c.col, c.lines, c.cols, c.ownLine);
    EXPECT_EQ(got, c.want) << c.row << "," << c.col << " in " << c.lines << "x" << c.cols
                           << (c.ownLine ? " own line" : "") << ": got " << got.Row << ","
                           << got.Col << (got.NewLine ? " +new line" : "");
  }
}

// The rewritten set-attributes string, run through curses' own parameter
// formatting with the nine attributes as curses passes them (parameter 6 is
// bold): bold alone gives the bold string, anything else the reset; a "%" in
// either comes out as itself.
TEST(BoldOnlySgrTest, BoldOrReset) {
  struct Case {
    const char* bold;
    const char* reset;
  };
  const Case cases[] = {
      {"\x1b[1m", "\x1b(B\x1b[m"},        // xterm
      {"\x1b[1m$<2>", "\x1b[m\x0f$<2>"},  // vt100, with padding
      {"<100%>", "<%d>"},                 // percent signs taken literally
  };
  for (const Case& c : cases) {
    const std::string sgr = BoldOnlySgr(c.bold, c.reset);
    SCOPED_TRACE(sgr);
    EXPECT_STREQ(tiparm(sgr.c_str(), 0, 0, 0, 0, 0, 1, 0, 0, 0), c.bold);
    EXPECT_STREQ(tiparm(sgr.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0), c.reset);
    // Standout, underline, reverse and the alternate characters are never
    // asked for; should they be, bold still decides.
    EXPECT_STREQ(tiparm(sgr.c_str(), 1, 1, 1, 0, 0, 1, 0, 0, 1), c.bold);
  }
  EXPECT_EQ(BoldOnlySgr("\x1b[1m", "\x1b(B\x1b[m"), "%?%p6%t\x1b[1m%e\x1b(B\x1b[m%;");
}

}  // namespace
}  // namespace torvex
