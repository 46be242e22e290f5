/*
 * Feeds byte strings, each with a time in milliseconds, to an InputDecoder and checks the
 * KeyEvents that come out. Most tests are tables of bytes against expected keys, run through the
 * same steps: set the kitty mode, feed, tick the clock forward, then drain the queue and compare.
 * Time is a plain argument, so the tests place input exactly on either side of a limit without
 * sleeping. The decode table runs whole, cut in two and byte by byte, because a read from a
 * terminal may end anywhere. Other groups cover pasted text, input that must give no key, replies
 * from the terminal and the deadlines for unfinished input.
 */
#include "console/input_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_event.h"

namespace fretix {

// Readable failures; static so that another test file may have its own.
static void PrintTo(const KeyEvent& k, std::ostream* os) {
  *os << "{ch " << int{k.ch} << ", scan " << int{k.scan} << (k.shift ? ", shift" : "")
      << (k.ctrl ? ", ctrl" : "") << (k.alt ? ", alt" : "") << (k.extended ? ", extended" : "")
      << "}";
}

namespace {

using namespace std::literals;
using Keys = std::vector<KeyEvent>;

// Expected keys are spelled out field by field rather than built with the
// helpers of key_event.h, which the decoder itself uses.
KeyEvent Key(uint8_t ch, uint8_t scanCode = 0) {
  KeyEvent k;
  k.ch = ch;
  k.scan = scanCode;
  return k;
}
// The extended flag is what tells a cursor block key from the keypad key with the same scan code:
// 72 with it is Up, 72 without it is keypad Up.
KeyEvent Cursor(uint8_t scanCode) {
  KeyEvent k = Key(0, scanCode);
  k.extended = true;
  return k;
}
// The modifier helpers take the event by value and return the changed copy, so they nest, as in
// Shift(Ctrl(Alt(kHome))), and leave the shared constants as they were.
KeyEvent Shift(KeyEvent k) {
  k.shift = true;
  return k;
}
KeyEvent Ctrl(KeyEvent k) {
  k.ctrl = true;
  return k;
}
KeyEvent Alt(KeyEvent k) {
  k.alt = true;
  return k;
}
// The Alt+key of an Esc typed quickly before the key.
KeyEvent Escaped(KeyEvent k) {
  // Both flags are set, where Alt() sets one: the tables expect Escaped for "\033x" but Alt for
  // "\033[97;3u", where the terminal itself reports the modifier.
  k.alt = true;
  k.escaped = true;
  return k;
}

// These constants have to stay above kDecodeCases, which copies them: objects of one file that are
// initialised at run time are set up in the order of their definition.
const KeyEvent kEsc = Key(27, 1);
const KeyEvent kEnter = Key(13, 28);
const KeyEvent kBackspace = Key(8, 14);
const KeyEvent kUp = Cursor(72), kDown = Cursor(80), kLeft = Cursor(75), kRight = Cursor(77);
const KeyEvent kHome = Cursor(71), kEnd = Cursor(79), kPageUp = Cursor(73), kPageDown = Cursor(81),
               kInsert = Cursor(82), kDelete = Cursor(83);
KeyEvent F(int n) {
  // The scan codes come in two runs: F1 to F10 are 59 to 68 (58 + n), while F11 and F12 are 133
  // and 134 (122 + n).
  return Key(0, static_cast<uint8_t>(n <= 10 ? 58 + n : 122 + n));
}

// Copies the queued events and empties the decoder's own queue through the reference keys()
// returns, so a second call gives just what has arrived since the first.
Keys Drain(InputDecoder& d) {
  Keys out(d.keys().begin(), d.keys().end());
  d.keys().clear();
  return out;
}

struct DecodeCase {
  const char* name;
  // A view made from a plain literal ends at its first NUL, so a case holding a zero byte needs
  // the sv suffix: "\0"sv has length 1, "\0" would give an empty view.
  std::string_view bytes;
  Keys expected;
  bool kitty = false;  // the terminal speaks the kitty keyboard protocol
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as DecodeCase. A failing case is then shown by its name.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

// An octal escape takes at most three digits, so "\0331" is Esc followed by '1'. The modifier
// field of a sequence is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, and higher bits for Meta
// and the locks. So 6 is 1 + 1 + 4, Ctrl+Shift, and 69 is 1 + 64 + 4, which must come out as plain
// Ctrl. In the kitty form 197 is 1 + 64 + 128 + 4, again Ctrl alone.
const DecodeCase kDecodeCases[] = {
    // Single bytes.
    {"PrintableAscii", "aZ5 ~", {Key('a'), Key('Z'), Key('5'), Key(' '), Key('~')}},
    {"Enter", "\r", {kEnter}},
    {"LineFeed", "\n", {Key(10)}},
    {"Tab", "\t", {Key(9, 15)}},
    {"BackspaceAsDelAndAsBs", "\x7f\b", {kBackspace, kBackspace}},
    {"CtrlLetters", "\x01\x1a", {Ctrl(Key(1)), Ctrl(Key(26))}},
    {"CtrlSpace", "\0"sv, {Ctrl(Key(0, 3))}},
    {"CtrlPunctuation", "\x1c\x1f", {Ctrl(Key(28)), Ctrl(Key(31))}},

    // Esc and Alt.
    {"LoneEsc", "\033", {kEsc}},
    {"EscEsc", "\033\033", {kEsc, kEsc}},
    {"AltX", "\033x", {Escaped(Key(0, 45))}},
    {"AltShiftQ", "\033Q", {Shift(Escaped(Key(0, 16)))}},
    {"AltLetterRowEnds",
     "\033p\033l\033m",
     {Escaped(Key(0, 25)), Escaped(Key(0, 38)), Escaped(Key(0, 50))}},
    {"AltDigits",
     "\0331\0339\0330",
     {Escaped(Key(0, 120)), Escaped(Key(0, 128)), Escaped(Key(0, 129))}},
    {"AltPunctuation", "\033,", {Escaped(Key(','))}},
    {"AltBackspace", "\033\x7f", {Escaped(Key(0, 14))}},
    {"AltEnter", "\033\r", {Escaped(Key(0, 28))}},
    {"CtrlAltLetter", "\033\x01", {Ctrl(Escaped(Key(0, 30)))}},
    {"EscBeforeNonAscii", "\033\xc3\xa9", {kEsc, Key(130)}},

    // Cursor block, normal and application cursor mode.
    {"CsiCursorKeys",
     "\033[A\033[B\033[C\033[D\033[H\033[F",
     {kUp, kDown, kRight, kLeft, kHome, kEnd}},
    {"Ss3CursorKeys",
     "\033OA\033OB\033OC\033OD\033OH\033OF",
     {kUp, kDown, kRight, kLeft, kHome, kEnd}},
    {"KeypadCentreIsNotExtended", "\033[E\033OE", {Key(0, 76), Key(0, 76)}},
    {"CursorModifiers",
     "\033[1;2A\033[1;3B\033[1;5C\033[1;6D\033[1;8H",
     {Shift(kUp), Alt(kDown), Ctrl(kRight), Ctrl(Shift(kLeft)), Shift(Ctrl(Alt(kHome)))}},
    {"MetaAndLockBitsIgnored", "\033[1;9F\033[1;65A\033[1;69B", {kEnd, kUp, Ctrl(kDown)}},
    {"EditingKeys", "\033[2~\033[3~\033[5~\033[6~", {kInsert, kDelete, kPageUp, kPageDown}},
    {"HomeEndTildeForms", "\033[1~\033[4~\033[7~\033[8~", {kHome, kEnd, kHome, kEnd}},
    {"EditingKeyModifiers", "\033[3;5~\033[5;2~", {Ctrl(kDelete), Shift(kPageUp)}},
    {"RxvtModifierFinals",
     "\033[2$\033[3^\033[5@",
     {Shift(kInsert), Ctrl(kDelete), Ctrl(Shift(kPageUp))}},
    {"RxvtShiftAndCtrlArrows", "\033[a\033Od", {Shift(kUp), Ctrl(kLeft)}},
    {"ShiftTab", "\033[Z", {Shift(Key(0, 15))}},

    // Function keys.
    {"Ss3F1ToF4", "\033OP\033OQ\033OR\033OS", {F(1), F(2), F(3), F(4)}},
    {"TildeF1ToF5", "\033[11~\033[12~\033[13~\033[14~\033[15~", {F(1), F(2), F(3), F(4), F(5)}},
    {"TildeF6ToF10", "\033[17~\033[18~\033[19~\033[20~\033[21~", {F(6), F(7), F(8), F(9), F(10)}},
    {"F11F12", "\033[23~\033[24~", {Key(0, 133), Key(0, 134)}},
    {"ModifiedFunctionKeys",
     "\033[1;2P\033[1;5S\033O2P\033O5Q\033[15;3~\033[24;2~",
     {Shift(F(1)), Ctrl(F(4)), Shift(F(1)), Ctrl(F(2)), Alt(F(5)), Shift(F(12))}},
    {"LinuxConsoleF1ToF5", "\033[[A\033[[B\033[[C\033[[D\033[[E", {F(1), F(2), F(3), F(4), F(5)}},
    {"ApplicationKeypad", "\033Op\033Oy\033OM\033Ok", {Key('0'), Key('9'), kEnter, Key('+')}},

    // What the common terminals send for the keys the editor uses, each by
    // its own forms: xterm, GNU screen, rxvt-unicode, st, kitty, mlterm.
    {"HomeEndEveryForm",
     "\033[H\033[F\033OH\033OF\033[1~\033[4~\033[7~\033[8~",
     {kHome, kEnd, kHome, kEnd, kHome, kEnd, kHome, kEnd}},
    {"F1F2EveryForm", "\033OP\033OQ\033[11~\033[12~", {F(1), F(2), F(1), F(2)}},
    {"DeleteEveryForm", "\033[3~\033[P", {kDelete, kDelete}},
    {"ShiftCursorKeysCsi",
     "\033[1;2A\033[1;2B\033[1;2C\033[1;2D\033[1;2H\033[1;2F",
     {Shift(kUp), Shift(kDown), Shift(kRight), Shift(kLeft), Shift(kHome), Shift(kEnd)}},
    {"ShiftCursorKeysRxvt",
     "\033[a\033[b\033[c\033[d\033[7$\033[8$",
     {Shift(kUp), Shift(kDown), Shift(kRight), Shift(kLeft), Shift(kHome), Shift(kEnd)}},
    {"ShiftHomeEndSt", "\033[2J\033[K", {Shift(kHome), Shift(kEnd)}},
    {"ScreenErasesThatNoKeySendsGoWhole", "\033[J\033[1J\033[2Kz", {Key('z')}},

    // Kitty keyboard protocol.
    {"KittyEsc", "\033[27u", {kEsc}},
    {"KittyEnterTabBackspace", "\033[13u\033[9u\033[127u", {kEnter, Key(9, 15), kBackspace}},
    {"KittyCtrlC", "\033[99;5u", {Ctrl(Key(3))}},
    {"KittyAltA", "\033[97;3u", {Alt(Key(0, 30))}},
    {"KittyShiftLetterIsUppercase", "\033[97;2u", {Shift(Key('A'))}},
    {"KittyCtrlShiftLetter", "\033[97;6u", {Shift(Ctrl(Key(1)))}},
    {"KittyCtrlAltLetter", "\033[120;7u", {Ctrl(Alt(Key(0, 45)))}},
    {"KittyAltDigit", "\033[49;3u", {Alt(Key(0, 120))}},
    {"KittyCtrlSpace", "\033[32;5u", {Ctrl(Key(0, 3))}},
    {"KittyLockBitsIgnored",
     "\033[97;65u\033[97;129u\033[97;197u",
     {Key('a'), Key('a'), Ctrl(Key(1))}},
    {"KittyShiftedAlternate", "\033[49:33;2u", {Shift(Key('!'))}},
    {"KittyRepeatKept", "\033[97;5:2u", {Ctrl(Key(1))}},
    {"KittyShiftTab", "\033[9;2u", {Shift(Key(0, 15))}},
    {"KittyCtrlEnter", "\033[13;5u", {Ctrl(Key(10, 28))}},
    {"KittyAltEsc", "\033[27;3u", {Alt(Key(0, 1))}},
    {"KittyNonAsciiWithCtrl", "\033[233;5u", {Ctrl(Key(130))}},
    {"KittyKeypadDigits", "\033[57399u\033[57408u", {Key('0'), Key('9')}},
    {"KittyKeypadOperators",
     "\033[57409u\033[57410u\033[57411u\033[57412u\033[57413u",
     {Key('.'), Key('/'), Key('*'), Key('-'), Key('+')}},
    {"KittyKeypadEqualsSeparator", "\033[57415u\033[57416u", {Key('='), Key(',')}},
    {"KittyKeypadEnter", "\033[57414u", {kEnter}},
    {"KittyKeypadArrows",
     "\033[57417u\033[57418u\033[57419u\033[57420u",
     {Key(0, 75), Key(0, 77), Key(0, 72), Key(0, 80)}},
    {"KittyKeypadEditing",
     "\033[57421u\033[57422u\033[57423u\033[57424u\033[57425u\033[57426u\033[57427u",
     {Key(0, 73), Key(0, 81), Key(0, 71), Key(0, 79), Key(0, 82), Key(0, 83), Key(0, 76)}},
    {"KittyKeypadArrowWithCtrl", "\033[57419;5u", {Ctrl(Key(0, 72))}},

    // Text.
    {"Utf8TwoBytes", "\xc3\xa9\xc3\x87", {Key(130), Key(128)}},
    {"Utf8ThreeBytes", "\xe2\x96\x88", {Key(219)}},
    {"Utf8BetweenAscii", "a\xe2\x96\x91z", {Key('a'), Key(176), Key('z')}},
    {"Utf8CutShortKeepsNextByte", "\xc3(", {Key('(')}},
    {"SequenceCutShortKeepsControlByte", "\033[1;\r", {kEnter}},

    // Mouse reports that an earlier program asked for go whole.
    {"X10MouseReportBetweenKeys", "a\033[M !!b", {Key('a'), Key('b')}},
    {"X10MouseReportWithHighBytes", "\033[M#\xe0\x80z", {Key('z')}},
    {"X10MouseReportCutByControlByte", "\033[M \r", {kEnter}},
    {"SgrMouseReports", "\033[<0;10;5M\033[<0;10;5mz", {Key('z')}},
    {"UrxvtMouseReport", "\033[32;10;5Mz", {Key('z')}},

    // Under the kitty protocol Esc and Alt come as sequences of their own, so
    // an Esc byte before another key is a raw Esc, not Alt.
    {"KittyRawEsc", "\033", {kEsc}, true},
    {"KittyRawEscThenEnter", "\033\r", {kEsc, kEnter}, true},
    {"KittyRawEscThenLetter", "\033x", {kEsc, Key('x')}, true},
    {"KittyRawEscThenCtrlLetter", "\033\x01", {kEsc, Ctrl(Key(1))}, true},
    {"KittyRawEscEsc", "\033\033", {kEsc, kEsc}, true},
    {"KittyRawEscThenBracket", "\033[", {kEsc, Key('[')}, true},
    {"KittyRawEscThenO", "\033O", {kEsc, Key('O')}, true},
    {"KittyAltEnter", "\033[13;3u", {Alt(Key(0, 28))}, true},
    {"KittyEscThenEnter", "\033[27u\r", {kEsc, kEnter}, true},
    {"KittyLegacyCursorAndFunctionKeys", "\033[A\033OP\033[P", {kUp, F(1), F(1)}, true},
    {"KittyCsiPAndQAreF1AndF2", "\033[P\033[Q\033[1;2P", {F(1), F(2), Shift(F(1))}, true},
    {"KittyX10MouseReport", "\033[M !!z", {Key('z')}, true},
};

// An empty fixture that carries the parameter, so that the three tests below run over the same
// table and a new row is tried in each way of feeding.
class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, InOneFeed) {
  const DecodeCase& c = GetParam();
  InputDecoder d;
  // The mode has to be set before the bytes go in, since it changes what they mean: "\033[P" is
  // Delete without it and F1 with it.
  d.setKittyMode(c.kitty);
  d.feed(c.bytes, 0);
  // Some cases, such as a lone Esc, give their key only when the wait for more bytes runs out. The
  // tick at 1000 is far past that 50 ms wait.
  d.tick(1000);
  EXPECT_EQ(Drain(d), c.expected);
  // A deadline of -1 means nothing is waiting, so no half-read sequence may be left behind once
  // the keys are out.
  EXPECT_EQ(d.deadline(), -1);
}

TEST_P(Decode, SplitIntoTwoFeedsAtEveryPoint) {
  const DecodeCase& c = GetParam();
  // Starts at 1 because a cut at 0 would leave the first feed empty. A case of one byte therefore
  // makes no pass here and is covered by the other two tests.
  for (std::size_t at = 1; at < c.bytes.size(); ++at) {
    InputDecoder d;
    d.setKittyMode(c.kitty);
    d.feed(c.bytes.substr(0, at), 0);
    // The second part comes 10 ms after the first, inside the 50 ms limit, so the decoder must
    // join the two and give the same keys as for one feed.
    d.feed(c.bytes.substr(at), 10);
    d.tick(1000);
    EXPECT_EQ(Drain(d), c.expected) << "split after byte " << at;
  }
}

TEST_P(Decode, OneByteAtATime) {
  const DecodeCase& c = GetParam();
  InputDecoder d;
  d.setKittyMode(c.kitty);
  for (std::size_t i = 0; i < c.bytes.size(); ++i) {
    // The index serves as the clock: neighbouring bytes are 1 ms apart, which keeps the gaps far
    // below the limit for an unfinished sequence.
    d.feed(c.bytes.substr(i, 1), static_cast<int64_t>(i));
  }
  d.tick(1000);
  EXPECT_EQ(Drain(d), c.expected);
}

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(InputDecoder, Decode, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the keyboard layer finally sees for a few presses.
TEST(InputDecoderKeyCode, MatchesThePcCodes) {
  // Keys without a character have a code of two bytes, a NUL and then the key number. The sv
  // suffix keeps that leading NUL: "\0\x73"sv has length 2, while a view of the bare literal would
  // be empty.
  const struct {
    std::string_view bytes;
    std::string_view code;
  } cases[] = {
      {"\033[1;5D", "\0\x73"sv},    // Ctrl+Left
      {"\033[1;2P", "\0\x54"sv},    // Shift+F1
      {"\033[23~", "\0\x85"sv},     // F11
      {"\033[2~", "\0\x52"sv},      // Insert
      {"\033[3;5~", "\0\x93"sv},    // Ctrl+Delete
      {"\033[15;3~", "\0\x6c"sv},   // Alt+F5
      {"\033x", "\0\x2d"sv},        // Alt+X
      {"\0333", "\0\x7a"sv},        // Alt+3
      {"\033[Z", "\0\x0f"sv},       // Shift+Tab
      {"\033[99;5u", "\x03"sv},     // Ctrl+C
      {"\033[57419u", "\0\x48"sv},  // keypad Up
      {"\r", "\r"sv},
      {"\x7f", "\b"sv},
      {"\xc3\xa9", "\x82"sv},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    d.feed(c.bytes, 0);
    // No tick is needed before draining, because each of these inputs is complete and leaves
    // nothing to wait for.
    const Keys keys = Drain(d);
    ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(c.bytes);
    EXPECT_EQ(KeyCodeText(keys[0]), c.code) << testing::PrintToString(c.bytes);
  }
}

// An Alt+key taken apart again is the key its last bytes give alone: letters
// get their character back (Shift making it upper case), digits theirs, keys
// with a scan code of their own their character, and a key without one, a
// cursor key or function key, keeps its other modifiers.
TEST(WithoutAlt, GivesTheKeyTypedAlone) {
  // Each row pairs the bytes of an Alt+key with those of the same key without Alt. In "\033[1;4A"
  // the 4 is 1 + Shift 1 + Alt 2, so taking Alt away must leave Shift+Up, which is "\033[1;2A".
  const struct {
    std::string_view alt;
    std::string_view alone;
  } cases[] = {
      {"\033x", "x"},
      {"\033Q", "Q"},
      {"\033a", "a"},
      {"\033p", "p"},
      {"\033l", "l"},
      {"\033m", "m"},
      {"\033Z", "Z"},
      {"\0331", "1"},
      {"\0339", "9"},
      {"\0330", "0"},
      {"\033\r", "\r"},
      {"\033\x7f", "\x7f"},
      {"\033\t", "\t"},
      {"\033,", ","},
      {"\033 ", " "},
      {"\033[", "["},
      {"\033[27;3u", "\033"},
      {"\033[97;3u", "a"},
      {"\033[1;3D", "\033[D"},
      {"\033[1;4A", "\033[1;2A"},
      {"\033[15;3~", "\033[15~"},
  };
  const auto decoded = [](std::string_view bytes) {
    InputDecoder d;
    d.feed(bytes, 0);
    // Needed for inputs such as "\033[" and "\033", which might be the start of something longer
    // and so give a key only when the limit has passed.
    d.tick(1000);
    return Drain(d);
  };
  for (const auto& c : cases) {
    const Keys alt = decoded(c.alt);
    const Keys alone = decoded(c.alone);
    ASSERT_EQ(alt.size(), 1u) << testing::PrintToString(c.alt);
    ASSERT_EQ(alone.size(), 1u) << testing::PrintToString(c.alone);
    // Makes sure the left column really decoded to an Alt+key, so that a row can't pass merely
    // because there was no Alt to remove.
    ASSERT_TRUE(alt[0].alt) << testing::PrintToString(c.alt);
    EXPECT_EQ(WithoutAlt(alt[0]), alone[0]) << testing::PrintToString(c.alt);
  }
}

// Input that is no key: each case is followed by 'z', which must come
// through alone, so the decoder is seen to have recovered.
TEST(InputDecoderDropped, ProducesNoKeyAndRecovers) {
  // The two long inputs are named variables because the table below holds views, which would
  // dangle if they pointed at temporaries. One has a run of 40 digits in a single field, the other
  // 60 separators, so both the length and the number of fields go far beyond a real key.
  const std::string longSequence = "\033[" + std::string(40, '1') + "~";
  const std::string longWithFields = "\033[" + std::string(60, ';') + "5A";
  // Twenty digits starting with 12 are more than a signed 64-bit integer holds, so reading the
  // number has to cope with overflow. Several other rows differ from a valid key in one detail:
  // "\033[2;5A" has 2 where Ctrl+Up has 1.
  const std::string_view cases[] = {
      "\033[57441u",                 // left Shift alone
      "\033[57376u",                 // F13
      "\033[57428u",                 // a media key
      "\033[97;5:3u",                // key release
      "\033[1;5:3A",                 // key release, legacy form
      "\033[u",                      // no key code
      "\033[99~",                    // no such key
      "\033[25~",                    // F13, xterm form
      "\033[201~",                   // the end of a paste with none begun
      "\033[24;80R",                 // cursor position report
      "\033[>1;2c",                  // secondary device attributes
      "\033[1;5;7A",                 // one field too many
      "\033[2;5A",                   // not the 1;m form
      "\033[1 q",                    // intermediate byte
      "\033[3?~",                    // marker in the middle
      "\033[I",                      // focus in
      "\033[[Z",                     // not a Linux console F-key
      "\033Oz",                      // no such SS3 key
      "\033[12345678901234567890~",  // number far too large
      longSequence,
      longWithFields,
      "\xf0\x9f\x98\x80",  // emoji: no code page 437 glyph
      "\xe2\x98\xba",      // a face, whose byte is a control character
      "\xe2\x8c\x82",      // the house, whose byte is Delete
      "\xff",              // never in UTF-8
      "\x80",              // continuation without a lead
      "\xc0\xaf",          // overlong '/'
      "\xe0\x83\xa9",      // overlong e acute
      "\xed\xa0\x80",      // UTF-16 surrogate
  };
  for (const bool kitty : {false, true}) {
    for (const std::string_view bytes : cases) {
      SCOPED_TRACE(testing::PrintToString(bytes) + (kitty ? " kitty" : ""));
      InputDecoder d;
      d.setKittyMode(kitty);
      d.feed(bytes, 0);
      // The 'z' follows 1 ms later with no tick between, so time can't clear away leftovers: the
      // decoder must already be done with the dropped bytes, or 'z' would be swallowed with them.
      d.feed("z", 1);
      d.tick(1000);
      EXPECT_EQ(Drain(d), Keys{Key('z')});
      // "\033[u" and "\033[>1;2c" end in the same letters as the replies that set these flags, but
      // lack the '?' after the bracket, so neither flag may be set.
      EXPECT_FALSE(d.sawKittyReply());
      EXPECT_FALSE(d.sawDeviceAttributes());
    }
  }
}

KeyEvent Pasted(std::string text) {
  KeyEvent k;
  k.paste = true;
  k.text = std::move(text);
  return k;
}

// A bracketed paste is one event holding its text byte for byte, whatever
// the text holds; keys before and after it stay keys.
struct PasteCase {
  const char* name;
  // Owns its bytes, unlike DecodeCase, because the cases are joined at run time from the markers
  // and the text.
  std::string bytes;
  Keys keys;
};

// In AlmostTheEnd the text holds "\033[201x" and "\033[20" and then ends in an Esc, directly
// before the Esc of the real end marker. A failed match has to go back into the text, and the Esc
// that broke it has to be tried as the start of a new one. A start marker inside a paste is text
// as well, so pastes don't nest.
std::vector<PasteCase> PasteCases() {
  const std::string start = "\033[200~";
  const std::string end = "\033[201~";
  return {
      {"Plain", start + "e|--3--|" + end, {Pasted("e|--3--|")}},
      {"Empty", start + end, {Pasted("")}},
      {"LineEndsAndControls", start + "a\rb\nc\td\x01\x7f" + end, {Pasted("a\rb\nc\td\x01\x7f")}},
      {"EscapeSequencesInside",
       start + "\033[A\033OP\033[200~x" + end,
       {Pasted("\033[A\033OP\033[200~x")}},
      {"AlmostTheEnd", start + "\033[201x\033[20\033" + end, {Pasted("\033[201x\033[20\033")}},
      {"Utf8Untouched", start + "caf\xc3\xa9 \xff" + end, {Pasted("caf\xc3\xa9 \xff")}},
      {"KeysAround", "5" + start + "7" + end + "h", {Key('5'), Pasted("7"), Key('h')}},
      {"TwoPastes", start + "a" + end + start + "b" + end, {Pasted("a"), Pasted("b")}},
  };
}

TEST(InputDecoderPaste, OneEventHoldingTheText) {
  for (const PasteCase& c : PasteCases()) {
    SCOPED_TRACE(c.name);
    for (const bool kitty : {false, true}) {
      InputDecoder whole;
      whole.setKittyMode(kitty);
      whole.feed(c.bytes, 0);
      // 100 ms is less than the quiet time after which an unfinished paste is closed, as a later
      // test has a paste still open after 500 ms. The event must therefore come from the end
      // marker.
      whole.tick(100);
      EXPECT_EQ(Drain(whole), c.keys);
      // Byte by byte, as a slow link brings it, a millisecond apart.
      InputDecoder split;
      split.setKittyMode(kitty);
      for (std::size_t i = 0; i < c.bytes.size(); ++i) {
        split.feed(c.bytes.substr(i, 1), static_cast<int64_t>(i));
      }
      split.tick(static_cast<int64_t>(c.bytes.size()) + 100);
      EXPECT_EQ(Drain(split), c.keys);
    }
  }
}

// Lines of text that come in one read are a paste without markers, which
// ends once its bytes stop; a key, a key held down and keys typed one after
// another stay keys.
TEST(InputDecoderPaste, LinesOfTextInOneReadAreAPasteWithoutMarkers) {
  // The reads are timed from the decoder's own constant, so the checks 1 ms before the limit and
  // exactly on it still hold if the value changes.
  constexpr int64_t kQuiet = InputDecoder::kUnmarkedPasteQuietMs;
  struct Read {
    int64_t atMs;
    std::string bytes;
  };
  // What counts is the content of a single read: two lines with text in them make a paste, but one
  // line with Enter, blank lines alone or a read with an escape sequence stay keys. In
  // CutByTheReads the third read comes kQuiet - 1 after the second, just in time to join. In
  // KeysAfterItStayKeys the 'e' comes after kQuiet with no tick before it, so feed itself has to
  // close the paste first.
  struct Case {
    const char* name;
    std::vector<Read> reads;
    Keys keys;
  } const cases[] = {
      {"TwoLines", {{0, "e|--3--|\rB|-----|\r"}}, {Pasted("e|--3--|\rB|-----|\r")}},
      {"LineFeedsTabsNoLastLineEnd", {{0, "e|-0-|\n\tB|-1-|"}}, {Pasted("e|-0-|\n\tB|-1-|")}},
      {"CutByTheReads",
       {{0, "e|--3--|\rB|--"}, {2, "---|\rG|"}, {2 + kQuiet - 1, "--0--|\r"}},
       {Pasted("e|--3--|\rB|-----|\rG|--0--|\r")}},
      {"KeysAfterItStayKeys", {{0, "1|\r2|\r"}, {kQuiet + 5, "e"}}, {Pasted("1|\r2|\r"), Key('e')}},
      {"OneLineAndEnter", {{0, "abc\r"}}, {Key('a'), Key('b'), Key('c'), kEnter}},
      {"EnterHeldDown", {{0, "\r\r\r"}}, {kEnter, kEnter, kEnter}},
      {"OneLineAmongBlankOnes",
       {{0, "\r x \r\r"}},
       {kEnter, Key(' '), Key('x'), Key(' '), kEnter, kEnter}},
      {"TypedOneAfterAnother",
       {{0, "a"}, {1, "\r"}, {2, "b"}, {3, "\r"}},
       {Key('a'), kEnter, Key('b'), kEnter}},
      {"WithAKeysSequence", {{0, "a\r\033[Ab\r"}}, {Key('a'), kEnter, kUp, Key('b'), kEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool kitty : {false, true}) {
      InputDecoder d;
      d.setKittyMode(kitty);
      Keys keys;
      for (const Read& read : c.reads) {
        d.feed(read.bytes, read.atMs);
        // Drained after each read and gathered in one list, so the final comparison covers the
        // order across reads as well.
        for (const KeyEvent& key : Drain(d)) keys.push_back(key);
      }
      const int64_t last = c.reads.back().atMs;
      d.tick(last + kQuiet - 1);
      for (const KeyEvent& key : Drain(d)) keys.push_back(key);
      // Applies when the paste is the last event expected. In KeysAfterItStayKeys it is already
      // out by now, pushed out by the read that followed it.
      if (c.keys.back().paste) {
        EXPECT_TRUE(std::none_of(keys.begin(), keys.end(), [](const KeyEvent& k) {
          return k.paste;
        })) << "a paste ends only once its bytes stop";
      }
      d.tick(last + kQuiet);
      for (const KeyEvent& key : Drain(d)) keys.push_back(key);
      EXPECT_EQ(keys, c.keys);
    }
  }
}

TEST(InputDecoderPaste, KeptUpToItsBoundAndThenDropped) {
  InputDecoder d;
  d.feed("\033[200~", 0);
  const std::string chunk(64 * 1024, '5');
  // The division rounds down, so four more chunks put the total over the bound by more than three
  // chunks, even when the bound is no multiple of 64 KiB.
  const std::size_t chunks = InputDecoder::kMaxPasteBytes / chunk.size() + 4;
  for (std::size_t k = 0; k < chunks; ++k) d.feed(chunk, 1);
  EXPECT_TRUE(d.keys().empty());
  // The end marker must still be recognised after the bound is reached and text is being dropped;
  // otherwise the 'z' would vanish into the paste too.
  d.feed("\033[201~z", 2);
  const Keys keys = Drain(d);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys[0].paste);
  EXPECT_EQ(keys[0].text, std::string(InputDecoder::kMaxPasteBytes, '5'));
  EXPECT_EQ(keys[1], Key('z'));
}

TEST(InputDecoderPaste, OneWhoseEndNeverComesEndsWhenTheBytesStop) {
  InputDecoder d;
  d.feed("\033[200~12\033[20", 0);
  // The quiet time runs from the last byte, which came at 0, and not from the start of an escape
  // sequence, although "\033[20" looks like an unfinished one.
  EXPECT_EQ(d.deadline(), InputDecoder::kPasteQuietLimitMs);
  d.feed("1", 500);  // each byte puts the end off
  d.tick(500 + InputDecoder::kPasteQuietLimitMs - 1);
  EXPECT_TRUE(d.keys().empty());
  d.tick(500 + InputDecoder::kPasteQuietLimitMs);
  // The end marker lacked its '~', so the part that did arrive, "\033[201", is given back as text
  // and not lost.
  EXPECT_EQ(Drain(d), Keys{Pasted("12\033[201")});
  EXPECT_EQ(d.deadline(), -1);
  d.feed("q", 2000);
  EXPECT_EQ(Drain(d), Keys{Key('q')});
}

TEST(InputDecoderDropped, KeysNobodyTakesOutStopAtTheBound) {
  InputDecoder d;
  // A single line without a line end isn't taken for an unmarked paste, so each 'a' is a key of
  // its own and the last 100 find the queue full.
  d.feed(std::string(InputDecoder::kMaxQueuedKeys + 100, 'a'), 0);
  EXPECT_EQ(d.keys().size(), InputDecoder::kMaxQueuedKeys);
  // Emptying the queue must be enough to make the decoder accept keys again, which the 'b' then
  // shows.
  Drain(d);
  d.feed("b", 1);
  EXPECT_EQ(Drain(d), Keys{Key('b')});
}

TEST(InputDecoderDropped, OverlongSequenceCutByControlByteKeepsIt) {
  InputDecoder d;
  // The control byte ends the overlong sequence and counts as a key itself: the 40 digits are
  // dropped, Enter stays.
  d.feed("\033[" + std::string(40, '1') + "\r", 0);
  EXPECT_EQ(Drain(d), Keys{kEnter});
  EXPECT_EQ(d.deadline(), -1);
}

TEST(InputDecoderDropped, OverlongSequenceExpires) {
  InputDecoder d;
  d.feed("\033[" + std::string(40, '1'), 0);
  EXPECT_EQ(d.deadline(), 50);
  // When the limit passes, the overlong sequence is dropped without a key, unlike a short one such
  // as "\033[1;", which comes out as the keys it is made of. The '5' after it must not be taken
  // for one more digit.
  d.tick(50);
  d.feed("5", 60);
  EXPECT_EQ(Drain(d), Keys{Key('5')});
}

TEST(InputDecoderReplies, SetFlagsAndMakeNoKey) {
  InputDecoder d;
  // A '?' after the bracket marks an answer from the terminal: ending in 'u' it tells of the kitty
  // protocol, ending in 'c' it lists device attributes. The two flags are independent of each
  // other.
  d.feed("\033[?1u", 0);
  EXPECT_TRUE(d.sawKittyReply());
  EXPECT_FALSE(d.sawDeviceAttributes());
  d.feed("a\033[?62;22c", 1);
  EXPECT_TRUE(d.sawDeviceAttributes());
  EXPECT_EQ(Drain(d), Keys{Key('a')});
}

TEST(InputDecoderReplies, SplitAcrossFeeds) {
  InputDecoder d;
  d.feed("\033[?", 0);
  // The number in the reply is 0 here and the flag must still be set: it records that an answer
  // came, not its value.
  d.feed("0", 5);
  d.feed("u", 10);
  EXPECT_TRUE(d.sawKittyReply());
  EXPECT_TRUE(Drain(d).empty());
}

TEST(InputDecoderTiming, NothingWaitingHasNoDeadline) {
  InputDecoder d;
  EXPECT_EQ(d.deadline(), -1);
  d.feed("a\033[A", 0);
  EXPECT_EQ(d.deadline(), -1);
}

TEST(InputDecoderTiming, LoneEscWaitsForTheLimit) {
  for (const bool kitty : {false, true}) {
    SCOPED_TRACE(kitty ? "kitty" : "legacy");
    InputDecoder d;
    d.setKittyMode(kitty);
    d.feed("\033", 100);
    EXPECT_EQ(d.deadline(), 100 + InputDecoder::kEscapeLimitMs);
    // The literals 149 and 150 pin the limit to 50 ms after the Esc at 100: one millisecond
    // earlier nothing may come out, and at the deadline itself the key must.
    d.tick(149);
    EXPECT_TRUE(d.keys().empty());
    d.tick(150);
    EXPECT_EQ(Drain(d), Keys{kEsc});
    EXPECT_EQ(d.deadline(), -1);
  }
}

TEST(InputDecoderTiming, AltNeedsTheKeyWithinTheLimit) {
  // The limit is exclusive: a gap of 49 ms still makes Alt+X, while at 50 the Esc has already
  // expired and 'x' is a key of its own.
  const struct {
    int64_t gap;
    Keys expected;
  } cases[] = {
      {0, {Escaped(Key(0, 45))}},
      {49, {Escaped(Key(0, 45))}},
      {50, {kEsc, Key('x')}},
      {500, {kEsc, Key('x')}},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    d.feed("\033", 1000);
    d.feed("x", 1000 + c.gap);  // no tick in between: feed settles what expired
    EXPECT_EQ(Drain(d), c.expected) << "gap " << c.gap;
  }
}

TEST(InputDecoderTiming, RestOfSequenceTooLateIsNotJoined) {
  InputDecoder d;
  d.feed("\033", 0);
  // 60 ms is past the limit, so the Esc is settled as a key first, and the two bytes then have
  // nothing to continue and are typed characters.
  d.feed("[A", 60);
  EXPECT_EQ(Drain(d), (Keys{kEsc, Key('['), Key('A')}));
}

TEST(InputDecoderTiming, SecondEscWaitsFromItsOwnArrival) {
  InputDecoder d;
  d.feed("\033", 0);
  d.feed("\033", 40);
  EXPECT_EQ(Drain(d), Keys{kEsc});
  // The second Esc settles the first one at once and starts a wait of its own, so the deadline is
  // 40 + 50 = 90 and not 50.
  EXPECT_EQ(d.deadline(), 90);
  d.tick(89);
  EXPECT_TRUE(d.keys().empty());
  d.tick(90);
  EXPECT_EQ(Drain(d), Keys{kEsc});
}

TEST(InputDecoderTiming, UnfinishedSequenceExpires) {
  // What comes out depends on how far the sequence got. Esc and one more byte read as an Alt+key,
  // so "\033O" is Alt+Shift+O; with more bytes the Esc and each character become separate keys. A
  // mouse report that was cut short gives nothing, as its bytes were never typed.
  const struct {
    std::string_view bytes;
    Keys expected;
  } cases[] = {
      {"\033[", {Escaped(Key('['))}},
      {"\033O", {Shift(Escaped(Key(0, 24)))}},
      {"\033[1;", {kEsc, Key('['), Key('1'), Key(';')}},
      {"\033[[", {kEsc, Key('['), Key('[')}},
      {"\033O5", {kEsc, Key('O'), Key('5')}},
      {"\033[M", {}},  // a mouse report cut short
      {"\033[M !", {}},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    d.feed(c.bytes, 0);
    EXPECT_EQ(d.deadline(), 50);
    d.tick(49);
    EXPECT_TRUE(d.keys().empty()) << testing::PrintToString(c.bytes);
    d.tick(50);
    EXPECT_EQ(Drain(d), c.expected) << testing::PrintToString(c.bytes);
    EXPECT_EQ(d.deadline(), -1);
  }
}

TEST(InputDecoderTiming, CutShortUtf8Expires) {
  InputDecoder d;
  d.feed("\xc3", 0);
  EXPECT_EQ(d.deadline(), 50);
  d.tick(50);
  // Joined in time, the two bytes would be key 130, as in the decode table. After the lead byte
  // has expired the second means nothing alone and must be dropped, leaving just the 'a'.
  d.feed("\xa9", 60);  // now a stray continuation byte
  d.feed("a", 61);
  EXPECT_EQ(Drain(d), Keys{Key('a')});
}

// A keypad key must not pass for its cursor block twin: same key number,
// but only the cursor block one is extended.
TEST(InputDecoderKitty, KeypadCursorKeysAreNotTheCursorBlock) {
  // The middle keypad key, 57427, has no row here because it has no twin: "\033[E" decodes to scan
  // code 76 without the extended flag as well.
  const struct {
    std::string_view keypad;
    std::string_view cursorBlock;
  } pairs[] = {
      {"\033[57417u", "\033[D"},  {"\033[57418u", "\033[C"},  {"\033[57419u", "\033[A"},
      {"\033[57420u", "\033[B"},  {"\033[57421u", "\033[5~"}, {"\033[57422u", "\033[6~"},
      {"\033[57423u", "\033[H"},  {"\033[57424u", "\033[F"},  {"\033[57425u", "\033[2~"},
      {"\033[57426u", "\033[3~"},
  };
  for (const auto& p : pairs) {
    InputDecoder d;
    d.setKittyMode(true);
    d.feed(p.keypad, 0);
    // Both sequences go through one decoder, the keypad one first, so keys[0] is the keypad key
    // and keys[1] its cursor block twin.
    d.feed(p.cursorBlock, 0);
    const Keys keys = Drain(d);
    ASSERT_EQ(keys.size(), 2u) << testing::PrintToString(p.keypad);
    EXPECT_EQ(keys[0].scan, keys[1].scan) << testing::PrintToString(p.keypad);
    EXPECT_FALSE(keys[0].extended) << testing::PrintToString(p.keypad);
    EXPECT_TRUE(keys[1].extended) << testing::PrintToString(p.cursorBlock);
  }
}

}  // namespace
}  // namespace fretix
