#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/keys.h"

namespace torvex {
namespace {

using Kind = KeyEvent::Kind;

// Events written as text: a key as its code, "?" for unmapped, "^C" for the
// interrupt, "^Z" for the suspend.
std::string Describe(const KeyEvent& e) {
  if (e.Type == Kind::Unmapped) return "?";
  if (e.Type == Kind::Interrupt) return "^C";
  if (e.Type == Kind::Suspend) return "^Z";
  if (e.Code.size() == 2 && e.Code[0] == '\0') {
    return "x" + std::to_string(static_cast<unsigned char>(e.Code[1]));
  }
  return "c" + std::to_string(static_cast<unsigned char>(e.Code[0]));
}

std::vector<std::string> Drain(KeyDecoder& d) {
  std::vector<std::string> out;
  while (auto e = d.Next()) out.push_back(Describe(*e));
  return out;
}

std::vector<std::string> Decode(std::string_view bytes, bool flush = false) {
  KeyDecoder d;
  d.Feed(bytes);
  if (flush) d.Flush();
  return Drain(d);
}

std::string X(unsigned char scan) {
  return "x" + std::to_string(scan);
}
std::string C(unsigned char code) {
  return "c" + std::to_string(code);
}
std::string F(int n) {
  return X(static_cast<unsigned char>(keys::Function(n)[1]));
}

struct Sequence {
  const char* bytes;
  std::string key;
};

// What xterm, tmux/screen, rxvt and the Linux console send for the keys.
const std::vector<Sequence>& Sequences() {
  static const std::vector<Sequence> table = {
      // xterm function keys
      {"\x1bOP", F(1)},
      {"\x1bOQ", F(2)},
      {"\x1bOR", F(3)},
      {"\x1bOS", F(4)},
      {"\x1b[15~", F(5)},
      {"\x1b[17~", F(6)},
      {"\x1b[18~", F(7)},
      {"\x1b[19~", F(8)},
      {"\x1b[20~", F(9)},
      {"\x1b[21~", F(10)},
      {"\x1b[23~", F(11)},
      {"\x1b[24~", F(12)},
      // rxvt-like F1-F4, the Linux console F1-F5
      {"\x1b[11~", F(1)},
      {"\x1b[12~", F(2)},
      {"\x1b[13~", F(3)},
      {"\x1b[14~", F(4)},
      {"\x1b[[A", F(1)},
      {"\x1b[[B", F(2)},
      {"\x1b[[C", F(3)},
      {"\x1b[[D", F(4)},
      {"\x1b[[E", F(5)},
      // cursor keys, normal and application mode
      {"\x1b[A", X(72)},
      {"\x1b[B", X(80)},
      {"\x1b[C", X(77)},
      {"\x1b[D", X(75)},
      {"\x1bOA", X(72)},
      {"\x1bOB", X(80)},
      {"\x1bOC", X(77)},
      {"\x1bOD", X(75)},
      {"\x1b[H", X(71)},
      {"\x1b[F", X(79)},
      {"\x1bOH", X(71)},
      {"\x1bOF", X(79)},
      {"\x1b[E", X(76)},
      {"\x1b[G", X(76)},
      // editing keys; tmux/screen and the Linux console home/end; rxvt home/end
      {"\x1b[2~", X(82)},
      {"\x1b[3~", X(83)},
      {"\x1b[5~", X(73)},
      {"\x1b[6~", X(81)},
      {"\x1b[1~", X(71)},
      {"\x1b[4~", X(79)},
      {"\x1b[7~", X(71)},
      {"\x1b[8~", X(79)},
      // modifier forms are the same key
      {"\x1b[1;5A", X(72)},
      {"\x1b[1;2D", X(75)},
      {"\x1b[1;3H", X(71)},
      {"\x1b[15;2~", F(5)},
      {"\x1b[24;5~", F(12)},
      {"\x1b[3;5~", X(83)},
      {"\x1b[1;2P", F(1)},
      {"\x1bO2Q", F(2)},
      {"\x1b[a", X(72)},
      {"\x1bOd", X(75)},
      {"\x1b[2$", X(82)},
      {"\x1b[6^", X(81)},
      {"\x1b[Z", X(15)},
      // the keypad in application mode, Num Lock off
      {"\x1bOp", X(82)},
      {"\x1bOq", X(79)},
      {"\x1bOr", X(80)},
      {"\x1bOs", X(81)},
      {"\x1bOt", X(75)},
      {"\x1bOu", X(76)},
      {"\x1bOv", X(77)},
      {"\x1bOw", X(71)},
      {"\x1bOx", X(72)},
      {"\x1bOy", X(73)},
      {"\x1bOn", X(83)},
      {"\x1bOM", C(13)},
      {"\x1bOj", C('*')},
      {"\x1bOk", C('+')},
      {"\x1bOm", C('-')},
      {"\x1bOo", C('/')},
      // single bytes
      {"\x08", C(8)},
      {"\x7f", C(8)},
      {"\r", C(13)},
      {"\n", C(10)},
      {"\t", C(9)},
      {"a", C('a')},
      {"Q", C('Q')},
      {"7", C('7')},
      {" ", C(' ')},
      {"\x01", C(1)},
      {"\x1c", C(28)},
  };
  return table;
}

TEST(KeyDecoderTest, TerminalSequencesGiveTheirKeys) {
  for (const Sequence& s : Sequences()) {
    KeyDecoder d;
    d.Feed(s.bytes);
    EXPECT_FALSE(d.Pending()) << s.key;
    EXPECT_EQ(Drain(d), std::vector<std::string>{s.key}) << "sequence for " << s.key;
  }
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsStillDecodes) {
  for (const Sequence& s : Sequences()) {
    const std::string bytes = s.bytes;
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder d;
      d.Feed(std::string_view(bytes).substr(0, cut));
      EXPECT_TRUE(d.Pending()) << s.key << " cut " << cut;
      EXPECT_FALSE(d.Next().has_value()) << s.key << " cut " << cut;
      d.Feed(std::string_view(bytes).substr(cut));
      EXPECT_EQ(Drain(d), std::vector<std::string>{s.key}) << s.key << " cut " << cut;
    }
  }
}

// Key strings learned from the terminal's description, on top of the
// built-in sequences.
std::vector<std::string> DecodeLearned(const std::vector<KeyString>& learned,
                                       std::string_view bytes, bool flush = false) {
  KeyDecoder d(true, learned);
  d.Feed(bytes);
  if (flush) d.Flush();
  EXPECT_FALSE(d.Pending()) << testing::PrintToString(std::string(bytes));
  return Drain(d);
}

// vt100's function keys F5-F10 are the keypad's application codes.
const std::vector<KeyString> kVt100 = {
    {"\x1bOP", keys::Function(1)},  {"\x1bOt", keys::Function(5)},
    {"\x1bOu", keys::Function(6)},  {"\x1bOv", keys::Function(7)},
    {"\x1bOl", keys::Function(8)},  {"\x1bOw", keys::Function(9)},
    {"\x1bOx", keys::Function(10)}, {"\x1bOA", keys::Extended(keys::kScanUp)},
};

TEST(KeyDecoderTest, LearnedKeyStringsWinOverTheBuiltInOnes) {
  struct Case {
    std::vector<KeyString> learned;
    const char* bytes;
    bool flush;
    std::vector<std::string> events;
  };
  // Strings the built-in rules would end early, or not take at all.
  const std::vector<KeyString> longer = {{"\x1bOPQ", keys::Function(12)}};
  const std::vector<KeyString> alt = {{"\x1bxy", keys::Function(11)}};
  const std::vector<Case> cases = {
      {kVt100, "\x1bOx", false, {F(10)}},
      {kVt100, "\x1bOt\x1bOl", false, {F(5), F(8)}},
      {kVt100, "\x1bOP", false, {F(1)}},
      {kVt100, "\x1bOA", false, {X(72)}},
      // What the description does not name keeps its built-in meaning.
      {kVt100, "\x1bOy\x1bOr\x1b[21~\x1b[A", false, {X(73), X(80), F(10), X(72)}},
      {kVt100, "\x1b", true, {C(27)}},
      {kVt100, "\x1bO", true, {C(27), C('O')}},
      {kVt100, "\x1bxq", false, {C(27), C('x'), C('q')}},
      {longer, "\x1bOPQ", false, {F(12)}},
      {longer, "\x1bOPQ\x1bOPQ", false, {F(12), F(12)}},
      // Set out as the learned string and turned into none: the built-in reading.
      {longer, "\x1bOPz", false, {F(1), C('z')}},
      {longer, "\x1bOP\r", false, {F(1), C(13)}},
      {longer, "\x1bOP\x1bOPQ", false, {F(1), F(12)}},
      {longer, "\x1bOP", true, {F(1)}},
      {alt, "\x1bxy", false, {F(11)}},
      {alt, "\x1bxz", false, {C(27), C('x'), C('z')}},
      {alt, "\x1bx", true, {C(27), C('x')}},
      // Not taken: single bytes, a lone ESC, control bytes, no key, too long;
      // of two equal strings the first counts.
      {{{"\x08", keys::Extended(keys::kScanLeft)}}, "\x08", false, {C(8)}},
      {{{"\r", keys::Function(10)}}, "\r", false, {C(13)}},
      {{{"\x1b", keys::Function(10)}}, "\x1b", true, {C(27)}},
      {{{"\x1b\x03", keys::Function(10)}}, "\x1b\x03", false, {C(27), "^C"}},
      {{{"\x1bOx", ""}}, "\x1bOx", false, {X(72)}},
      {{{"\x1b[" + std::string(40, '1') + "~", keys::Function(10)}}, "\x1b[1~", false, {X(71)}},
      {{{"\x1bOx", keys::Function(10)}, {"\x1bOx", keys::Function(2)}}, "\x1bOx", false, {F(10)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeLearned(c.learned, c.bytes, c.flush), c.events)
        << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoderTest, LearnedKeyStringSplitAcrossReadsStillDecodes) {
  const std::vector<KeyString> learned = {{"\x1bOx", keys::Function(10)},
                                          {"\x1bOPQ", keys::Function(12)}};
  for (const std::string bytes : {"\x1bOx", "\x1bOPQ"}) {
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder d(true, learned);
      d.Feed(std::string_view(bytes).substr(0, cut));
      EXPECT_TRUE(d.Pending()) << cut;
      EXPECT_FALSE(d.Next().has_value()) << cut;
      d.Feed(std::string_view(bytes).substr(cut));
      EXPECT_EQ(Drain(d).size(), 1u) << cut;
      EXPECT_FALSE(d.Pending());
    }
  }
}

TEST(KeyDecoderTest, SeveralKeysInOneRead) {
  EXPECT_EQ(Decode("\x1b[Aab\x1bOP\x1b[15~\r"),
            (std::vector<std::string>{X(72), C('a'), C('b'), F(1), F(5), C(13)}));
}

TEST(KeyDecoderTest, LoneEscWaitsForTheDelayThenIsEsc) {
  KeyDecoder d;
  d.Feed("\x1b");
  EXPECT_TRUE(d.Pending());
  EXPECT_FALSE(d.Next().has_value());
  d.Flush();
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(Drain(d), std::vector<std::string>{C(27)});
  d.Flush();  // nothing pending: nothing happens
  EXPECT_FALSE(d.Next().has_value());
}

TEST(KeyDecoderTest, EscFollowedByOtherBytes) {
  // Alt+x, ESC ESC, ESC before ENTER, ESC before Ctrl-C, ESC before a UTF-8 letter.
  EXPECT_EQ(Decode("\x1bx"), (std::vector<std::string>{C(27), C('x')}));
  EXPECT_EQ(Decode("\x1b\x1b", true), (std::vector<std::string>{C(27), C(27)}));
  EXPECT_EQ(Decode("\x1b\x1b[B"), (std::vector<std::string>{C(27), X(80)}));
  EXPECT_EQ(Decode("\x1b\r"), (std::vector<std::string>{C(27), C(13)}));
  EXPECT_EQ(Decode("\x1b\x03"), (std::vector<std::string>{C(27), "^C"}));
  EXPECT_EQ(Decode("\x1b\xc3\xa9"), (std::vector<std::string>{C(27), C(130)}));
  // Alt+[ and Alt+O are only told from a sequence by the delay.
  EXPECT_EQ(Decode("\x1b[", true), (std::vector<std::string>{C(27), C('[')}));
  EXPECT_EQ(Decode("\x1bO", true), (std::vector<std::string>{C(27), C('O')}));
  EXPECT_EQ(Decode("\x1bO\r"), (std::vector<std::string>{C(27), C('O'), C(13)}));
}

TEST(KeyDecoderTest, UnknownSequencesAreConsumedAsUnmapped) {
  EXPECT_EQ(Decode("\x1b[99~z"), (std::vector<std::string>{"?", C('z')}));
  EXPECT_EQ(Decode("\x1b[?1;2cz"), (std::vector<std::string>{"?", C('z')}));
  EXPECT_EQ(Decode("\x1b[200~"), std::vector<std::string>{"?"});
  EXPECT_EQ(Decode("\x1b[1;2;3A"), std::vector<std::string>{"?"});
  EXPECT_EQ(Decode("\x1b[2A"), std::vector<std::string>{"?"});
  EXPECT_EQ(Decode("\x1b[ q1"), (std::vector<std::string>{"?", C('1')}));  // intermediate byte
  EXPECT_EQ(Decode("\x1bOz"), std::vector<std::string>{"?"});
  EXPECT_EQ(Decode("\x1b[[Z"), std::vector<std::string>{"?"});
  // Cut short by a control byte, or left unfinished when the delay runs out.
  EXPECT_EQ(Decode("\x1b[12\r"), (std::vector<std::string>{"?", C(13)}));
  EXPECT_EQ(Decode("\x1b[1;5", true), std::vector<std::string>{"?"});
}

TEST(KeyDecoderTest, OverlongSequenceIsBoundedAndUnmapped) {
  KeyDecoder d;
  d.Feed("\x1b[1;");
  for (int i = 0; i < 10000; ++i) d.Feed("5");
  EXPECT_TRUE(d.Pending());
  EXPECT_LE(d.PendingSize(), KeyDecoder::kMaxPending);
  d.Feed("Ab");  // what was kept, ESC [ 1;555...A, alone would read as Up
  EXPECT_EQ(Drain(d), (std::vector<std::string>{"?", C('b')}));
  EXPECT_FALSE(d.Pending());

  d.Feed("\x1b[");
  for (int i = 0; i < 1000; ++i) d.Feed("9");
  EXPECT_LE(d.PendingSize(), KeyDecoder::kMaxPending);
  d.Flush();
  EXPECT_FALSE(d.Pending());
  EXPECT_EQ(Drain(d), std::vector<std::string>{"?"});
}

TEST(KeyDecoderTest, ControlBytes) {
  EXPECT_EQ(Decode("\x03"), std::vector<std::string>{"^C"});
  KeyDecoder d;
  d.Feed("\x03");
  EXPECT_EQ(d.Next()->Code, std::string(1, '\x03'));
  EXPECT_EQ(Decode("\x1a"), std::vector<std::string>{"^Z"});
  EXPECT_EQ(Decode("a\x1a\x1a\r"), (std::vector<std::string>{C('a'), "^Z", "^Z", C(13)}));
  EXPECT_EQ(Decode(std::string_view("\0", 1)), std::vector<std::string>{X(3)});  // Ctrl-@
}

TEST(KeyDecoderTest, TypedUtf8CharactersArriveAsPcCodes) {
  EXPECT_EQ(Decode("\xc3\xa9"), std::vector<std::string>{C(130)});      // é
  EXPECT_EQ(Decode("\xc2\xbd"), std::vector<std::string>{C(171)});      // ½
  EXPECT_EQ(Decode("\xe2\x95\x90"), std::vector<std::string>{C(205)});  // ═
  EXPECT_EQ(Decode("\xe2\x82\xac"), std::vector<std::string>{"?"});     // €
  EXPECT_EQ(Decode("\xf0\x9f\x98\x80"), std::vector<std::string>{"?"});
  // Split across reads, and left unfinished.
  KeyDecoder d;
  d.Feed("\xe2");
  d.Feed("\x95");
  EXPECT_TRUE(d.Pending());
  d.Feed("\x90");
  EXPECT_EQ(Drain(d), std::vector<std::string>{C(205)});
  EXPECT_EQ(Decode("\xc3", true), std::vector<std::string>{"?"});
}

// The PC set draws its control positions as pictures (the note is 13, the left
// arrow 27, the inverse bullet 8, the house 127). Typed or pasted, such a
// picture is refused like a character the PC set lacks; the keys that send
// those codes are unchanged.
TEST(KeyDecoderTest, PicturesOfControlPositionsAreNotKeys) {
  struct Case {
    const char* bytes;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"\xe2\x99\xaa", {"?"}},  // ♪, code 13
      {"\xe2\x86\x90", {"?"}},  // ←, code 27
      {"\xe2\x97\x98", {"?"}},  // ◘, code 8
      {"\xe2\x98\xba", {"?"}},  // ☺, code 1
      {"\xe2\x97\x8b", {"?"}},  // ○, code 9
      {"\xe2\x97\x99", {"?"}},  // ◙, code 10
      {"\xe2\x86\x92", {"?"}},  // →, code 26
      {"\xe2\x88\x9f", {"?"}},  // ∟, code 28
      {"\xe2\x86\x94", {"?"}},  // ↔, code 29
      {"\xe2\x96\xbc", {"?"}},  // ▼, code 31
      {"\xe2\x8c\x82", {"?"}},  // ⌂, code 127
      {"\xc2\xb6", {"?"}},      // ¶, code 20
      {"\xc2\xa7", {"?"}},      // §, code 21
      // A refused picture loses nothing around it.
      {"A\xe2\x99\xaa\r", {C('A'), "?", C(13)}},
      // The neighbours that are characters stay characters.
      {"\xe2\x96\xa0", {C(254)}},  // ■
      {"\xe2\x96\x84", {C(220)}},  // ▄
      {"\xc3\x87", {C(128)}},      // Ç, the first code after the house
      // The keys themselves: ENTER, Backspace (both bytes), Tab, Ctrl-A.
      {"\r", {C(13)}},
      {"\x7f", {C(8)}},
      {"\b", {C(8)}},
      {"\t", {C(9)}},
      {"\x01", {C(1)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.events) << testing::PrintToString(std::string(c.bytes));
  }
  EXPECT_EQ(Decode("\x1b", true), std::vector<std::string>{C(27)});  // ESC after the delay
  KeyDecoder latin1(false);
  latin1.Feed("\xb6\xa7\xe9");  // ¶ § é
  EXPECT_EQ(Drain(latin1), (std::vector<std::string>{"?", "?", C(130)}));
}

TEST(KeyDecoderTest, BrokenUtf8IsUnmappedAndLosesNoFollowingKey) {
  EXPECT_EQ(Decode("\x80z"), (std::vector<std::string>{"?", C('z')}));
  EXPECT_EQ(Decode("\xc3z"), (std::vector<std::string>{"?", C('z')}));
  EXPECT_EQ(Decode("\xc3\x1b[A"), (std::vector<std::string>{"?", X(72)}));
  EXPECT_EQ(Decode("\xc0\x80"), (std::vector<std::string>{"?", "?"}));           // overlong NUL
  EXPECT_EQ(Decode("\xed\xa0\x80"), (std::vector<std::string>{"?", "?", "?"}));  // surrogate
  EXPECT_EQ(Decode("\xff"), std::vector<std::string>{"?"});
}

TEST(KeyDecoderTest, NonUtf8LocaleReadsLatin1) {
  KeyDecoder d(false);
  d.Feed("\xe9\xbd\xa4\x85\x1b[A");
  EXPECT_EQ(Drain(d), (std::vector<std::string>{C(130), C(171), "?", "?", X(72)}));
}

TEST(KeyDecoderTest, CapsLockInvertsAsciiLetters) {
  KeyDecoder d;
  d.SetCapsLock(true);
  d.Feed("aZ1\xc3\xa9\x1bq\x1b[A\x1bOm");
  EXPECT_EQ(Drain(d), (std::vector<std::string>{C('A'), C('z'), C('1'), C(130), C(27), C('Q'),
                                                X(72), C('-')}));
  d.SetCapsLock(false);
  d.Feed("aZ");
  EXPECT_EQ(Drain(d), (std::vector<std::string>{C('a'), C('Z')}));
}

}  // namespace
}  // namespace torvex
