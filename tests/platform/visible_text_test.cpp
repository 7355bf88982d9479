#include "platform/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace torvex {
namespace {

using namespace std::string_literals;

TEST(VisibleTextTest, ControlCharactersAreShownAndTextIsKept) {
  struct Case {
    const char* Name;
    std::string Text;
    KeptControls Kept;
    std::string Shown;
  };
  const Case cases[] = {
      {"a window title", "\x1b]0;x\x07", KeptControls::kLineFeeds, "\\x1b]0;x\\x07"},
      {"NUL, DEL, a lone CR", "a\0b\x7f\rc"s, KeptControls::kLineFeeds, "a\\x00b\\x7f\\x0dc"},
      {"a message keeps only LF", "a\r\n\f\tb\n", KeptControls::kLineFeeds,
       "a\\x0d\n\\x0c\\x09b\n"},
      {"an output keeps CR LF and FF", "a\r\n\fb\rc\r", KeptControls::kLineEnds,
       "a\r\n\fb\\x0dc\\x0d"},
      {"C1 in UTF-8 (CSI, NEL)",
       "x\xc2\x9b"
       "2J\xc2\x85",
       KeptControls::kLineEnds, "x\\u009b2J\\u0085"},
      {"bytes that are not UTF-8", "\x9b\xff\xc3(\xe2\x82", KeptControls::kLineEnds,
       "\\x9b\\xff\\xc3(\\xe2\\x82"},
      // Characters that reorder, hide or break the text around them: a file
      // name holding a right-to-left override would otherwise turn the rest
      // of its message around.
      {"bidi overrides and isolates",
       "a\xe2\x80\xae"
       "b\xe2\x81\xa6"
       "c\xe2\x80\x8f\xd8\x9c",
       KeptControls::kLineFeeds,
       "a\\u202e"
       "b\\u2066"
       "c\\u200f\\u061c"},
      {"zero-width characters and the BOM", "\xef\xbb\xbfx\xe2\x80\x8by\xe2\x81\xa0z\xe2\x80\x8d",
       KeptControls::kLineFeeds,
       "\\ufeff"
       "x\\u200b"
       "y\\u2060z\\u200d"},
      {"line and paragraph separators",
       "1\xe2\x80\xa8"
       "2\xe2\x80\xa9"
       "3",
       KeptControls::kLineEnds,
       "1\\u2028"
       "2\\u2029"
       "3"},
      {"their neighbours stay", "\xe2\x80\x8a\xe2\x80\x90\xe2\x81\xb0", KeptControls::kLineFeeds,
       "\xe2\x80\x8a\xe2\x80\x90\xe2\x81\xb0"},
      {"UTF-8 text as it is", "Caf\xc3\xa9 \xe2\x98\xba \xf0\x9f\x98\x80", KeptControls::kLineEnds,
       "Caf\xc3\xa9 \xe2\x98\xba \xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleText(c.Text, c.Kept), c.Shown) << c.Name;
}

}  // namespace
}  // namespace torvex
