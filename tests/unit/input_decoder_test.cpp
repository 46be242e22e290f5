#include "console/input_decoder.h"

#include <gtest/gtest.h>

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
KeyEvent key(uint8_t ch, uint8_t scanCode = 0) {
  return KeyEvent{ch, scanCode};
}
KeyEvent cursor(uint8_t scanCode) {
  KeyEvent k{0, scanCode};
  k.extended = true;
  return k;
}
KeyEvent shift(KeyEvent k) {
  k.shift = true;
  return k;
}
KeyEvent ctrl(KeyEvent k) {
  k.ctrl = true;
  return k;
}
KeyEvent alt(KeyEvent k) {
  k.alt = true;
  return k;
}

const KeyEvent kEsc = key(27, 1);
const KeyEvent kEnter = key(13, 28);
const KeyEvent kBackspace = key(8, 14);
const KeyEvent kUp = cursor(72), kDown = cursor(80), kLeft = cursor(75), kRight = cursor(77);
const KeyEvent kHome = cursor(71), kEnd = cursor(79), kPageUp = cursor(73), kPageDown = cursor(81),
               kInsert = cursor(82), kDelete = cursor(83);
KeyEvent f(int n) {
  return key(0, static_cast<uint8_t>(n <= 10 ? 58 + n : 122 + n));
}

Keys drain(InputDecoder& d) {
  Keys out(d.keys().begin(), d.keys().end());
  d.keys().clear();
  return out;
}

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  Keys expected;
  bool kitty = false;  // the terminal speaks the kitty keyboard protocol
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

const DecodeCase kDecodeCases[] = {
    // Single bytes.
    {"PrintableAscii", "aZ5 ~", {key('a'), key('Z'), key('5'), key(' '), key('~')}},
    {"Enter", "\r", {kEnter}},
    {"LineFeed", "\n", {key(10)}},
    {"Tab", "\t", {key(9, 15)}},
    {"BackspaceAsDelAndAsBs", "\x7f\b", {kBackspace, kBackspace}},
    {"CtrlLetters", "\x01\x1a", {ctrl(key(1)), ctrl(key(26))}},
    {"CtrlSpace", "\0"sv, {ctrl(key(0, 3))}},
    {"CtrlPunctuation", "\x1c\x1f", {ctrl(key(28)), ctrl(key(31))}},

    // Esc and Alt.
    {"LoneEsc", "\033", {kEsc}},
    {"EscEsc", "\033\033", {kEsc, kEsc}},
    {"AltX", "\033x", {alt(key(0, 45))}},
    {"AltShiftQ", "\033Q", {shift(alt(key(0, 16)))}},
    {"AltLetterRowEnds", "\033p\033l\033m", {alt(key(0, 25)), alt(key(0, 38)), alt(key(0, 50))}},
    {"AltDigits", "\0331\0339\0330", {alt(key(0, 120)), alt(key(0, 128)), alt(key(0, 129))}},
    {"AltPunctuation", "\033,", {alt(key(','))}},
    {"AltBackspace", "\033\x7f", {alt(key(0, 14))}},
    {"AltEnter", "\033\r", {alt(key(0, 28))}},
    {"CtrlAltLetter", "\033\x01", {ctrl(alt(key(0, 30)))}},
    {"EscBeforeNonAscii", "\033\xc3\xa9", {kEsc, key(130)}},

    // Cursor block, normal and application cursor mode.
    {"CsiCursorKeys",
     "\033[A\033[B\033[C\033[D\033[H\033[F",
     {kUp, kDown, kRight, kLeft, kHome, kEnd}},
    {"Ss3CursorKeys",
     "\033OA\033OB\033OC\033OD\033OH\033OF",
     {kUp, kDown, kRight, kLeft, kHome, kEnd}},
    {"KeypadCentreIsNotExtended", "\033[E\033OE", {key(0, 76), key(0, 76)}},
    {"CursorModifiers",
     "\033[1;2A\033[1;3B\033[1;5C\033[1;6D\033[1;8H",
     {shift(kUp), alt(kDown), ctrl(kRight), ctrl(shift(kLeft)), shift(ctrl(alt(kHome)))}},
    {"MetaAndLockBitsIgnored", "\033[1;9F\033[1;65A\033[1;69B", {kEnd, kUp, ctrl(kDown)}},
    {"EditingKeys", "\033[2~\033[3~\033[5~\033[6~", {kInsert, kDelete, kPageUp, kPageDown}},
    {"HomeEndTildeForms", "\033[1~\033[4~\033[7~\033[8~", {kHome, kEnd, kHome, kEnd}},
    {"EditingKeyModifiers", "\033[3;5~\033[5;2~", {ctrl(kDelete), shift(kPageUp)}},
    {"RxvtModifierFinals",
     "\033[2$\033[3^\033[5@",
     {shift(kInsert), ctrl(kDelete), ctrl(shift(kPageUp))}},
    {"RxvtShiftAndCtrlArrows", "\033[a\033Od", {shift(kUp), ctrl(kLeft)}},
    {"ShiftTab", "\033[Z", {shift(key(0, 15))}},

    // Function keys.
    {"Ss3F1ToF4", "\033OP\033OQ\033OR\033OS", {f(1), f(2), f(3), f(4)}},
    {"CsiF1NoParameters", "\033[P", {f(1)}},
    {"TildeF1ToF5", "\033[11~\033[12~\033[13~\033[14~\033[15~", {f(1), f(2), f(3), f(4), f(5)}},
    {"TildeF6ToF10", "\033[17~\033[18~\033[19~\033[20~\033[21~", {f(6), f(7), f(8), f(9), f(10)}},
    {"F11F12", "\033[23~\033[24~", {key(0, 133), key(0, 134)}},
    {"ModifiedFunctionKeys",
     "\033[1;2P\033[1;5S\033O2P\033O5Q\033[15;3~\033[24;2~",
     {shift(f(1)), ctrl(f(4)), shift(f(1)), ctrl(f(2)), alt(f(5)), shift(f(12))}},
    {"LinuxConsoleF1ToF5", "\033[[A\033[[B\033[[C\033[[D\033[[E", {f(1), f(2), f(3), f(4), f(5)}},
    {"ApplicationKeypad", "\033Op\033Oy\033OM\033Ok", {key('0'), key('9'), kEnter, key('+')}},

    // Kitty keyboard protocol.
    {"KittyEsc", "\033[27u", {kEsc}},
    {"KittyEnterTabBackspace", "\033[13u\033[9u\033[127u", {kEnter, key(9, 15), kBackspace}},
    {"KittyCtrlC", "\033[99;5u", {ctrl(key(3))}},
    {"KittyAltA", "\033[97;3u", {alt(key(0, 30))}},
    {"KittyShiftLetterIsUppercase", "\033[97;2u", {shift(key('A'))}},
    {"KittyCtrlShiftLetter", "\033[97;6u", {shift(ctrl(key(1)))}},
    {"KittyCtrlAltLetter", "\033[120;7u", {ctrl(alt(key(0, 45)))}},
    {"KittyAltDigit", "\033[49;3u", {alt(key(0, 120))}},
    {"KittyCtrlSpace", "\033[32;5u", {ctrl(key(0, 3))}},
    {"KittyLockBitsIgnored",
     "\033[97;65u\033[97;129u\033[97;197u",
     {key('a'), key('a'), ctrl(key(1))}},
    {"KittyShiftedAlternate", "\033[49:33;2u", {shift(key('!'))}},
    {"KittyRepeatKept", "\033[97;5:2u", {ctrl(key(1))}},
    {"KittyShiftTab", "\033[9;2u", {shift(key(0, 15))}},
    {"KittyCtrlEnter", "\033[13;5u", {ctrl(key(10, 28))}},
    {"KittyAltEsc", "\033[27;3u", {alt(key(0, 1))}},
    {"KittyNonAsciiWithCtrl", "\033[233;5u", {ctrl(key(130))}},
    {"KittyKeypadDigits", "\033[57399u\033[57408u", {key('0'), key('9')}},
    {"KittyKeypadOperators",
     "\033[57409u\033[57410u\033[57411u\033[57412u\033[57413u",
     {key('.'), key('/'), key('*'), key('-'), key('+')}},
    {"KittyKeypadEqualsSeparator", "\033[57415u\033[57416u", {key('='), key(',')}},
    {"KittyKeypadEnter", "\033[57414u", {kEnter}},
    {"KittyKeypadArrows",
     "\033[57417u\033[57418u\033[57419u\033[57420u",
     {key(0, 75), key(0, 77), key(0, 72), key(0, 80)}},
    {"KittyKeypadEditing",
     "\033[57421u\033[57422u\033[57423u\033[57424u\033[57425u\033[57426u\033[57427u",
     {key(0, 73), key(0, 81), key(0, 71), key(0, 79), key(0, 82), key(0, 83), key(0, 76)}},
    {"KittyKeypadArrowWithCtrl", "\033[57419;5u", {ctrl(key(0, 72))}},

    // Text.
    {"Utf8TwoBytes", "\xc3\xa9\xc3\x87", {key(130), key(128)}},
    {"Utf8ThreeBytes", "\xe2\x96\x88", {key(219)}},
    {"Utf8BetweenAscii", "a\xe2\x96\x91z", {key('a'), key(176), key('z')}},
    {"Utf8CutShortKeepsNextByte", "\xc3(", {key('(')}},
    {"SequenceCutShortKeepsControlByte", "\033[1;\r", {kEnter}},

    // Mouse reports that an earlier program asked for go whole.
    {"X10MouseReportBetweenKeys", "a\033[M !!b", {key('a'), key('b')}},
    {"X10MouseReportWithHighBytes", "\033[M#\xe0\x80z", {key('z')}},
    {"X10MouseReportCutByControlByte", "\033[M \r", {kEnter}},
    {"SgrMouseReports", "\033[<0;10;5M\033[<0;10;5mz", {key('z')}},
    {"UrxvtMouseReport", "\033[32;10;5Mz", {key('z')}},

    // Under the kitty protocol Esc and Alt come as sequences of their own, so
    // an Esc byte before another key is a raw Esc, not Alt.
    {"KittyRawEsc", "\033", {kEsc}, true},
    {"KittyRawEscThenEnter", "\033\r", {kEsc, kEnter}, true},
    {"KittyRawEscThenLetter", "\033x", {kEsc, key('x')}, true},
    {"KittyRawEscThenCtrlLetter", "\033\x01", {kEsc, ctrl(key(1))}, true},
    {"KittyRawEscEsc", "\033\033", {kEsc, kEsc}, true},
    {"KittyRawEscThenBracket", "\033[", {kEsc, key('[')}, true},
    {"KittyRawEscThenO", "\033O", {kEsc, key('O')}, true},
    {"KittyAltEnter", "\033[13;3u", {alt(key(0, 28))}, true},
    {"KittyEscThenEnter", "\033[27u\r", {kEsc, kEnter}, true},
    {"KittyLegacyCursorAndFunctionKeys", "\033[A\033OP\033[P", {kUp, f(1), f(1)}, true},
    {"KittyX10MouseReport", "\033[M !!z", {key('z')}, true},
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, InOneFeed) {
  const DecodeCase& c = GetParam();
  InputDecoder d;
  d.setKittyMode(c.kitty);
  d.feed(c.bytes, 0);
  d.tick(1000);
  EXPECT_EQ(drain(d), c.expected);
  EXPECT_EQ(d.deadline(), -1);
}

TEST_P(Decode, SplitIntoTwoFeedsAtEveryPoint) {
  const DecodeCase& c = GetParam();
  for (std::size_t at = 1; at < c.bytes.size(); ++at) {
    InputDecoder d;
    d.setKittyMode(c.kitty);
    d.feed(c.bytes.substr(0, at), 0);
    d.feed(c.bytes.substr(at), 10);
    d.tick(1000);
    EXPECT_EQ(drain(d), c.expected) << "split after byte " << at;
  }
}

TEST_P(Decode, OneByteAtATime) {
  const DecodeCase& c = GetParam();
  InputDecoder d;
  d.setKittyMode(c.kitty);
  for (std::size_t i = 0; i < c.bytes.size(); ++i) {
    d.feed(c.bytes.substr(i, 1), static_cast<int64_t>(i));
  }
  d.tick(1000);
  EXPECT_EQ(drain(d), c.expected);
}

INSTANTIATE_TEST_SUITE_P(InputDecoder, Decode, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the keyboard layer finally sees for a few presses.
TEST(InputDecoderKeyCode, MatchesThePcCodes) {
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
    const Keys keys = drain(d);
    ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(c.bytes);
    EXPECT_EQ(keyCodeText(keys[0]), c.code) << testing::PrintToString(c.bytes);
  }
}

// Input that is no key: each case is followed by 'z', which must come
// through alone, so the decoder is seen to have recovered.
TEST(InputDecoderDropped, ProducesNoKeyAndRecovers) {
  const std::string longSequence = "\033[" + std::string(40, '1') + "~";
  const std::string longWithFields = "\033[" + std::string(60, ';') + "5A";
  const std::string_view cases[] = {
      "\033[57441u",                 // left Shift alone
      "\033[57376u",                 // F13
      "\033[57428u",                 // a media key
      "\033[97;5:3u",                // key release
      "\033[1;5:3A",                 // key release, legacy form
      "\033[u",                      // no key code
      "\033[99~",                    // no such key
      "\033[25~",                    // F13, xterm form
      "\033[200~",                   // start of a paste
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
      d.feed("z", 1);
      d.tick(1000);
      EXPECT_EQ(drain(d), Keys{key('z')});
      EXPECT_FALSE(d.sawKittyReply());
      EXPECT_FALSE(d.sawDeviceAttributes());
    }
  }
}

TEST(InputDecoderDropped, KeysNobodyTakesOutStopAtTheBound) {
  InputDecoder d;
  d.feed(std::string(InputDecoder::kMaxQueuedKeys + 100, 'a'), 0);
  EXPECT_EQ(d.keys().size(), InputDecoder::kMaxQueuedKeys);
  drain(d);
  d.feed("b", 1);
  EXPECT_EQ(drain(d), Keys{key('b')});
}

TEST(InputDecoderDropped, OverlongSequenceCutByControlByteKeepsIt) {
  InputDecoder d;
  d.feed("\033[" + std::string(40, '1') + "\r", 0);
  EXPECT_EQ(drain(d), Keys{kEnter});
  EXPECT_EQ(d.deadline(), -1);
}

TEST(InputDecoderDropped, OverlongSequenceExpires) {
  InputDecoder d;
  d.feed("\033[" + std::string(40, '1'), 0);
  EXPECT_EQ(d.deadline(), 50);
  d.tick(50);
  d.feed("5", 60);
  EXPECT_EQ(drain(d), Keys{key('5')});
}

TEST(InputDecoderReplies, SetFlagsAndMakeNoKey) {
  InputDecoder d;
  d.feed("\033[?1u", 0);
  EXPECT_TRUE(d.sawKittyReply());
  EXPECT_FALSE(d.sawDeviceAttributes());
  d.feed("a\033[?62;22c", 1);
  EXPECT_TRUE(d.sawDeviceAttributes());
  EXPECT_EQ(drain(d), Keys{key('a')});
}

TEST(InputDecoderReplies, SplitAcrossFeeds) {
  InputDecoder d;
  d.feed("\033[?", 0);
  d.feed("0", 5);
  d.feed("u", 10);
  EXPECT_TRUE(d.sawKittyReply());
  EXPECT_TRUE(drain(d).empty());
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
    d.tick(149);
    EXPECT_TRUE(d.keys().empty());
    d.tick(150);
    EXPECT_EQ(drain(d), Keys{kEsc});
    EXPECT_EQ(d.deadline(), -1);
  }
}

TEST(InputDecoderTiming, AltNeedsTheKeyWithinTheLimit) {
  const struct {
    int64_t gap;
    Keys expected;
  } cases[] = {
      {0, {alt(key(0, 45))}},
      {49, {alt(key(0, 45))}},
      {50, {kEsc, key('x')}},
      {500, {kEsc, key('x')}},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    d.feed("\033", 1000);
    d.feed("x", 1000 + c.gap);  // no tick in between: feed settles what expired
    EXPECT_EQ(drain(d), c.expected) << "gap " << c.gap;
  }
}

TEST(InputDecoderTiming, RestOfSequenceTooLateIsNotJoined) {
  InputDecoder d;
  d.feed("\033", 0);
  d.feed("[A", 60);
  EXPECT_EQ(drain(d), (Keys{kEsc, key('['), key('A')}));
}

TEST(InputDecoderTiming, SecondEscWaitsFromItsOwnArrival) {
  InputDecoder d;
  d.feed("\033", 0);
  d.feed("\033", 40);
  EXPECT_EQ(drain(d), Keys{kEsc});
  EXPECT_EQ(d.deadline(), 90);
  d.tick(89);
  EXPECT_TRUE(d.keys().empty());
  d.tick(90);
  EXPECT_EQ(drain(d), Keys{kEsc});
}

TEST(InputDecoderTiming, UnfinishedSequenceExpires) {
  const struct {
    std::string_view bytes;
    Keys expected;
  } cases[] = {
      {"\033[", {alt(key('['))}},
      {"\033O", {shift(alt(key(0, 24)))}},
      {"\033[1;", {kEsc, key('['), key('1'), key(';')}},
      {"\033[[", {kEsc, key('['), key('[')}},
      {"\033O5", {kEsc, key('O'), key('5')}},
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
    EXPECT_EQ(drain(d), c.expected) << testing::PrintToString(c.bytes);
    EXPECT_EQ(d.deadline(), -1);
  }
}

TEST(InputDecoderTiming, CutShortUtf8Expires) {
  InputDecoder d;
  d.feed("\xc3", 0);
  EXPECT_EQ(d.deadline(), 50);
  d.tick(50);
  d.feed("\xa9", 60);  // now a stray continuation byte
  d.feed("a", 61);
  EXPECT_EQ(drain(d), Keys{key('a')});
}

// A keypad key must not pass for its cursor block twin: same key number,
// but only the cursor block one is extended.
TEST(InputDecoderKitty, KeypadCursorKeysAreNotTheCursorBlock) {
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
    d.feed(p.cursorBlock, 0);
    const Keys keys = drain(d);
    ASSERT_EQ(keys.size(), 2u) << testing::PrintToString(p.keypad);
    EXPECT_EQ(keys[0].scan, keys[1].scan) << testing::PrintToString(p.keypad);
    EXPECT_FALSE(keys[0].extended) << testing::PrintToString(p.keypad);
    EXPECT_TRUE(keys[1].extended) << testing::PrintToString(p.cursorBlock);
  }
}

}  // namespace
}  // namespace fretix
