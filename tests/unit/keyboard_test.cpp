// The key trap table on its own: matching, the three states, pending presses
// and Alt keys taken apart.
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/input_decoder.h"
#include "keyboard_probe.h"

namespace fretix {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kb.defineTrap(15, kTrapExtendedKey, scan::kUp);
    kb.defineTrap(21, kTrapPlainKey, scan::kEsc);
    for (const int n : {1, 15, 21}) kb.setHandler(n, [this, n] { ran.push_back(n); });
  }
  Keyboard kb;
  std::vector<int> ran;
};

TEST_F(KeyboardTest, OffTrapsLetKeysThroughAsKeyCodes) {
  kb.takeIn(ExtendedKey(scan::kUp));
  kb.takeIn(CharKey(27));
  kb.takeIn(FunctionKey(1));
  EXPECT_EQ(kb.takeKey(), std::string("\0H", 2));
  EXPECT_EQ(kb.takeKey(), "\x1b");
  EXPECT_EQ(kb.takeKey(), std::string("\0;", 2));
  EXPECT_EQ(kb.takeKey(), "");
}

TEST_F(KeyboardTest, AFullBufferDropsOrdinaryKeysButNotTrappedPresses) {
  kb.setState(15, TrapState::Held);
  for (int i = 0; i < 20; ++i) kb.takeIn(CharKey(static_cast<uint8_t>('a' + i)));
  kb.takeIn(ExtendedKey(scan::kUp));
  EXPECT_TRUE(KeyboardProbe::pending(kb, 15));
  std::string taken;
  for (std::string key = kb.takeKey(); !key.empty(); key = kb.takeKey()) taken += key;
  EXPECT_EQ(taken, "abcdefghijklmno");
  // Room again once keys are taken out.
  kb.takeIn(CharKey('z'));
  EXPECT_EQ(kb.takeKey(), "z");
}

TEST_F(KeyboardTest, MatchingNeedsTheCursorBlockAndNoModifiers) {
  kb.setState(15, TrapState::On);
  KeyEvent keypadUp = ExtendedKey(scan::kUp);
  keypadUp.extended = false;
  KeyEvent shiftUp = ExtendedKey(scan::kUp);
  shiftUp.shift = true;
  kb.takeIn(keypadUp);
  kb.takeIn(shiftUp);
  EXPECT_FALSE(KeyboardProbe::pending(kb, 15));
  EXPECT_EQ(kb.takeKey(), std::string("\0H", 2));
  EXPECT_EQ(kb.takeKey(), std::string("\0H", 2));
  kb.takeIn(ExtendedKey(scan::kUp));
  EXPECT_TRUE(KeyboardProbe::pending(kb, 15));
  EXPECT_FALSE(kb.hasKey());
}

TEST_F(KeyboardTest, FunctionKeyTrapsTakeAnyModifiers) {
  kb.setState(1, TrapState::Held);
  KeyEvent ctrlF1 = FunctionKey(1);
  ctrlF1.ctrl = true;
  kb.takeIn(ctrlF1);
  EXPECT_TRUE(KeyboardProbe::pending(kb, 1));
}

TEST_F(KeyboardTest, HeldTrapsRememberOnePressUntilSwitchedOn) {
  kb.setState(15, TrapState::Held);
  for (int i = 0; i < 3; ++i) kb.takeIn(ExtendedKey(scan::kUp));
  EXPECT_FALSE(kb.runOnePending());
  kb.setState(15, TrapState::On);
  EXPECT_TRUE(kb.runOnePending());
  EXPECT_FALSE(kb.runOnePending());
  EXPECT_EQ(ran, std::vector<int>{15});
}

TEST_F(KeyboardTest, SwitchingOffDropsThePendingPress) {
  kb.setState(21, TrapState::Held);
  kb.takeIn(CharKey(27));
  kb.setState(21, TrapState::Off);
  kb.setState(21, TrapState::On);
  EXPECT_FALSE(kb.runOnePending());
  EXPECT_TRUE(ran.empty());
}

TEST_F(KeyboardTest, AHandlersOwnTrapIsHeldWhileItRuns) {
  kb.setHandler(15, [this] {
    ran.push_back(15);
    EXPECT_EQ(KeyboardProbe::state(kb, 15), TrapState::Held);
    kb.takeIn(ExtendedKey(scan::kUp));  // pressed again meanwhile: pending, not nested
    EXPECT_FALSE(kb.runOnePending());
  });
  kb.setState(15, TrapState::On);
  kb.takeIn(ExtendedKey(scan::kUp));
  EXPECT_TRUE(kb.runOnePending());
  EXPECT_EQ(KeyboardProbe::state(kb, 15), TrapState::On);
  EXPECT_TRUE(kb.runOnePending());  // the press made meanwhile
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(KeyboardTest, AHandlerThatSwitchesItsTrapOffLeavesItOff) {
  kb.setHandler(1, [this] { kb.setState(1, TrapState::Off); });
  kb.setState(1, TrapState::On);
  kb.takeIn(FunctionKey(1));
  EXPECT_TRUE(kb.runOnePending());
  EXPECT_EQ(KeyboardProbe::state(kb, 1), TrapState::Off);
}

KeyEvent Shifted(KeyEvent key) {
  key.shift = true;
  return key;
}

// The one key that a terminal's bytes decode to.
KeyEvent Decoded(std::string_view bytes) {
  InputDecoder d;
  d.feed(bytes, 0);
  d.tick(1000);
  EXPECT_EQ(d.keys().size(), 1u) << ::testing::PrintToString(bytes);
  return d.keys().empty() ? KeyEvent{} : d.keys().front();
}

// Up has a trap of each kind: Shift+Up of either block goes to the Shift
// trap, the key without Shift to the trap of its own block, and a Shift
// with Ctrl or Alt to none.
TEST_F(KeyboardTest, AShiftTrapTakesTheShiftFormOfEitherBlockAlone) {
  constexpr int kKeypadUp = 16;
  constexpr int kShiftUp = 25;
  kb.defineTrap(kKeypadUp, kTrapPlainKey, scan::kUp);
  kb.defineTrap(kShiftUp, kTrapShiftKey, scan::kUp);
  for (const int n : {kKeypadUp, kShiftUp}) kb.setHandler(n, [this, n] { ran.push_back(n); });
  for (const int n : {15, kKeypadUp, kShiftUp}) kb.setState(n, TrapState::On);
  KeyEvent keypadUp = ExtendedKey(scan::kUp);
  keypadUp.extended = false;
  KeyEvent ctrlShiftUp = Shifted(ExtendedKey(scan::kUp));
  ctrlShiftUp.ctrl = true;
  KeyEvent altShiftUp = Shifted(ExtendedKey(scan::kUp));
  altShiftUp.alt = true;
  const struct {
    const char* name;
    KeyEvent key;
    int trap;  // 0: none, the key code goes in the buffer
  } cases[] = {
      {"Shift+Up", Shifted(ExtendedKey(scan::kUp)), kShiftUp},
      {"Shift+keypad Up", Shifted(keypadUp), kShiftUp},
      {"Shift+Up as decoded", Decoded("\033[1;2A"), kShiftUp},
      {"Up", ExtendedKey(scan::kUp), 15},
      {"keypad Up", keypadUp, kKeypadUp},
      {"Ctrl+Shift+Up", ctrlShiftUp, 0},
      {"Alt+Shift+Up", altShiftUp, 0},
  };
  for (const auto& c : cases) {
    ran.clear();
    kb.takeIn(c.key);
    while (kb.runOnePending()) {
    }
    EXPECT_EQ(ran, c.trap == 0 ? std::vector<int>{} : std::vector<int>{c.trap}) << c.name;
    EXPECT_EQ(kb.takeKey().empty(), c.trap != 0) << c.name;
    EXPECT_FALSE(kb.hasKey()) << c.name;
  }
  // With the Shift trap off, as in a prompt, Shift+Up is a key code again and
  // the cursor block's trap still leaves it alone.
  kb.setState(kShiftUp, TrapState::Off);
  ran.clear();
  kb.takeIn(Shifted(ExtendedKey(scan::kUp)));
  EXPECT_FALSE(kb.runOnePending());
  EXPECT_EQ(kb.takeKey(), std::string("\0H", 2));
}

// An Alt+key made of an Esc typed quickly before a key comes in taken apart
// while splitting is on, the Esc going to its trap as a typed Esc does.
TEST_F(KeyboardTest, SplitAltKeysComeInAsEscThenTheKey) {
  const struct {
    std::string_view bytes;
    std::string_view key;
  } cases[] = {
      {"\033x", "x"}, {"\033Q", "Q"},   {"\0333", "3"},
      {"\0330", "0"}, {"\033\r", "\r"}, {"\033,", ","},
  };
  kb.splitAltKeys(true);
  for (const auto& c : cases) {
    kb.takeIn(Decoded(c.bytes));
    EXPECT_EQ(kb.takeKey(), "\033") << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(kb.takeKey(), c.key) << ::testing::PrintToString(c.bytes);
    EXPECT_FALSE(kb.hasKey());
  }
  // The Esc's handler has run by the time the key comes in.
  kb.setState(21, TrapState::On);
  kb.setHandler(21, [this] {
    ran.push_back(21);
    EXPECT_FALSE(kb.hasKey());
  });
  kb.takeIn(Decoded("\033x"));
  EXPECT_EQ(ran, std::vector<int>{21});
  EXPECT_EQ(kb.takeKey(), "x");
}

TEST_F(KeyboardTest, AltKeysStayWholeUnlessSplitting) {
  const std::string altX("\0\x2d", 2);
  const KeyEvent ctrlAltA = Decoded("\033\x01");
  const std::string ctrlAltACode = KeyCodeText(ctrlAltA);
  const auto whole = [this, &altX] {
    kb.takeIn(Decoded("\033x"));
    EXPECT_EQ(kb.takeKey(), altX);
    EXPECT_FALSE(kb.hasKey());
  };
  whole();  // off from the start
  kb.splitAltKeys(true);
  kb.takeIn(ctrlAltA);  // Ctrl with it: no Esc typed before a key makes that
  EXPECT_EQ(kb.takeKey(), ctrlAltACode);
  EXPECT_FALSE(kb.hasKey());
  kb.splitAltKeys(false);
  whole();
  kb.splitAltKeys(true);
  kb.reset();
  whole();
}

// Only an Alt+key that the decoder made of an Esc and a key typed quickly
// comes in as the two keys. One that the terminal sent with Alt held (the
// kitty keyboard protocol's sequence, xterm's modifier parameter) stays
// whole, so that with a selection standing Alt+X only ends it.
TEST_F(KeyboardTest, AnAltKeySentWithAltHeldStaysWholeWhileSplitting) {
  const struct {
    std::string_view bytes;
    bool kitty;
  } cases[] = {
      {"\033[120;3u", true},  // Alt+X
      {"\033[113;3u", true},  // Alt+Q
      {"\033[1;3D", false},   // Alt+Left
  };
  kb.splitAltKeys(true);
  for (const auto& c : cases) {
    InputDecoder d;
    d.setKittyMode(c.kitty);
    d.feed(c.bytes, 0);
    d.tick(1000);
    ASSERT_EQ(d.keys().size(), 1u) << ::testing::PrintToString(c.bytes);
    const KeyEvent key = d.keys().front();
    ASSERT_TRUE(key.alt) << ::testing::PrintToString(c.bytes);
    kb.takeIn(key);
    EXPECT_EQ(kb.takeKey(), KeyCodeText(key)) << ::testing::PrintToString(c.bytes);
    while (kb.hasKey()) kb.takeKey();
  }
}

}  // namespace
}  // namespace fretix
