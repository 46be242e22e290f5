// The key trap table on its own: matching, the three states and pending presses.
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace fretix
